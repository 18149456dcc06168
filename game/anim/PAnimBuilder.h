#pragma once
// PAnimBuilder: scene code's shorthand for named animations. Each helper adds one step to an
// animation object (made by PAnimRoot::AddAnimation) and returns it for further settings.
//
//   auto* root = window->AddComponent<PAnimRoot>();
//   PAnimBuilder::SetScale(root->AddAnimation("Initlize"), body, Vec3::zero);
//   PAnimBuilder::PopIn(root->AddAnimation("BringIn"), body);
//   PAnimBuilder::PopOut(root->AddAnimation("DissMiss"), body);
// or all three at once: PAnimBuilder::WindowPopIn(root, body, group).
//
// Every step runs on real time; delays are seconds after Play.

#include <functional>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "game/anim/PAnim.h"
#include "game/anim/PAnimActive.h"
#include "game/anim/PAnimLocalMove.h"
#include "game/anim/PAnimLocalMove2.h"
#include "game/anim/PAnimLocalScale.h"
#include "game/anim/PAnimLocalScale3.h"
#include "game/anim/PAnimRoot.h"
#include "game/anim/PAnimUiAlpha.h"
#include "game/anim/PAnimUiAlpha3.h"
#include "game/anim/PAnim_CallFunc.h"

namespace loglark {

class PAnimBuilder {
public:
    PAnimBuilder() = delete;

    // A step of kind T on `animation`, its target and delay copied from a PAnim_CommonTarget
    // there (as an editor does when a step is first added).
    template <class T>
    static T* AddStep(GameObject* animation) {
        T* step = animation->AddComponent<T>();
        step->FillTargetByCommonTarget();
        step->FillDelayByCommonTarget();
        return step;
    }

    // ---- instant poses (for "Initlize") ----
    static PAnimLocalScale* SetScale(GameObject* animation, Transform* target, const Vector3& scale,
                                     float delay = 0.0f);
    static PAnimLocalMove* SetPosition(GameObject* animation, Transform* target, const Vector3& localPosition,
                                       float delay = 0.0f);
    static PAnimUiAlpha* SetAlpha(GameObject* animation, CanvasGroup* target, float alpha, float delay = 0.0f);
    static PAnimActive* SetActive(GameObject* animation, GameObject* target, bool active, float delay = 0.0f);

    // ---- moves ----
    // Scale 0 to 1 with an out-back overshoot.
    static PAnimLocalScale3* PopIn(GameObject* animation, Transform* target, float time = 0.3f, float delay = 0.0f);
    // From the current scale to 0, pulling in (in-back).
    static PAnimLocalScale* PopOut(GameObject* animation, Transform* target, float time = 0.2f, float delay = 0.0f);
    // Alpha from `from` to `to`; the group's object is switched on first.
    static PAnimUiAlpha3* Fade(GameObject* animation, CanvasGroup* target, float from, float to, float time = 0.2f,
                               float delay = 0.0f);
    // Alpha from where it is to `to`.
    static PAnimUiAlpha* FadeTo(GameObject* animation, CanvasGroup* target, float to, float time = 0.2f,
                                float delay = 0.0f);
    // Local position from `from` to `to` (out-expo).
    static PAnimLocalMove2* Slide(GameObject* animation, Transform* target, const Vector3& from, const Vector3& to,
                                  float time = 0.35f, float delay = 0.0f);
    // Local position from where it is to `to`, easing in (in-quad) as it leaves.
    static PAnimLocalMove* SlideTo(GameObject* animation, Transform* target, const Vector3& to, float time = 0.25f,
                                   float delay = 0.0f);
    static PAnim_CallFunc* Call(GameObject* animation, std::function<void()> function, float delay = 0.0f);

    // ---- whole windows: "Initlize", "BringIn" and "DissMiss" ----
    // `group` may be null (no fade). The body rests at scale 1 (and at its current local
    // position for WindowSlideIn).
    static void WindowPopIn(PAnimRoot* root, Transform* body, CanvasGroup* group);
    // Slides in from `offset` away from the resting place, and out the same way.
    static void WindowSlideIn(PAnimRoot* root, Transform* body, CanvasGroup* group, const Vector3& offset);
    static void WindowFade(PAnimRoot* root, CanvasGroup* group);
};

}  // namespace loglark
