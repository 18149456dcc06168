/*
 * Builds animation steps in code by adding a component to an animation object and filling in its
 * fields; nothing is played here. The single-step helpers go through Timed, which sets duration
 * and delay, and then set the target and end values themselves. The window helpers combine them
 * into three named animations on a PAnimRoot: a starting pose, an entrance and an exit. The pose
 * must match the entrance's first values, or the window would jump when it opens.
 */
#include "game/anim/PAnimBuilder.h"

#include <utility>

namespace loglark {

namespace {
template <class T>
T* Timed(GameObject* animation, float time, float delay) {
    // AddStep may copy a target and delay from a common target, so the explicit values have to be
    // written after it. The delay argument therefore wins even when it is 0.
    T* step = PAnimBuilder::AddStep<T>(animation);
    step->easeTime = time;
    step->delay = delay;
    return step;
}
}  // namespace

PAnimLocalScale* PAnimBuilder::SetScale(GameObject* animation, Transform* target, const Vector3& scale, float delay) {
    // A duration of 0 makes the step set its end value directly, with no tween. The other instant
    // poses rely on the same rule.
    auto* step = Timed<PAnimLocalScale>(animation, 0.0f, delay);
    step->target = target;
    step->endSize = scale;
    return step;
}

PAnimLocalMove* PAnimBuilder::SetPosition(GameObject* animation, Transform* target, const Vector3& localPosition,
                                          float delay) {
    auto* step = Timed<PAnimLocalMove>(animation, 0.0f, delay);
    step->target = target;
    step->endPos = localPosition;
    return step;
}

PAnimUiAlpha* PAnimBuilder::SetAlpha(GameObject* animation, CanvasGroup* target, float alpha, float delay) {
    return FadeTo(animation, target, alpha, 0.0f, delay);
}

PAnimActive* PAnimBuilder::SetActive(GameObject* animation, GameObject* target, bool active, float delay) {
    auto* step = Timed<PAnimActive>(animation, 0.0f, delay);
    step->target = target;
    step->isActive = active;
    return step;
}

PAnimLocalScale3* PAnimBuilder::PopIn(GameObject* animation, Transform* target, float time, float delay) {
    auto* step = Timed<PAnimLocalScale3>(animation, time, delay);
    step->target = target;
    step->startSize = Vec3::zero;
    step->endSize = Vec3::one;
    step->ease = Ease::OutBack;
    return step;
}

// No start size is given, so a window dismissed while still popping in shrinks from the scale it
// has reached.
PAnimLocalScale* PAnimBuilder::PopOut(GameObject* animation, Transform* target, float time, float delay) {
    auto* step = Timed<PAnimLocalScale>(animation, time, delay);
    step->target = target;
    step->endSize = Vec3::zero;
    step->ease = Ease::InBack;
    return step;
}

// The start alpha is fixed, unlike in FadeTo, so a replay does not depend on the alpha left by an
// earlier animation.
PAnimUiAlpha3* PAnimBuilder::Fade(GameObject* animation, CanvasGroup* target, float from, float to, float time,
                                  float delay) {
    auto* step = Timed<PAnimUiAlpha3>(animation, time, delay);
    step->target = target;
    step->startAlpha = from;
    step->endAlpha = to;
    return step;
}

PAnimUiAlpha* PAnimBuilder::FadeTo(GameObject* animation, CanvasGroup* target, float to, float time, float delay) {
    auto* step = Timed<PAnimUiAlpha>(animation, time, delay);
    step->target = target;
    step->endAlpha = to;
    return step;
}

PAnimLocalMove2* PAnimBuilder::Slide(GameObject* animation, Transform* target, const Vector3& from, const Vector3& to,
                                     float time, float delay) {
    auto* step = Timed<PAnimLocalMove2>(animation, time, delay);
    step->target = target;
    step->startPos = from;
    step->endPos = to;
    return step;
}

PAnimLocalMove* PAnimBuilder::SlideTo(GameObject* animation, Transform* target, const Vector3& to, float time,
                                      float delay) {
    auto* step = Timed<PAnimLocalMove>(animation, time, delay);
    step->target = target;
    step->endPos = to;
    step->ease = Ease::InQuad;
    return step;
}

PAnim_CallFunc* PAnimBuilder::Call(GameObject* animation, std::function<void()> function, float delay) {
    auto* step = Timed<PAnim_CallFunc>(animation, 0.0f, delay);
    // The function is appended to the step's list, so a caller can push more onto the returned
    // step.
    step->call.push_back(std::move(function));
    return step;
}

void PAnimBuilder::WindowPopIn(PAnimRoot* root, Transform* body, CanvasGroup* group) {
    GameObject* init = root->AddAnimation("Initlize");
    SetScale(init, body, Vec3::zero);
    GameObject* in = root->AddAnimation("BringIn");
    PopIn(in, body, 0.3f);
    GameObject* out = root->AddAnimation("DissMiss");
    PopOut(out, body, 0.2f);
    if (group) {
        SetAlpha(init, group, 0.0f);
        // The fade lasts half as long as the 0.3 s pop, so the body is fully opaque while it is
        // still growing. On the way out both take 0.2 s and end together.
        Fade(in, group, 0.0f, 1.0f, 0.15f);
        FadeTo(out, group, 0.0f, 0.2f);
    }
}

void PAnimBuilder::WindowSlideIn(PAnimRoot* root, Transform* body, CanvasGroup* group, const Vector3& offset) {
    // Read once while building, so the body must already be at its resting place when this is
    // called. With home (0, 0, 0) and offset (0, -200, 0), the pose puts it at y = -200, the
    // entrance brings it to 0 and the exit returns it to -200.
    const Vector3 home = body->localPosition();
    GameObject* init = root->AddAnimation("Initlize");
    SetPosition(init, body, home + offset);
    GameObject* in = root->AddAnimation("BringIn");
    Slide(in, body, home + offset, home, 0.35f);
    GameObject* out = root->AddAnimation("DissMiss");
    SlideTo(out, body, home + offset, 0.25f);
    if (group) {
        SetAlpha(init, group, 0.0f);
        Fade(in, group, 0.0f, 1.0f, 0.2f);
        FadeTo(out, group, 0.0f, 0.25f);
    }
}

// Drives alpha alone: set to 0, then 0 to 1, then from its current value back to 0. Position and
// scale are untouched.
void PAnimBuilder::WindowFade(PAnimRoot* root, CanvasGroup* group) {
    SetAlpha(root->AddAnimation("Initlize"), group, 0.0f);
    Fade(root->AddAnimation("BringIn"), group, 0.0f, 1.0f, 0.2f);
    FadeTo(root->AddAnimation("DissMiss"), group, 0.0f, 0.2f);
}

}  // namespace loglark
