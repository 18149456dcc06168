#include "game/ui/run/UiMainScore.h"

namespace loglark {

void UiMainScore::On_Awake() {
    PUiBase::On_Awake();
    ins = this;
}

void UiMainScore::On_Destroy() {
    PUiBase::On_Destroy();
    if (ins == this) ins = nullptr;
}

}  // namespace loglark
