#pragma once
// The pooled state of one tween or sequence. Internal to the tween library: game code holds
// Tween and Sequence handles, which look records up by slot and generation.

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine::detail {

inline constexpr std::uint32_t kNoTween = std::numeric_limits<std::uint32_t>::max();

enum class TweenKind : std::uint8_t {
    Value,     // through a getter and a setter
    Property,  // a transform property (no function objects: cheap to make and to run)
    Jump,      // arcs over a move of the position or local position
    Shake,     // a precomputed path of offsets around the start value
    Sequence,  // drives nested tweens and callbacks on one timeline
    Empty,     // only time passes (delayed calls)
};

// Every value travels as a Vector4: a float in x, vectors in their first components, a
// colour as rgba, a quaternion as (x, y, z, w).
enum class ValueKind : std::uint8_t { Float, Vector2, Vector3, Vector4, Quaternion };

enum class TransformProperty : std::uint8_t {
    Position,
    PositionX,
    PositionY,
    PositionZ,
    LocalPosition,
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalScale,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    Rotation,
    LocalRotation,
};

// One entry of a sequence's timeline: a nested tween, or a callback when tween is kNoTween.
struct SequenceItem {
    float start = 0.0f;
    std::uint32_t tween = kNoTween;
    TweenCallback callback;
};

struct TweenRecord {
    // Pool bookkeeping.
    std::uint32_t generation = 0;
    bool inUse = false;
    bool killed = false;              // handles read inactive; the slot is freed after the pass
    bool inActiveList = false;        // top-level tweens sit in the runner's active list
    std::uint32_t parent = kNoTween;  // the sequence that drives this tween
    std::uint32_t serial = 0;         // bumped by every move in time, to notice re-entry

    TweenKind kind = TweenKind::Empty;
    ValueKind valueKind = ValueKind::Float;
    TransformProperty property = TransformProperty::Position;
    RotateMode rotateMode = RotateMode::Fast;

    // Binding: a tween with a target dies with it; transform tweens are bound to their transform.
    bool hasTarget = false;
    Ref<Object> target;
    Ref<Transform> transform;
    std::function<Vector4()> getter;
    std::function<void(const Vector4&)> setter;

    // Values. input is the end value as given; start / end / change are fixed at start-up.
    Vector4 input{0.0f};
    Vector4 start{0.0f};
    Vector4 end{0.0f};
    Vector4 change{0.0f};
    Vector4 fromValue{0.0f};
    bool hasFromValue = false;
    bool fromCurrent = false;  // From(): run from the given end value to the current value
    bool relative = false;

    float jumpPower = 0.0f;
    int numJumps = 1;
    bool shakeRotation = false;
    std::vector<Vector3> path;  // shake offsets, starting and ending at zero

    // Timing.
    float delay = 0.0f;
    float duration = 0.0f;
    int loops = 1;  // -1: for ever
    LoopType loopType = LoopType::Restart;
    UpdateType updateType = UpdateType::Normal;
    bool ignoreTimeScale = false;
    bool autoKill = true;
    bool paused = false;

    double elapsedDelay = 0.0;
    double elapsed = 0.0;  // active time, loops included, delay excluded
    int completedLoops = 0;
    bool started = false;  // start values captured
    bool startFired = false;
    bool complete = false;
    bool deadInSequence = false;  // nested tween whose target died: the sequence skips it
    bool atLoopStart = true;      // a sequence at the fresh start of a loop runs its time-0 items

    Ease ease = Ease::OutQuad;
    float overshootOrAmplitude = kUsualEaseParameter;
    float period = 0.0f;
    EaseFunction customEase;

    std::string id;

    TweenCallback onStart;
    TweenCallback onUpdate;
    TweenCallback onStepComplete;
    TweenCallback onComplete;
    TweenCallback onKill;

    // Sequences.
    std::vector<SequenceItem> items;
    float lastItemStart = 0.0f;   // where Join puts the next item
    bool sequenceLocked = false;  // started or nested: no more items
};

}  // namespace engine::detail

namespace engine::detail {

inline Vector4 Pack(float v) { return {v, 0.0f, 0.0f, 0.0f}; }
inline Vector4 Pack(const Vector2& v) { return {v.x, v.y, 0.0f, 0.0f}; }
inline Vector4 Pack(const Vector3& v) { return {v.x, v.y, v.z, 0.0f}; }
inline Vector4 Pack(const Vector4& v) { return v; }
inline Vector4 Pack(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

inline Quaternion UnpackQuaternion(const Vector4& v) { return Quaternion(v.w, v.x, v.y, v.z); }

template <class T>
T Unpack(const Vector4& v);
template <>
inline float Unpack<float>(const Vector4& v) {
    return v.x;
}
template <>
inline Vector2 Unpack<Vector2>(const Vector4& v) {
    return {v.x, v.y};
}
template <>
inline Vector3 Unpack<Vector3>(const Vector4& v) {
    return {v.x, v.y, v.z};
}
template <>
inline Vector4 Unpack<Vector4>(const Vector4& v) {
    return v;
}
template <>
inline Quaternion Unpack<Quaternion>(const Vector4& v) {
    return UnpackQuaternion(v);
}

template <class T>
constexpr ValueKind KindOf() {
    if constexpr (std::is_same_v<T, float>)
        return ValueKind::Float;
    else if constexpr (std::is_same_v<T, Vector2>)
        return ValueKind::Vector2;
    else if constexpr (std::is_same_v<T, Vector3>)
        return ValueKind::Vector3;
    else if constexpr (std::is_same_v<T, Vector4>)
        return ValueKind::Vector4;
    else {
        static_assert(std::is_same_v<T, Quaternion>,
                      "tweens take float, Vector2, Vector3, Vector4/Color or Quaternion");
        return ValueKind::Quaternion;
    }
}

}  // namespace engine::detail
