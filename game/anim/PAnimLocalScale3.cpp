/*
 * Scales a transform from a fixed start size to an end size, setting the start only when there is
 * time to tween from it.
 */
#include "game/anim/PAnimLocalScale3.h"

namespace loglark {

void PAnimLocalScale3::Play() { StartStep(true); }

void PAnimLocalScale3::Stop() { KillAll(); }

void PAnimLocalScale3::FillTargetByCommonTarget() { FillTransformTarget(target); }

void PAnimLocalScale3::FillDelayByCommonTarget() { FillDelay(); }

void PAnimLocalScale3::Action() {
    if (!RequireTarget(target != nullptr, "PAnimLocalScale3")) return;
    if (easeTime > 0.0f) target->SetLocalScale(startSize);
    ScaleTo(target, endSize, ease);
}

}  // namespace loglark
