/*
 * Plays a grow and shrink pulse as one tween sequence, so a single kill ends both halves.
 */
#include "game/anim/SimpleAnim_Focusing.h"

#include "game/util/PUtil.h"

namespace loglark {

void SimpleAnim_Focusing::OnEnable() {
    if (startWithEnable) Play();
}

void SimpleAnim_Focusing::OnDisable() { Stop(); }

void SimpleAnim_Focusing::Play() {
    myTn = transform();
    // A replay during a pulse drops the old one, so two never drive the scale together.
    PUtil::KillTween(myTweener);
    myTweener = Tweens::NewSequence()
                    .Append(Tweens::Scale(myTn, kScale, kHalfTime).SetEase(Ease::OutQuad))
                    .Append(Tweens::Scale(myTn, 1.0f, kHalfTime).SetEase(Ease::InQuad))
                    .SetTarget(this);
}

void SimpleAnim_Focusing::Stop() { PUtil::KillTween(myTweener); }

}  // namespace loglark
