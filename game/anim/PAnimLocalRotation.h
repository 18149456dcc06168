#pragma once
// PAnimLocalRotation: turns the target from its current local rotation to the Euler angles
// endRotation, by normalised linear interpolation.

#include "game/anim/PAnim.h"

namespace loglark {

class PAnimLocalRotation : public PAnim {
public:
    Ref<Transform> target;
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
