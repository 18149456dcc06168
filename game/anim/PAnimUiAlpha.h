#pragma once
// PAnimUiAlpha: fades the target canvas group from its current alpha to endAlpha.

#include "game/anim/PAnim.h"

namespace loglark {

class PAnimUiAlpha : public PAnim {
public:
    Ref<CanvasGroup> target;
    float endAlpha = 1.0f;
    Ease ease = Ease::Linear;

    void Play() override;
    void Stop() override;
    void FillTargetByCommonTarget() override;
    void FillDelayByCommonTarget() override;

protected:
    void Action() override;
};

}  // namespace loglark
