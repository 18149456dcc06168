/*
 * Plays the click, then tells the game manager; either step is skipped when its manager is absent.
 */
#include "game/ui/UiBtnPause.h"

#include "game/core/GameManager.h"
#include "game/ui/UiBits.h"

namespace loglark {

void UiBtnPause::On_Awake() {
    PUiBase::On_Awake();
    ins = this;
}

void UiBtnPause::On_Destroy() {
    PUiBase::On_Destroy();
    if (ins == this) ins = nullptr;
}

void UiBtnPause::BtnPause() {
    uibits::Click();
    if (GameManager::Instance) GameManager::Instance->OnPuaseGame();
}

}  // namespace loglark
