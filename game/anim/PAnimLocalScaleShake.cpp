/*
 * Shakes a transform's scale around a fixed size, which is set before the shake and again after
 * it.
 */
#include "game/anim/PAnimLocalScaleShake.h"

namespace loglark {

void PAnimLocalScaleShake::Play() { StartStep(true); }

void PAnimLocalScaleShake::Stop() { KillAll(); }

void PAnimLocalScaleShake::FillTargetByCommonTarget() { FillTransformTarget(target); }

void PAnimLocalScaleShake::FillDelayByCommonTarget() { FillDelay(); }

void PAnimLocalScaleShake::Action() {
    if (!RequireTarget(target != nullptr, "PAnimLocalScaleShake")) return;
    target->SetLocalScale(originalSize);
    if (easeTime <= 0.0f) return;
    Ref<Transform> tn = target;
    // The callback holds copies, so changing target or originalSize during the shake does not
    // alter what is put back.
    const Vector3 size = originalSize;
    Run(Tweens::ShakeScale(target, easeTime, shakeStrength, vibrato, randomness, fadeOut)
            .SetEase(ease)
            .OnComplete(Guard([tn, size] {
                if (tn) tn->SetLocalScale(size);
            })));
}

}  // namespace loglark
