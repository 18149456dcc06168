/*
 * Switches an object on or off through the shared step path. The change is immediate, yet easeTime
 * still counts in totalTime and in the delay of steps chained behind this one.
 */
#include "game/anim/PAnimActive.h"

namespace loglark {

void PAnimActive::Play() { StartStep(true); }

void PAnimActive::Stop() { KillAll(); }

void PAnimActive::FillTargetByCommonTarget() { FillObjectTarget(target); }

void PAnimActive::FillDelayByCommonTarget() { FillDelay(); }

void PAnimActive::Action() {
    if (!RequireTarget(target != nullptr, "PAnimActive")) return;
    target->SetActive(isActive);
}

}  // namespace loglark
