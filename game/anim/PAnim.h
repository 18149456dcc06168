#pragma once
// PAnim: one step of a named tween animation (move, rotate, scale, fade, switch, sound ...).
// PAnimRoot groups steps into animations; each step carries its own start delay and duration.
// Every step but PAnim_Shake runs on real time, so windows animate while the game is paused.
//
// A step is idle, waiting (a delayed start pending) or running (a tween in progress). Stop(),
// disabling the component or a new Play() (for the steps that cancel a pending start) make it
// idle again. Callbacks never reach a step or a target that has been destroyed.

#include <functional>

#include "engine/physics/Collider2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Common.h"

namespace loglark {

class PAnimRoot;
class PAnim_CommonTarget;

class PAnim : public Component {
public:
    // Optional step after which this one starts.
    Ref<PAnim> delayParent;
    float delay = 0.0f;
    float easeTime = 0.5f;
    // Set by the root whose animation holds this step.
    Ref<PAnimRoot> animRoot;

    virtual void Play() = 0;
    virtual void Stop() = 0;
    // Copy the target (or the delay) of a PAnim_CommonTarget on the same object, when there is
    // one. Scene builders call them right after adding a step (PAnimBuilder::AddStep does).
    virtual void FillTargetByCommonTarget() = 0;
    virtual void FillDelayByCommonTarget() = 0;

    // Seconds from Play() to the start of the action: the delay, after the whole delay
    // parent chain (each parent's delay and duration).
    float GetDelay() const;
    // Seconds from Play() to the end of the step: GetDelay() + easeTime.
    float totalTime() const;

    // The tween or delayed call the step started last; inactive when there is none.
    const Tween& GetTween() const { return mTwn; }

    void OnDisable() override;

protected:
    // Play, common to the family: with cancelPending, first end whatever the step started;
    // then run Action() after GetDelay() seconds of real time, or at once without a delay.
    void StartStep(bool cancelPending);
    virtual void Action() {}
    // Ends every tween and delayed call the step started, where they stand.
    void KillAll();
    // Takes `t` as the step's running tween (ending the one before): on real time unless
    // told otherwise.
    Tween Run(Tween t, bool realTime = true);
    // A callback that does nothing once this step is gone. A template, so that a small `f` (a
    // pointer or two) and the handle fit inside the callback: no allocation per call.
    template <class F>
    TweenCallback Guard(F f) {
        return [alive = Ref<PAnim>(this), f = std::move(f)] {
            if (alive) f();
        };
    }
    // False (and one error for the step's life) when the step has nothing to act on.
    bool RequireTarget(bool present, const char* what);

    PAnim_CommonTarget* CommonTarget() const;
    void FillObjectTarget(Ref<GameObject>& target) const;
    void FillTransformTarget(Ref<Transform>& target) const;
    void FillCanvasGroupTarget(Ref<CanvasGroup>& target) const;
    void FillCollider2DTarget(Ref<Collider2D>& target) const;
    void FillDelay();

    // Shared actions of the move, scale and fade steps: the end value at once when easeTime
    // is 0 or less, else a tween from the current value.
    void MoveTo(Transform* target, const Vector3& end, Ease ease);
    void ScaleTo(Transform* target, const Vector3& end, Ease ease);
    void FadeTo(CanvasGroup* target, float end, Ease ease);
    // Normalised linear interpolation from `from` to Euler angles `endEuler`.
    void RotateTo(Transform* target, const Quaternion& from, const Vector3& endEuler, Ease ease);

    Tween mTwn;

private:
    Tween mRunning;  // the tween of the last action (mTwn may be a pending delayed call)
    bool mReportedNoTarget = false;
};

}  // namespace loglark
