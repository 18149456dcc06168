#pragma once
// PAnimLocalScale2: as PAnimLocalScale, but nothing happens when the scale is already endSize. A
// second Play within the delay does not cancel the first start.

#include "game/anim/PAnim.h"

namespace loglark {

class PAnimLocalScale2 : public PAnim {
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
