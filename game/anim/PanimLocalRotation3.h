#pragma once
// PanimLocalRotation3: turns the target from the Euler angles startRotation to endRotation, by
// normalised linear interpolation.

#include "game/anim/PAnim.h"

namespace loglark {

class PanimLocalRotation3 : public PAnim {
public:
    Ref<Transform> target;
    Vector3 startRotation{0.0f, 0.0f, 0.0f};
    Vector3 endRotation{0.0f, 0.0f, 0.0f};
    Ease ease = Ease::OutQuad;

    void Play() override;
    void Stop() override;
    void FillTargetByCommonTarget() override;
    void FillDelayByCommonTarget() override;

protected:
    void Action() override;
};

}  // namespace loglark
