#include "game/services/PGoogleGame.h"

#include "game/ui/PResult.h"

namespace loglark {

PGoogleGame* PGoogleGame::Ready() {
    if (ins) return ins.get();
    GameObject* go = GameObject::Create("PGoogleGame");
    DontDestroyOnLoad(go);
    auto* service = go->AddComponent<PGoogleGame>();
    ins = service;
    return service;
}

bool PGoogleGame::IsSignedIn() { return false; }

void PGoogleGame::Login(OnResult onResult) {
    if (!onResult) return;
    PResult r;
    r.isSuccess = false;
    onResult(r);
}

void PGoogleGame::ReportScore(const std::string&, long long) {}

void PGoogleGame::UpdateAchievement(const std::string&) {}

void PGoogleGame::ShowLeaderboard() {}

void PGoogleGame::ShowAchievements() {}

void PGoogleGame::OnDestroy() {
    if (ins == this) ins = nullptr;
}

}  // namespace loglark
