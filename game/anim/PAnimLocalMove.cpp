/*
 * Moves the target from wherever it stands when the action begins, not when Play was called, so
 * changes made during the delay count.
 */
#include "game/anim/PAnimLocalMove.h"

namespace loglark {

void PAnimLocalMove::Play() { StartStep(true); }

void PAnimLocalMove::Stop() { KillAll(); }

void PAnimLocalMove::FillTargetByCommonTarget() { FillTransformTarget(target); }

void PAnimLocalMove::FillDelayByCommonTarget() { FillDelay(); }

void PAnimLocalMove::Action() {
    if (!RequireTarget(target != nullptr, "PAnimLocalMove")) return;
    MoveTo(target, endPos, ease);
}

}  // namespace loglark
