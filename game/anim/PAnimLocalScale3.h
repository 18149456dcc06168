#pragma once
// PAnimLocalScale3: puts the target's local scale at startSize, then scales it to endSize (at
// once to endSize when easeTime is 0).

#include "game/anim/PAnim.h"

namespace loglark {

class PAnimLocalScale3 : public PAnim {
public:
    Ref<Transform> target;
    Vector3 startSize{0.0f, 0.0f, 0.0f};
    Vector3 endSize{1.0f, 1.0f, 1.0f};
    Ease ease = Ease::OutQuad;

    void Play() override;
    void Stop() override;
    void FillTargetByCommonTarget() override;
    void FillDelayByCommonTarget() override;

protected:
    void Action() override;
};

}  // namespace loglark
