/*
 * Fades the logo in and out from a coroutine, with isPlaying as the signal a caller waits on.
 */
#include "game/ui/title/UiLogo.h"

#include "engine/tween/Tweens.h"
#include "game/util/PUtil.h"
#include "game/util/SingleInstance.h"

namespace loglark {

void UiLogo::Awake() {
    TakeInstance(this, ins);
    if (body) body->SetActive(true);
    // Registered in ins before it is hidden, so Play can still be reached while the object is
    // inactive.
    gameObject()->SetActive(false);
}

void UiLogo::OnDestroy() { ReleaseInstance(this, ins); }

void UiLogo::Play() {
    isPlaying = true;
    // Made transparent before the object is switched on, so the logo does not flash up ahead of
    // its fade.
    if (logo) logo->SetColor({1, 1, 1, 0});
    gameObject()->SetActive(true);
    StartCoroutine(Co_Play());
}

void UiLogo::FadeTo(float alpha, Ease ease) {
    // Two running tweens would both write the alpha, so the earlier one is stopped first.
    PUtil::KillTween(mTween);
    if (!logo) return;
    Ref<Graphic> target = logo;
    const float from = logo->alpha();
    mTween = Tweens::Value(from, alpha, kFadeSeconds,
                           [target](float a) {
                               if (target) target->SetColor({1, 1, 1, a});
                           })
                 .SetEase(ease)
                 .SetUpdate(true)
                 .SetTarget(logo.get());
}

Routine UiLogo::Co_Play() {
    FadeTo(1.0f, Ease::InSine);
    // FadeTo returns at once, so this wait covers both the fade-in and the hold, 1 + 1 = 2
    // seconds.
    co_await WaitForSecondsRealtime(kFadeSeconds + kHoldSeconds);
    FadeTo(0.0f, Ease::OutSine);
    co_await WaitForSecondsRealtime(kFadeSeconds);
    isPlaying = false;
}

}  // namespace loglark
