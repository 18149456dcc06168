/*
 * Reads the starting rotation inside Action, after the delay. RotateTo takes the short way, so
 * going from 0 to 270 degrees about one axis turns 90 degrees backwards.
 */
#include "game/anim/PAnimLocalRotation.h"

namespace loglark {

void PAnimLocalRotation::Play() { StartStep(true); }

void PAnimLocalRotation::Stop() { KillAll(); }

void PAnimLocalRotation::FillTargetByCommonTarget() { FillTransformTarget(target); }

void PAnimLocalRotation::FillDelayByCommonTarget() { FillDelay(); }

void PAnimLocalRotation::Action() {
    if (!RequireTarget(target != nullptr, "PAnimLocalRotation")) return;
    RotateTo(target, target->localRotation(), endRotation, ease);
}

}  // namespace loglark
