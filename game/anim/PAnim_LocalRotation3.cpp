/*
 * Turns a transform about z by blending plain degree numbers, so a turn beyond 180 degrees runs
 * its full way; x and y are written as 0.
 */
#include "game/anim/PAnim_LocalRotation3.h"

namespace loglark {

void PAnim_LocalRotation3::Play() { StartStep(true); }

void PAnim_LocalRotation3::Stop() { KillAll(); }

void PAnim_LocalRotation3::FillTargetByCommonTarget() { FillTransformTarget(target); }

void PAnim_LocalRotation3::FillDelayByCommonTarget() { FillDelay(); }

void PAnim_LocalRotation3::Action() {
    if (!RequireTarget(target != nullptr, "PAnim_LocalRotation3")) return;
    if (easeTime <= 0.0f) {
        target->SetLocalEulerAngles({0.0f, 0.0f, endRotation});
        return;
    }
    float start = target->localEulerAngles().z;
    // A start read as 270 becomes -90; halfway to an end of 90 the angle is then 0, not 180.
    if (start > 180.0f) start -= 360.0f;
    const float end = endRotation;
    Ref<Transform> tn = target;
    Run(Tweens::Value(0.0f, 1.0f, easeTime,
                      [tn, start, end](float v) {
                          if (tn) tn->SetLocalEulerAngles({0.0f, 0.0f, start + (end - start) * v});
                      })
            .SetEase(ease)
            .SetTarget(target));
}

}  // namespace loglark
