/*
 * Forwards a press of the pause button to the current game flow; with no flow in the scene, the
 * press ends at the click.
 */
#include "game/ui/run/UiBtnPause.h"

#include "game/rules/GameFlow.h"
#include "game/ui/frame/UiBits.h"
#include "game/util/SingleInstance.h"

namespace loglark {

void UiBtnPause::On_Awake() {
    PUiBase::On_Awake();
    TakeInstance(this, ins);
}

void UiBtnPause::On_Destroy() {
    PUiBase::On_Destroy();
    ReleaseInstance(this, ins);
}

void UiBtnPause::BtnPause() {
    uibits::Click();
    if (GameFlow::current) GameFlow::current->OnPuaseGame();
}

}  // namespace loglark
