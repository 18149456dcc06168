#include "game/progress/LocalPlayer.h"

#include <algorithm>

#include "engine/prefs/PlayerPrefs.h"
#include "game/rules/Const.h"
#include "game/rules/GameSetting.h"
#include "game/util/SavedTrace.h"
#include "game/util/SingleInstance.h"

namespace loglark {

LocalPlayer* LocalPlayer::Ready() {
    if (ins) return ins.get();
    GameObject* go = GameObject::Create("LocalPlayer");
    DontDestroyOnLoad(go);
    auto* player = go->AddComponent<LocalPlayer>();
    // Inside a scene build its Awake comes later: it is the record from now on.
    TakeInstance(player, ins);
    player->Load();
    return player;
}

void LocalPlayer::Awake() {
    TakeFreeInstance(this, ins);
    Load();
}

void LocalPlayer::Load() {
    const int stored = PlayerPrefs::GetInt(Const::Key_BestMap, GameSetting::BestMap_Base);
    // A map the game does not have would start a skip nowhere: the nearest map is taken.
    BestMap = std::clamp(stored, GameSetting::BestMap_Base, GameSetting::ConceptMax);
    static int lastWarned = GameSetting::BestMap_Base;
    if (BestMap != stored && stored != lastWarned) {
        lastWarned = stored;
        Log::Warning("the best map " + std::to_string(stored) + " (" + std::string(Const::Key_BestMap) +
                     ") is not one of the maps; map " + std::to_string(BestMap) + " is taken");
    }
}

void LocalPlayer::UpdateBestMap(int n) {
    if (BestMap >= n) return;
    BestMap = n;
    PlayerPrefs::SetInt(Const::Key_BestMap, BestMap);
    SavedTrace::Report(Const::Key_BestMap, BestMap, "bestmap", {{"value", BestMap}});
}

void LocalPlayer::OnDestroy() { ReleaseInstance(this, ins); }

}  // namespace loglark
