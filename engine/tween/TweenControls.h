#pragma once
// TweenControls: the chainable settings shared by Tween and Sequence. Each returns the handle
// itself, so a tween is set up in one expression:
//
//   Tweens::LocalMove(tn, {0, 20, 0}, 0.3f).SetEase(Ease::OutQuad).SetLoops(-1, LoopType::Yoyo);

#include <string>
#include <utility>

#include "engine/tween/TweenHandle.h"

namespace engine {

template <class Self>
class TweenControls : public TweenHandle {
public:
    TweenControls() = default;
    TweenControls(const TweenHandle& handle) : TweenHandle(handle) {}

    // The curve from start to end. Back curves read overshootOrAmplitude as their overshoot,
    // Elastic ones as amplitude, with period their period. Sequences run linearly.
    Self SetEase(Ease ease, float overshootOrAmplitude = kUsualEaseParameter, float period = 0.0f) const {
        DoSetEase(ease, overshootOrAmplitude, period);
        return self();
    }
    Self SetEase(EaseFunction ease) const {
        DoSetEase(std::move(ease));
        return self();
    }
    // Seconds before the tween starts (before it first plays; loops do not repeat it).
    Self SetDelay(float seconds) const {
        DoSetDelay(seconds);
        return self();
    }
    // Number of loops, -1 for ever.
    Self SetLoops(int loops, LoopType type = LoopType::Restart) const {
        DoSetLoops(loops, type);
        return self();
    }
    // The end value counts from the start value (set before the tween starts).
    Self SetRelative(bool relative = true) const {
        DoSetRelative(relative);
        return self();
    }
    // The pass that drives the tween, and whether it runs on real time (on while the time
    // scale is 0). Nested tweens follow their sequence.
    Self SetUpdate(UpdateType type, bool ignoreTimeScale = false) const {
        DoSetUpdate(type, ignoreTimeScale);
        return self();
    }
    Self SetUpdate(bool ignoreTimeScale) const {
        DoSetUpdate(ignoreTimeScale);
        return self();
    }
    // Binds the tween to an object: it dies with it, silently, and Tweens::Kill(target) finds it.
    Self SetTarget(Object* target) const {
        DoSetTarget(target);
        return self();
    }
    Self SetId(std::string id) const {
        DoSetId(std::move(id));
        return self();
    }
    // Kept after the end (for Restart and Goto) when false; Kill it when done with it.
    Self SetAutoKill(bool autoKill = true) const {
        DoSetAutoKill(autoKill);
        return self();
    }

    // Callbacks, in the order they run: OnStart once, when the delay has passed; OnUpdate
    // every frame the value changes; OnStepComplete at the end of each loop; OnComplete at the
    // end; OnKill when the tween ends by completion or by Kill (not when its target dies).
    Self OnStart(TweenCallback callback) const {
        DoSetCallback(0, std::move(callback));
        return self();
    }
    Self OnUpdate(TweenCallback callback) const {
        DoSetCallback(1, std::move(callback));
        return self();
    }
    Self OnStepComplete(TweenCallback callback) const {
        DoSetCallback(2, std::move(callback));
        return self();
    }
    Self OnComplete(TweenCallback callback) const {
        DoSetCallback(3, std::move(callback));
        return self();
    }
    Self OnKill(TweenCallback callback) const {
        DoSetCallback(4, std::move(callback));
        return self();
    }

    Self Pause() const {
        DoPause(true);
        return self();
    }
    Self Play() const {
        DoPause(false);
        return self();
    }

protected:
    TweenControls(std::uint32_t index, std::uint32_t generation) : TweenHandle(index, generation) {}

private:
    Self self() const { return static_cast<const Self&>(*this); }
};

}  // namespace engine
