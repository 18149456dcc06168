/*
 * Prepares the animation root once on waking, then plays the named animation on each enable.
 */
#include "game/anim/Simple_PAnimPlayer.h"

namespace loglark {

void Simple_PAnimPlayer::Awake() {
    if (animRoot)
        animRoot->Initlize();
    else
        Log::Error("Simple_PAnimPlayer on '" + name() + "' has no animation root; it plays nothing");
    // Hidden last, after the root is prepared.
    if (startWithInactive) gameObject()->SetActive(false);
}

void Simple_PAnimPlayer::OnEnable() {
    if (animRoot) animRoot->Play(animName);
}

}  // namespace loglark
