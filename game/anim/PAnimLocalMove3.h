#pragma once
// PAnimLocalMove3: as PAnimLocalMove2, after switching the target's object on.

#include "game/anim/PAnim.h"

namespace loglark {

class PAnimLocalMove3 : public PAnim {
public:
    Ref<Transform> target;
    Vector3 startPos{0.0f, 0.0f, 0.0f};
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
