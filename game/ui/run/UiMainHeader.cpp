/*
 * Publishes the header through ins from On_Awake to On_Destroy; its window behaviour comes from
 * PUiBase.
 */
#include "game/ui/run/UiMainHeader.h"

#include "game/util/SingleInstance.h"

namespace loglark {

void UiMainHeader::On_Awake() {
    PUiBase::On_Awake();
    TakeInstance(this, ins);
}

void UiMainHeader::On_Destroy() {
    PUiBase::On_Destroy();
    ReleaseInstance(this, ins);
}

}  // namespace loglark
