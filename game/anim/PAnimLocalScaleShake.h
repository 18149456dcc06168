#pragma once
// PAnimLocalScaleShake: puts the target's local scale at originalSize, shakes it around that, and
// puts it back at originalSize when the shake ends.

#include "game/anim/PAnim.h"

namespace loglark {

class PAnimLocalScaleShake : public PAnim {
public:
    Ref<Transform> target;
    Vector3 originalSize{1.0f, 1.0f, 1.0f};
    Vector3 shakeStrength{1.0f, 1.0f, 1.0f};
    int vibrato = 10;
    float randomness = 90.0f;
    bool fadeOut = true;
    Ease ease = Ease::OutQuad;

    void Play() override;
    void Stop() override;
    void FillTargetByCommonTarget() override;
    void FillDelayByCommonTarget() override;

protected:
    void Action() override;
};

}  // namespace loglark
