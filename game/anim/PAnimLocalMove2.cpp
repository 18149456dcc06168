/*
 * Places the target at startPos as the action begins and then moves it, so each play covers the
 * same path. During the delay the target stays where it was.
 */
#include "game/anim/PAnimLocalMove2.h"

namespace loglark {

void PAnimLocalMove2::Play() { StartStep(true); }

void PAnimLocalMove2::Stop() { KillAll(); }

void PAnimLocalMove2::FillTargetByCommonTarget() { FillTransformTarget(target); }

void PAnimLocalMove2::FillDelayByCommonTarget() { FillDelay(); }

void PAnimLocalMove2::Action() {
    if (!RequireTarget(target != nullptr, "PAnimLocalMove2")) return;
    target->SetLocalPosition(startPos);
    MoveTo(target, endPos, ease);
}

}  // namespace loglark
