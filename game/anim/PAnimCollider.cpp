/*
 * Sets a 2D collider's enabled state through the shared step path. Overlapping delayed starts each
 * run Action, and Stop ends them all because each is targeted at this step.
 */
#include "game/anim/PAnimCollider.h"

namespace loglark {

void PAnimCollider::Play() { StartStep(false); }

void PAnimCollider::Stop() { KillAll(); }

void PAnimCollider::FillTargetByCommonTarget() { FillCollider2DTarget(target); }

void PAnimCollider::FillDelayByCommonTarget() { FillDelay(); }

void PAnimCollider::Action() {
    if (!RequireTarget(target != nullptr, "PAnimCollider")) return;
    target->SetEnabled(isEnable);
}

}  // namespace loglark
