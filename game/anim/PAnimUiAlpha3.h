#pragma once
// PAnimUiAlpha3: switches the target group's object on, puts its alpha at startAlpha and fades it
// to endAlpha (at once to endAlpha when easeTime is 0). A second Play within the delay does not
// cancel the first start.

#include "game/anim/PAnim.h"

namespace loglark {

class PAnimUiAlpha3 : public PAnim {
public:
    Ref<CanvasGroup> target;
    float startAlpha = 0.0f;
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
