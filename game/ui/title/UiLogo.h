#pragma once
// UiLogo: the maker's logo of the first scene: it fades in over a second, stays a second and
// fades out over a second, on real time. isPlaying holds from Play until it has faded out.

#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/Common.h"

namespace loglark {

class UiLogo : public Component {
public:
    static inline Ref<UiLogo> ins;
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kHoldSeconds = 1.0f;

    Ref<GameObject> body;
    Ref<Graphic> logo;
    bool isPlaying = false;

    void Play();

    void Awake() override;
    void OnDestroy() override;

private:
    Routine Co_Play();
    void FadeTo(float alpha, Ease ease);
    Tween mTween;
};

}  // namespace loglark
