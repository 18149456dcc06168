/*
 * Shows the target, places it at startPos and moves it to endPos, all once the delay is over.
 */
#include "game/anim/PAnimLocalMove3.h"

namespace loglark {

void PAnimLocalMove3::Play() { StartStep(true); }

void PAnimLocalMove3::Stop() { KillAll(); }

void PAnimLocalMove3::FillTargetByCommonTarget() { FillTransformTarget(target); }

void PAnimLocalMove3::FillDelayByCommonTarget() { FillDelay(); }

void PAnimLocalMove3::Action() {
    if (!RequireTarget(target != nullptr, "PAnimLocalMove3")) return;
    target->gameObject()->SetActive(true);
    // Follows SetActive so that startPos replaces a position set while the object is being
    // switched on.
    target->SetLocalPosition(startPos);
    MoveTo(target, endPos, ease);
}

}  // namespace loglark
