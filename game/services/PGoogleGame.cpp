#include "game/services/PGoogleGame.h"

#include "engine/platform/LocalGameService.h"
#include "game/data/Chart_Achievements.h"
#include "game/progress/ServiceHooks.h"
#include "game/rules/Const.h"
#include "game/rules/PResult.h"
#include "game/ui/frame/UiBits.h"
#include "game/ui/services/UiAchievementsList.h"
#include "game/ui/services/UiLeaderboard.h"
#include "game/util/SingleInstance.h"

namespace loglark {

PGoogleGame* PGoogleGame::Ready() {
    if (ins) return ins.get();
    GameObject* go = GameObject::Create("PGoogleGame");
    DontDestroyOnLoad(go);
    auto* service = go->AddComponent<PGoogleGame>();
    TakeInstance(service, ins);
    service->InitGooglePlay();
    return service;
}

void PGoogleGame::InitGooglePlay() {
    if (mService) return;
    mService = std::make_unique<engine::LocalGameService>(engine::LocalGameService::FromSettings(Random::seed()));
}

bool PGoogleGame::IsSignedIn() { return ins && ins->IsLogin(); }

bool PGoogleGame::IsLogin() const { return mService && mService->IsSignedIn(); }

std::string PGoogleGame::PlayerId() const { return IsLogin() ? mService->player().id : std::string(); }

void PGoogleGame::Login(OnResult onResult) {
    if (IsLogin()) {
        PResult r;
        r.SetSuccess("success");
        PResult::Toss(onResult, r);
        return;
    }
    if (!mService) InitGooglePlay();
    if (onResult) mWaiting.push_back(std::move(onResult));
    // One attempt at a time: a second press joins the first.
    if (mSigningIn) return;
    mSigningIn = true;
    mSignInStarted = Time::unscaledTime();
    const int attempt = ++mAttempt;
    mService->SignIn([self = Ref<PGoogleGame>(this), attempt](const engine::LocalGameService::SignInAnswer& a) {
        if (self) self->OnSignInAnswer(a.signedIn, a.message, attempt);
    });
}

void PGoogleGame::OnSignInAnswer(bool signedIn, const std::string& message, int attempt) {
    // An attempt given up on may still come back signed in: the good news stands (the service
    // already counts the player in), but its callers were answered.
    if (attempt != mAttempt || !mSigningIn) return;
    PResult r;
    if (signedIn) {
        r.SetSuccess("success");
    } else {
        Log::Info("game service: not signed in: " + message);
        r.SetFail(0, message);
    }
    FinishLogin(r);
}

void PGoogleGame::FinishLogin(const PResult& result) {
    mSigningIn = false;
    // Taken first: a caller may log in again from its callback.
    std::vector<OnResult> waiting = std::move(mWaiting);
    mWaiting.clear();
    for (const OnResult& on : waiting) PResult::Toss(on, result);
}

void PGoogleGame::SignOut() {
    if (IsLogin()) mService->SignOut();
}

void PGoogleGame::ReportScore(const std::string& leaderboard, long long score) {
    if (!mService) InitGooglePlay();
    // Signed out, the service keeps it for the next sign-in.
    mService->SubmitScore(leaderboard, score);
}

void PGoogleGame::UpdateAchievement(const std::string& achievementId) {
    if (achievementId.empty()) return;
    if (!mService) InitGooglePlay();
    mService->UnlockAchievement(achievementId);
}

void PGoogleGame::ShowLeaderBoardUI() {
    if (!IsLogin()) return;
    UiLeaderboard* screen = UiLeaderboard::Ready();
    if (!screen) return;
    std::vector<UiLeaderboard::Entry> entries;
    for (const auto& s : mService->Leaderboard(Const::LeaderBoard_BestScore()))
        entries.push_back({s.playerId, s.playerName, s.value});
    screen->SetEntries(std::move(entries), mService->player().id);
    screen->In_BringIn();
}

void PGoogleGame::ShowAchievements() {
    uibits::Click();
    if (!IsLogin()) return;
    UiAchievementsList* screen = UiAchievementsList::Ready();
    if (!screen) return;
    // The service knows the achievements the game was made with: every row that has a service id.
    const auto& unlocked = mService->Achievements();
    std::vector<UiAchievementsList::Entry> entries;
    for (const ChartData_Achievements& row : Chart_Achievements::dic()) {
        if (row.google_achieve_id.empty()) continue;
        UiAchievementsList::Entry e;
        e.id = row.google_achieve_id;
        e.title = row.Title();
        for (const auto& a : unlocked)
            if (a.id == row.google_achieve_id) {
                e.unlocked = true;
                e.time = a.time;
            }
        entries.push_back(std::move(e));
    }
    screen->SetEntries(std::move(entries));
    screen->In_BringIn();
}

void PGoogleGame::Update() {
    if (!mService) return;
    mService->Pump();
    if (mSigningIn && Time::unscaledTime() - mSignInStarted >= kSignInTimeout) {
        Log::Warning("game service: no answer to the sign-in after " +
                     std::to_string(static_cast<int>(kSignInTimeout)) + " s; playing signed out");
        PResult r;
        r.SetFail(0, "The game service did not answer.");
        FinishLogin(r);
    }
}

void PGoogleGame::OnDestroy() {
    // The service finishes the reports already made before it goes.
    mService.reset();
    ReleaseInstance(this, ins);
}

// Progress unlocks achievements and sends its best score through here.
[[maybe_unused]] const bool kProgressReports = [] {
    ServiceHooks::updateAchievement = [](const std::string& achievementId) {
        PGoogleGame::Ready()->UpdateAchievement(achievementId);
    };
    ServiceHooks::reportScore = [](const std::string& board, int score) {
        PGoogleGame* service = PGoogleGame::ins ? PGoogleGame::ins.get() : PGoogleGame::Ready();
        service->ReportScore(board, score);
    };
    return true;
}();

}  // namespace loglark
