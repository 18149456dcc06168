#pragma once
// PAnimLocalScale: scales the target from its current local scale to endSize.

#include "game/anim/PAnim.h"

namespace loglark {

class PAnimLocalScale : public PAnim {
public:
    Ref<Transform> target;
    Vector3 endSize{1.0f, 1.0f, 1.0f};
    Ease ease = Ease::Linear;

    void Play() override;
    void Stop() override;
    void FillTargetByCommonTarget() override;
    void FillDelayByCommonTarget() override;

protected:
    void Action() override;
};

}  // namespace loglark
