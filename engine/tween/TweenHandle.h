#pragma once
// TweenHandle: the part of Tween and Sequence that asks about a tween and steers it.
//
// A handle is two numbers (a pool slot and its generation): copying costs nothing, and once
// its tween has ended (finished, killed, died with its target, Tweens::Reset) every query
// answers "inactive" and every command does nothing. Keep handles across frames freely.

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

namespace detail {
struct TweenRecord;
}

class TweenHandle {
public:
    TweenHandle() = default;

    // Alive: made and not yet ended. A finished tween with auto-kill (the default) is inactive.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    // Active, not paused and not at its end (a delay counts as playing).
    bool IsPlaying() const;
    bool IsPaused() const;
    // At its end; only seen on tweens with SetAutoKill(false).
    bool IsComplete() const;
    // Driven by a sequence rather than by the frame loop.
    bool IsNested() const;

    // Seconds played since the delay ended: all loops, or the current loop only.
    float Elapsed(bool includeLoops = true) const;
    // Seconds of one loop, or of all loops (infinity for endless loops). The delay is not counted.
    float Duration(bool includeLoops = true) const;
    float Delay() const;
    int CompletedLoops() const;
    int Loops() const;

    // Back to the start value and playing (again after the delay, unless told otherwise).
    void Restart(bool includeDelay = true) const;
    // Jumps to the end: the end value, OnUpdate, OnStepComplete, OnComplete, then (auto-kill)
    // OnKill. An endless tween ends with its current loop.
    void Complete() const;
    // Ends the tween where it stands (OnKill only), or first completes it.
    void Kill(bool complete = false) const;
    // Moves to `time` seconds after the delay (loops included), running the callbacks passed
    // on the way; pauses there unless andPlay.
    void Goto(float time, bool andPlay = false) const;

    friend bool operator==(const TweenHandle& a, const TweenHandle& b) {
        return a.mIndex == b.mIndex && a.mGeneration == b.mGeneration;
    }

protected:
    TweenHandle(std::uint32_t index, std::uint32_t generation) : mIndex(index), mGeneration(generation) {}
    detail::TweenRecord* Record() const;
    // The record a setting may change, or null (with a warning) when the tween is stale.
    detail::TweenRecord* Editable(const char* what) const;

    void DoSetEase(Ease ease, float overshootOrAmplitude, float period) const;
    void DoSetEase(EaseFunction ease) const;
    void DoSetDelay(float seconds) const;
    void DoSetLoops(int loops, LoopType type) const;
    void DoSetRelative(bool relative) const;
    void DoSetUpdate(UpdateType type, bool ignoreTimeScale) const;
    void DoSetUpdate(bool ignoreTimeScale) const;
    void DoSetTarget(Object* target) const;
    void DoSetId(std::string id) const;
    void DoSetAutoKill(bool autoKill) const;
    void DoSetCallback(int which, TweenCallback callback) const;
    void DoPause(bool paused) const;

    static constexpr std::uint32_t kNone = 0xffffffffu;
    std::uint32_t mIndex = kNone;
    std::uint32_t mGeneration = 0;

    friend class Tweens;
    friend class Sequence;
};

}  // namespace engine
