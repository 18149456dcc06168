#include "game/anim/PAnimLocalScale2.h"

namespace loglark {

void PAnimLocalScale2::Play() { StartStep(false); }

void PAnimLocalScale2::Stop() { KillAll(); }

void PAnimLocalScale2::FillTargetByCommonTarget() { FillTransformTarget(target); }

void PAnimLocalScale2::FillDelayByCommonTarget() { FillDelay(); }

void PAnimLocalScale2::Action() {
    if (!RequireTarget(target != nullptr, "PAnimLocalScale2")) return;
    // Tested when the step acts, not when it is played: other steps may change the scale meanwhile.
    if (Distance(target->localScale(), endSize) < 1e-5f) return;
    ScaleTo(target, endSize, ease);
}

}  // namespace loglark
