/*
 * Turns Play into a Stop of the root's animation named after this object; without a root nothing
 * happens.
 */
#include "game/anim/PAnimStop.h"

#include "game/anim/PAnimRoot.h"

namespace loglark {

void PAnimStop::Play() {
    if (PAnimRoot* root = animRoot.get()) root->Stop(gameObject()->name());
}

void PAnimStop::Stop() { KillAll(); }

void PAnimStop::FillTargetByCommonTarget() { FillObjectTarget(target); }

void PAnimStop::FillDelayByCommonTarget() { FillDelay(); }

}  // namespace loglark
