/*
 * Fades a list of sprites through one tweened alpha value that ChangeAlpha writes to each sprite
 * still alive.
 */
#include "game/anim/SpriteAlpha.h"

#include "game/util/PUtil.h"

namespace loglark {

void SpriteAlpha::ChangeAlpha(float a) {
    for (const Ref<SpriteRenderer>& sprite : m_spriteAll)
        if (sprite) sprite->SetColor(Color(1.0f, 1.0f, 1.0f, a));
}

void SpriteAlpha::FadeIn() {
    // Makes the sprites clear at once, as the tween's first write may come only in the late
    // update.
    ChangeAlpha(0.0f);
    Fade(0.0f, 1.0f);
}

void SpriteAlpha::FadeOut() { Fade(1.0f, 0.0f); }

void SpriteAlpha::Fade(float from, float to) {
    PUtil::KillTween(m_twn);
    m_twn = Tweens::Value(from, to, m_fadeTime, [this](float a) { ChangeAlpha(a); })
                .SetEase(Ease::Linear)
                .SetUpdate(UpdateType::Late)
                .SetTarget(this);
}

void SpriteAlpha::OnDestroy() { PUtil::KillTween(m_twn); }

}  // namespace loglark
