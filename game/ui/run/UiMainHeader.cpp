#include "game/ui/run/UiMainHeader.h"

namespace loglark {

void UiMainHeader::On_Awake() {
    PUiBase::On_Awake();
    ins = this;
}

void UiMainHeader::On_Destroy() {
    PUiBase::On_Destroy();
    if (ins == this) ins = nullptr;
}

}  // namespace loglark
