/*
 * Scales from the size the target has when the action begins. With easeTime 0 the size is set
 * directly, which is how PAnimBuilder::SetScale uses it.
 */
#include "game/anim/PAnimLocalScale.h"

namespace loglark {

void PAnimLocalScale::Play() { StartStep(true); }

void PAnimLocalScale::Stop() { KillAll(); }

void PAnimLocalScale::FillTargetByCommonTarget() { FillTransformTarget(target); }

void PAnimLocalScale::FillDelayByCommonTarget() { FillDelay(); }

void PAnimLocalScale::Action() {
    if (!RequireTarget(target != nullptr, "PAnimLocalScale")) return;
    ScaleTo(target, endSize, ease);
}

}  // namespace loglark
