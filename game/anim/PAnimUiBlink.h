#pragma once
// PAnimUiBlink: blinks the target canvas group between startAlpha and endAlpha for ever, each
// half taking easeTime, until stopped. With easeTime 0 it only sets endAlpha. Its length counts
// one half. A second Play within the delay does not cancel the first start.

#include "game/anim/PAnim.h"
#include "game/anim/eStartValueApplyType.h"

namespace loglark {

class PAnimUiBlink : public PAnim {
public:
    Ref<CanvasGroup> target;
    Ease ease = Ease::Linear;
    eStartValueApplyType startValueApplyType = eStartValueApplyType::Once;
    float startAlpha = 0.0f;
    float endAlpha = 1.0f;
    // Set by the first play under Once.
    bool m_used = false;

    void Play() override;
    void Stop() override;
    void FillTargetByCommonTarget() override;
    void FillDelayByCommonTarget() override;

protected:
    void Action() override;

private:
    void Forward();
    void Backward();
    void FadeHalf(float end, void (PAnimUiBlink::*next)());
};

}  // namespace loglark
