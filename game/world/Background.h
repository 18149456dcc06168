#pragma once
// Background: one backdrop of a map concept. It fades in and out (one second, linear) through
// the alpha of its renderer's material colour "_Color"; a faded-out backdrop is switched off.

#include "engine/tween/Tween.h"
#include "game/Common.h"

namespace engine {
class SpriteRenderer;
}

namespace loglark {

class Background : public Component {
public:
    static constexpr float kFadeTime = 1.0f;

    Ref<SpriteRenderer> myRenderer;  // the object's own when not set
    Tween mTwn;
    Color mOriginalColor{1, 1, 1, 1};

    void FadeIn();
    void FadeOut();
    void FadeOut_Finish();
    void OnChangeAlpha(float a);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace loglark
