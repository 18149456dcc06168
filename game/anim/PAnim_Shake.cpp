/*
 * Shakes a transform around a resting position that is recorded once and reused for each shake.
 * Because Action first moves the target back there, a shake begun during another one does not take
 * a displaced position as its rest.
 */
#include "game/anim/PAnim_Shake.h"

namespace loglark {

void PAnim_Shake::Awake() {
    if (target) Record();
}

void PAnim_Shake::Play() { StartStep(false); }

void PAnim_Shake::Stop() { KillAll(); }

void PAnim_Shake::FillTargetByCommonTarget() { FillTransformTarget(target); }

void PAnim_Shake::FillDelayByCommonTarget() { FillDelay(); }

void PAnim_Shake::Action() {
    if (easeTime <= 0.0f) return;
    if (!RequireTarget(target != nullptr, "PAnim_Shake")) return;
    if (!mHasOriginal) Record();
    target->SetLocalPosition(mOriginal);
    Run(Tweens::ShakePosition(target, easeTime, strength, vibrato, randomness, true)
            .SetEase(ease)
            .OnComplete(Guard([this] {
                if (target) target->SetLocalPosition(mOriginal);
            })),
        false);
}

void PAnim_Shake::Record() {
    mOriginal = target->localPosition();
    mHasOriginal = true;
}

}  // namespace loglark
