#pragma once
// PAnimLocalMove: moves the target's local position from where it is to endPos.

#include "game/anim/PAnim.h"

namespace loglark {

class PAnimLocalMove : public PAnim {
public:
    Ref<Transform> target;
    Vector3 endPos{0.0f, 0.0f, 0.0f};
    Ease ease = Ease::OutExpo;

    void Play() override;
    void Stop() override;
    void FillTargetByCommonTarget() override;
    void FillDelayByCommonTarget() override;

protected:
    void Action() override;
};

}  // namespace loglark
