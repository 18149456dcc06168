#include "game/ui/run/UiBtnPause.h"

#include "game/rules/GameFlow.h"
#include "game/ui/frame/UiBits.h"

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
    if (GameFlow::current) GameFlow::current->OnPuaseGame();
}

}  // namespace loglark
