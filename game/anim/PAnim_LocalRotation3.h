#pragma once
// PAnim_LocalRotation3: turns the target about z alone, from the angle it has when the tween
// starts to endRotation degrees. The start angle is read in -180..180, so a turn to 360 from rest
// is a whole turn and a turn to 0 from 330 degrees goes back 30.

#include "game/anim/PAnim.h"

namespace loglark {

class PAnim_LocalRotation3 : public PAnim {
public:
    Ref<Transform> target;
    float endRotation = 0.0f;
    Ease ease = Ease::OutQuad;

    void Play() override;
    void Stop() override;
    void FillTargetByCommonTarget() override;
    void FillDelayByCommonTarget() override;

protected:
    void Action() override;
};

}  // namespace loglark
