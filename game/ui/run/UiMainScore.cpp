/*
 * Publishes the score panel through ins from On_Awake to On_Destroy; it writes no text itself.
 */
#include "game/ui/run/UiMainScore.h"

#include "game/util/SingleInstance.h"

namespace loglark {

void UiMainScore::On_Awake() {
    PUiBase::On_Awake();
    TakeInstance(this, ins);
}

void UiMainScore::On_Destroy() {
    PUiBase::On_Destroy();
    ReleaseInstance(this, ins);
}

}  // namespace loglark
