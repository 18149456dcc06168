/*
 * Turns a transform between two given rotations; only the start is converted from Euler angles
 * here, as RotateTo is given endRotation as it stands.
 */
#include "game/anim/PanimLocalRotation3.h"

namespace loglark {

void PanimLocalRotation3::Play() { StartStep(true); }

void PanimLocalRotation3::Stop() { KillAll(); }

void PanimLocalRotation3::FillTargetByCommonTarget() { FillTransformTarget(target); }

void PanimLocalRotation3::FillDelayByCommonTarget() { FillDelay(); }

void PanimLocalRotation3::Action() {
    if (!RequireTarget(target != nullptr, "PanimLocalRotation3")) return;
    RotateTo(target, Euler(startRotation), endRotation, ease);
}

}  // namespace loglark
