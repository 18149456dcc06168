/*
 * Caches the highest map reached in BestMap and writes it to the preference store when it rises.
 */
#include "game/progress/LocalPlayer.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/core/Const.h"
#include "game/core/GameSetting.h"
#include "game/util/GameTrace.h"

namespace loglark {

LocalPlayer* LocalPlayer::Ready() {
    if (ins) return ins.get();
    GameObject* go = GameObject::Create("LocalPlayer");
    DontDestroyOnLoad(go);
    auto* player = go->AddComponent<LocalPlayer>();
    // Inside a scene build its Awake comes later: it is the record from now on.
    ins = player;
    // Loaded here as well as in Awake, so the caller gets the stored record even when Awake has
    // yet to run.
    player->Load();
    return player;
}

void LocalPlayer::Awake() {
    if (!ins) ins = this;
    Load();
}

void LocalPlayer::Load() {
    BestMap = PlayerPrefs::GetInt(Const::Key_BestMap, GameSetting::BestMap_Base);
}

void LocalPlayer::UpdateBestMap(int n) {
    // The record only rises: at 5, a call with 3 or 5 writes and traces nothing, and 6 is stored.
    if (BestMap >= n) return;
    BestMap = n;
    PlayerPrefs::SetInt(Const::Key_BestMap, BestMap);
    GameTrace::Emit("bestmap", {{"value", BestMap}});
}

void LocalPlayer::OnDestroy() {
    if (ins == this) ins = nullptr;
}

}  // namespace loglark
