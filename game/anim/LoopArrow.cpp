/*
 * Plays a two-leg tween whose completion calls Loop again, so each round calls the wired functions
 * and builds a fresh sequence. Killing the sequence on disable breaks that chain.
 */
#include "game/anim/LoopArrow.h"

#include "game/util/PUtil.h"

namespace loglark {

void LoopArrow::Awake() {
    mTn = transform();
    // Captured once, so an arrow hidden in mid-move still returns to the same resting place later.
    original = mTn->localPosition();
}

void LoopArrow::OnEnable() {
    PUtil::KillTween(mTwn);
    Loop();
}

void LoopArrow::OnDisable() { PUtil::KillTween(mTwn); }

void LoopArrow::Loop() {
    // By index: a wired function may add to the list.
    for (std::size_t i = 0; i < myEvent.size(); ++i)
        if (myEvent[i]) myEvent[i]();
    mTwn = Tweens::NewSequence()
               .Append(Tweens::LocalMove(mTn, targetPos, kHalfTime).SetEase(Ease::OutQuad))
               .Append(Tweens::LocalMove(mTn, original, kHalfTime).SetEase(Ease::InQuad))
               .SetUpdate(UpdateType::Normal, true)
               .SetTarget(this)
               .OnComplete([this] { Loop(); });
}

}  // namespace loglark
