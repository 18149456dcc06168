#pragma once
// SpriteAlpha: fades a set of sprites together (the warning that a dash is ending). Every
// sprite is drawn white at the given alpha; the fades run in the late update, so they win
// over colours set in Update.

#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/Common.h"

namespace loglark {

class SpriteAlpha : public Component {
public:
    std::vector<Ref<SpriteRenderer>> m_spriteAll;
    float m_fadeTime = 0.3f;
    Tween m_twn;

    float fadeTime() const { return m_fadeTime; }

    void ChangeAlpha(float a);
    // From 0 to 1 over fadeTime (linear).
    void FadeIn();
    // From 1 to 0 over fadeTime, whatever the alpha was.
    void FadeOut();

    void OnDestroy() override;

private:
    void Fade(float from, float to);
};

}  // namespace loglark
