/*
 * Blinks a canvas group by two half fades that start each other: Forward fades to endAlpha and
 * names Backward as its follower, and Backward fades to startAlpha and names Forward. No tween is
 * set to loop; the chain lives only in the completion callbacks and ends when the target is gone.
 */
#include "game/anim/PAnimUiBlink.h"

namespace loglark {

void PAnimUiBlink::Play() { StartStep(false); }

void PAnimUiBlink::Stop() { KillAll(); }

void PAnimUiBlink::FillTargetByCommonTarget() { FillCanvasGroupTarget(target); }

void PAnimUiBlink::FillDelayByCommonTarget() { FillDelay(); }

void PAnimUiBlink::Action() { Forward(); }

void PAnimUiBlink::Forward() {
    if (!RequireTarget(target != nullptr, "PAnimUiBlink")) return;
    if (easeTime <= 0.0f) {
        target->SetAlpha(endAlpha);
        return;
    }
    // Forward also begins each later cycle, so Loop sets startAlpha once per cycle, not only once
    // per Play.
    switch (startValueApplyType) {
        case eStartValueApplyType::Once:
            if (!m_used) {
                m_used = true;
                target->SetAlpha(startAlpha);
            }
            break;
        case eStartValueApplyType::Loop: target->SetAlpha(startAlpha); break;
        case eStartValueApplyType::Not: break;
    }
    FadeHalf(endAlpha, &PAnimUiBlink::Backward);
}

void PAnimUiBlink::Backward() {
    if (!target) return;
    FadeHalf(startAlpha, &PAnimUiBlink::Forward);
}

void PAnimUiBlink::FadeHalf(float end, void (PAnimUiBlink::*next)()) {
    Ref<CanvasGroup> group = target;
    Run(Tweens::To([group] { return group ? group->alpha() : 0.0f; },
                   [group](float a) {
                       if (group) group->SetAlpha(a);
                   },
                   end, easeTime)
            .SetEase(ease)
            .SetTarget(target)
            .OnComplete(Guard([this, next] { (this->*next)(); })));
}

}  // namespace loglark
