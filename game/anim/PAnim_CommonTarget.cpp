/*
 * Passes each fill request to the steps on this same object, leaving each step to choose what it
 * copies.
 */
#include "game/anim/PAnim_CommonTarget.h"

#include "game/anim/PAnim.h"

namespace loglark {

void PAnim_CommonTarget::FillCommonTargetForPAnim() {
    for (PAnim* step : gameObject()->GetComponents<PAnim>()) step->FillTargetByCommonTarget();
}

void PAnim_CommonTarget::FillCommonDelayForPanim() {
    for (PAnim* step : gameObject()->GetComponents<PAnim>()) step->FillDelayByCommonTarget();
}

}  // namespace loglark
