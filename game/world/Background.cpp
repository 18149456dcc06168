/*
 * Fades a backdrop with a tween that feeds OnChangeAlpha, which writes the alpha into the
 * renderer's material. Both directions share mTwn, so a new fade replaces the one under way.
 */
#include "game/world/Background.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/util/PUtil.h"

namespace loglark {

void Background::Awake() {
    if (!myRenderer) myRenderer = GetComponent<SpriteRenderer>();
    if (myRenderer) mOriginalColor = myRenderer->material()->color();
}

// The tween's callbacks capture this, so it must not outlive the component.
void Background::OnDestroy() { PUtil::KillTween(mTwn); }

void Background::FadeIn() {
    gameObject()->SetActive(true);
    // Stops a fade-out under way, whose completion would otherwise switch the object off again.
    PUtil::KillTween(mTwn);
    OnChangeAlpha(0.0f);
    mTwn = Tweens::Value(0.0f, 1.0f, kFadeTime, [this](float a) { OnChangeAlpha(a); })
               .SetEase(Ease::Linear)
               .SetTarget(this);
}

void Background::FadeOut() {
    PUtil::KillTween(mTwn);
    OnChangeAlpha(1.0f);
    mTwn = Tweens::Value(1.0f, 0.0f, kFadeTime, [this](float a) { OnChangeAlpha(a); })
               .SetEase(Ease::Linear)
               .SetTarget(this)
               .OnComplete([this] { FadeOut_Finish(); });
}

void Background::FadeOut_Finish() { gameObject()->SetActive(false); }

void Background::OnChangeAlpha(float a) {
    if (!myRenderer) return;
    myRenderer->material()->SetColor({mOriginalColor.r, mOriginalColor.g, mOriginalColor.b, a});
}

}  // namespace loglark
