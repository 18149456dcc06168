/*
 * Each factory call here becomes one pooled record: the inputs are checked, a record is spawned in
 * TweenRunner, its fields are filled in, and the caller gets a handle of index and generation. No
 * motion happens here; the stored end value, jump settings or shake path are left for the runner
 * to play when Update passes it the frame's times. The group operations work the other way,
 * handing the runner a predicate that picks records by bound target, by id or by state. A
 * transform that is null or destroyed yields an empty handle, and no record is taken from the
 * pool.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

using detail::TransformProperty;
using detail::TweenKind;
using detail::TweenRecord;
using detail::TweenRunner;
using detail::ValueKind;

namespace {

// A NaN fails the first comparison, so NaN, negative and infinite values all end at 0 with a
// warning. The tween is still created, which keeps the caller's handle usable. `what` is the
// public method name shown in the log.
float CheckedDuration(float seconds, const char* what) {
    if (seconds >= 0.0f && std::isfinite(seconds)) return seconds;
    Log::Warning(std::string("Tweens::") + what + ": duration " + std::to_string(seconds) +
                 " is not a time; 0 is used");
    return 0.0f;
}

// Picking the height z and the angle evenly gives directions spread evenly over the sphere;
// picking two angles evenly would crowd them at the poles. The max keeps a tiny negative rounding
// result out of the square root.
Vector3 RandomUnit() {
    const float z = Random::Looks().Range(-1.0f, 1.0f);
    const float a = Random::Looks().Range(0.0f, 2.0f * Mathf::PI);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * exact::Cos(a), r * exact::Sin(a), z};
}

// Offsets that swing to and fro: point 0 and the last point are zero; in between, each
// direction turns about 180 degrees from the last (give or take `randomness`), scaled per
// axis by strength and, with fadeOut, shrinking linearly to the end.
void BuildShakePath(std::vector<Vector3>& path, float duration, const Vector3& strength, int vibrato, float randomness,
                    bool fadeOut) {
    // Vibrato counts swings per second: 10 over 0.5 seconds gives 5 segments and 6 points. The
    // minimum of 2 leaves at least one swing between the two zero end points, even for a zero
    // duration, and keeps the divisor of the fade below at 1 or more.
    const int segments =
        std::max(2, static_cast<int>(std::lround(static_cast<float>(std::max(vibrato, 0)) * duration)));
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    path.assign(static_cast<std::size_t>(segments) + 1, Vec3::zero);
    // With a zero z strength, a direction picked in 3D would lose its z part in the scaling and
    // give swings of uneven length. Directions picked in the plane keep unit length until strength
    // is applied.
    const bool flat = strength.z == 0.0f;  // a shake in the screen plane keeps its swings there
    float angle = Random::Looks().Range(0.0f, 360.0f);
    Vector3 dir =
        flat ? Vector3(exact::Cos(angle * Mathf::Deg2Rad), exact::Sin(angle * Mathf::Deg2Rad), 0.0f) : RandomUnit();
    for (int i = 1; i < segments; ++i) {
        if (i > 1) {
            // Randomness 0 turns exactly 180 degrees, so the swings stay on one line; 90 gives a
            // turn between 90 and 270 degrees.
            const float turn = 180.0f + Random::Looks().Range(-randomness, randomness);
            if (flat) {
                angle += turn;
                dir = {exact::Cos(angle * Mathf::Deg2Rad), exact::Sin(angle * Mathf::Deg2Rad), 0.0f};
            } else {
                // The cross product with a random direction gives a random axis at right angles to
                // dir, so rotating about it turns dir by the full `turn`.
                Vector3 axis = glm::cross(dir, RandomUnit());
                // A random direction almost parallel to dir leaves an axis too short to normalize.
                // The replacement is up, or right when dir itself is close to vertical, so the
                // second cross product cannot vanish as well.
                if (glm::length(axis) < 1e-4f) axis = glm::cross(dir, std::fabs(dir.y) < 0.9f ? Vec3::up : Vec3::right);
                dir = AngleAxis(turn, glm::normalize(axis)) * dir;
            }
        }
        // With 5 segments the inner points 1 to 4 get 1, 0.75, 0.5 and 0.25, so the first swing
        // has full strength and the last still moves.
        const float fade = fadeOut ? static_cast<float>(segments - i) / static_cast<float>(segments - 1) : 1.0f;
        path[static_cast<std::size_t>(i)] = dir * strength * fade;
    }
}

// Handles are made here and in the sequence builder only.
Tween HandleOf(std::uint32_t index) {
    // Passing the failure index through here lets the simple factories skip their own check.
    if (index == detail::kNoTween) return Tween();
    // The local type exists to reach TweenHandle's constructor from index and generation. The
    // generation is read now, so the handle can be told apart from a later user of the same pooled
    // record.
    struct Maker : TweenHandle {
        Maker(std::uint32_t i, std::uint32_t g) : TweenHandle(i, g) {}
    };
    return Tween(Maker(index, TweenRunner::At(index).generation));
}

// Shared first step of the transform tweens. The check comes before Spawn because a spawned record
// is already in the active list. The start value is not read here, only the end value is stored.
// Callers must test the result against kNoTween before using it with At, which indexes the pool
// without a check.
std::uint32_t TransformTween(const char* what, Transform* transform, TweenKind kind, TransformProperty property,
                             ValueKind valueKind, const Vector4& input, float duration) {
    if (!transform || !transform->IsAlive()) {
        Log::Error(std::string("Tweens::") + what + ": no transform to tween");
        return detail::kNoTween;
    }
    const std::uint32_t index = TweenRunner::Spawn(kind);
    TweenRecord& r = TweenRunner::At(index);
    r.property = property;
    r.valueKind = valueKind;
    r.transform = transform;
    r.hasTarget = true;
    r.target = transform;
    r.input = input;
    r.duration = CheckedDuration(duration, what);
    return index;
}

Tween Vector3Tween(const char* what, Transform* t, TransformProperty p, const Vector3& end, float duration) {
    return HandleOf(TransformTween(what, t, TweenKind::Property, p, ValueKind::Vector3, detail::Pack(end), duration));
}

// Just one number is packed and the kind is Float; the property says which axis it belongs to.
Tween AxisTween(const char* what, Transform* t, TransformProperty p, float end, float duration) {
    return HandleOf(TransformTween(what, t, TweenKind::Property, p, ValueKind::Float, detail::Pack(end), duration));
}

// The angles are stored as given, and the mode travels beside them in the record, so (0, 720, 0)
// is not reduced to a single turn here.
Tween RotationTween(const char* what, Transform* t, TransformProperty p, const Vector3& end, float duration,
                    RotateMode mode) {
    const std::uint32_t index =
        TransformTween(what, t, TweenKind::Property, p, ValueKind::Vector3, detail::Pack(end), duration);
    if (index != detail::kNoTween) TweenRunner::At(index).rotateMode = mode;
    return HandleOf(index);
}

Tween JumpTween(const char* what, Transform* t, TransformProperty p, const Vector3& end, float jumpPower, int numJumps,
                float duration) {
    const std::uint32_t index =
        TransformTween(what, t, TweenKind::Jump, p, ValueKind::Vector3, detail::Pack(end), duration);
    // This return must stay ahead of At, since there is no record to configure.
    if (index == detail::kNoTween) return Tween();
    TweenRecord& r = TweenRunner::At(index);
    if (numJumps < 1) {
        Log::Warning(std::string("Tweens::") + what + ": " + std::to_string(numJumps) + " jumps; 1 is used");
        numJumps = 1;
    }
    r.jumpPower = jumpPower;
    r.numJumps = numJumps;
    return HandleOf(index);
}

// The input is zero because the motion lies wholly in the path of offsets. The random directions
// are drawn now, at creation.
Tween ShakeTween(const char* what, Transform* t, TransformProperty p, float duration, const Vector3& strength,
                 int vibrato, float randomness, bool fadeOut) {
    const std::uint32_t index =
        TransformTween(what, t, TweenKind::Shake, p, ValueKind::Vector3, Vector4(0.0f), duration);
    if (index == detail::kNoTween) return Tween();
    TweenRecord& r = TweenRunner::At(index);
    // The record's duration is used, not the argument, because it has been through
    // CheckedDuration; a NaN or infinite value would otherwise reach the segment count.
    BuildShakePath(r.path, r.duration, strength, vibrato, randomness, fadeOut);
    return HandleOf(index);
}

}  // namespace

// Value tweens reach their data through the getter and setter alone. No target is bound here, so
// selecting by target works only if one is set on the record later.
Tween Tweens::MakeValue(ValueKind kind, std::function<Vector4()> getter, std::function<void(const Vector4&)> setter,
                        const Vector4& endValue, float duration) {
    const std::uint32_t index = TweenRunner::Spawn(TweenKind::Value);
    TweenRecord& r = TweenRunner::At(index);
    r.valueKind = kind;
    r.getter = std::move(getter);
    r.setter = std::move(setter);
    r.input = endValue;
    r.duration = CheckedDuration(duration, "To");
    return HandleOf(index);
}

// An empty tween whose wait is its delay and whose completion callback is the call itself. A
// negative or NaN delay becomes 0.
Tween Tweens::DelayedCall(float delay, TweenCallback callback) {
    const std::uint32_t index = TweenRunner::Spawn(TweenKind::Empty);
    TweenRecord& r = TweenRunner::At(index);
    r.delay = CheckedDuration(delay, "DelayedCall");
    r.onComplete = std::move(callback);
    return HandleOf(index);
}

// The sequence starts without children; they are added later through the runner's building calls.
Sequence Tweens::NewSequence() {
    const std::uint32_t index = TweenRunner::Spawn(TweenKind::Sequence);
    return Sequence(index, TweenRunner::At(index).generation);
}

// The name passed along appears in log messages, so it should follow the method if that is
// renamed. This holds for the factories below too.
Tween Tweens::Move(Transform* t, const Vector3& end, float duration) {
    return Vector3Tween("Move", t, TransformProperty::Position, end, duration);
}
Tween Tweens::MoveX(Transform* t, float end, float duration) {
    return AxisTween("MoveX", t, TransformProperty::PositionX, end, duration);
}
Tween Tweens::MoveY(Transform* t, float end, float duration) {
    return AxisTween("MoveY", t, TransformProperty::PositionY, end, duration);
}
Tween Tweens::MoveZ(Transform* t, float end, float duration) {
    return AxisTween("MoveZ", t, TransformProperty::PositionZ, end, duration);
}
Tween Tweens::LocalMove(Transform* t, const Vector3& end, float duration) {
    return Vector3Tween("LocalMove", t, TransformProperty::LocalPosition, end, duration);
}
Tween Tweens::LocalMoveX(Transform* t, float end, float duration) {
    return AxisTween("LocalMoveX", t, TransformProperty::LocalPositionX, end, duration);
}
Tween Tweens::LocalMoveY(Transform* t, float end, float duration) {
    return AxisTween("LocalMoveY", t, TransformProperty::LocalPositionY, end, duration);
}
Tween Tweens::LocalMoveZ(Transform* t, float end, float duration) {
    return AxisTween("LocalMoveZ", t, TransformProperty::LocalPositionZ, end, duration);
}

Tween Tweens::Scale(Transform* t, const Vector3& end, float duration) {
    return Vector3Tween("Scale", t, TransformProperty::LocalScale, end, duration);
}
// One number fills all three axes: 0.5 becomes (0.5, 0.5, 0.5), replacing any uneven scale by the
// end of the tween.
Tween Tweens::Scale(Transform* t, float end, float duration) {
    return Vector3Tween("Scale", t, TransformProperty::LocalScale, Vector3(end), duration);
}
Tween Tweens::ScaleX(Transform* t, float end, float duration) {
    return AxisTween("ScaleX", t, TransformProperty::LocalScaleX, end, duration);
}
Tween Tweens::ScaleY(Transform* t, float end, float duration) {
    return AxisTween("ScaleY", t, TransformProperty::LocalScaleY, end, duration);
}
Tween Tweens::ScaleZ(Transform* t, float end, float duration) {
    return AxisTween("ScaleZ", t, TransformProperty::LocalScaleZ, end, duration);
}

Tween Tweens::Rotate(Transform* t, const Vector3& endEuler, float duration, RotateMode mode) {
    return RotationTween("Rotate", t, TransformProperty::Rotation, endEuler, duration, mode);
}
Tween Tweens::LocalRotate(Transform* t, const Vector3& endEuler, float duration, RotateMode mode) {
    return RotationTween("LocalRotate", t, TransformProperty::LocalRotation, endEuler, duration, mode);
}

Tween Tweens::Jump(Transform* t, const Vector3& end, float jumpPower, int numJumps, float duration) {
    return JumpTween("Jump", t, TransformProperty::Position, end, jumpPower, numJumps, duration);
}
Tween Tweens::LocalJump(Transform* t, const Vector3& end, float jumpPower, int numJumps, float duration) {
    return JumpTween("LocalJump", t, TransformProperty::LocalPosition, end, jumpPower, numJumps, duration);
}

// The offsets apply to the local position, so strength is measured in the parent's space.
Tween Tweens::ShakePosition(Transform* t, float duration, const Vector3& strength, int vibrato, float randomness,
                            bool fadeOut) {
    return ShakeTween("ShakePosition", t, TransformProperty::LocalPosition, duration, strength, vibrato, randomness,
                      fadeOut);
}
// The number fills z as well, so a nonzero strength shakes in all three dimensions. A shake in the
// screen plane needs the vector form with z at 0.
Tween Tweens::ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakePosition(t, duration, Vector3(strength), vibrato, randomness, fadeOut);
}
// The planar rule of the path builder applies here too: a zero z strength confines the swings to x
// and y. With (0, 0, 5) the directions are picked in 3D and only their z part survives, so swing
// sizes vary up to 5.
Tween Tweens::ShakeRotation(Transform* t, float duration, const Vector3& strength, int vibrato, float randomness,
                            bool fadeOut) {
    return ShakeTween("ShakeRotation", t, TransformProperty::LocalRotation, duration, strength, vibrato, randomness,
                      fadeOut);
}
Tween Tweens::ShakeRotation(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeRotation(t, duration, Vector3(strength), vibrato, randomness, fadeOut);
}
Tween Tweens::ShakeScale(Transform* t, float duration, const Vector3& strength, int vibrato, float randomness,
                         bool fadeOut) {
    return ShakeTween("ShakeScale", t, TransformProperty::LocalScale, duration, strength, vibrato, randomness, fadeOut);
}
Tween Tweens::ShakeScale(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeScale(t, duration, Vector3(strength), vibrato, randomness, fadeOut);
}

// Both the scaled and the unscaled frame time are handed over, leaving the choice between them to
// the runner.
void Tweens::Update(UpdateType type) { TweenRunner::Update(type, Time::deltaTime(), Time::unscaledDeltaTime()); }

namespace {

// A tween bound to `target`, or to a component of it when it is a game object.
bool BoundTo(const TweenRecord& r, const Object* target) {
    // A null target matches nothing, not even tweens without a target, so Pause(nullptr) and
    // Play(nullptr) change nothing and return 0.
    if (!target || !r.hasTarget) return false;
    const Object* bound = r.target.get();
    // A record can outlive its target; the reference then yields null and the record no longer
    // matches.
    if (!bound) return false;
    if (bound == target) return true;
    // The match widens in one direction. A tween on a component is found through that component or
    // its game object, but not through a sibling component, and a tween bound to the game object
    // is not found through its components.
    const auto* component = dynamic_cast<const Component*>(bound);
    return component && static_cast<const Object*>(component->gameObject()) == target;
}

}  // namespace

// Only top-level tweens are offered to the match, so a tween nested in a sequence is not picked
// out by its own target.
int Tweens::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    return TweenRunner::KillWhere([target](const TweenRecord& r) { return BoundTo(r, target); }, complete);
}

int Tweens::KillById(std::string_view id, bool complete) {
    return TweenRunner::KillWhere([id](const TweenRecord& r) { return r.id == id; }, complete);
}

int Tweens::KillAll(bool complete) {
    return TweenRunner::KillWhere([](const TweenRecord&) { return true; }, complete);
}

// The count covers matching tweens, not changed ones: with three bound tweens, one of them already
// paused, the result is 3. Play counts the same way.
int Tweens::Pause(const Object* target) {
    return TweenRunner::ForEach([target](TweenRecord& r) {
        if (!BoundTo(r, target)) return false;
        r.paused = true;
        return true;
    });
}

int Tweens::Play(const Object* target) {
    return TweenRunner::ForEach([target](TweenRecord& r) {
        if (!BoundTo(r, target)) return false;
        r.paused = false;
        return true;
    });
}

// A paused tween still counts as tweening; a completed one that is kept around does not.
bool Tweens::IsTweening(const Object* target) {
    return TweenRunner::ForEach([target](TweenRecord& r) { return BoundTo(r, target) && !r.complete; }) > 0;
}

// Of five visited records with one paused and another complete, this returns 3 while TotalActive
// returns 5.
int Tweens::TotalPlaying() {
    return TweenRunner::ForEach([](TweenRecord& r) { return !r.paused && !r.complete; });
}

int Tweens::TotalActive() {
    return TweenRunner::ForEach([](TweenRecord&) { return true; });
}

// The default ease is kept in the runner as one setting for the whole program.
Ease Tweens::defaultEase() { return TweenRunner::defaultEase(); }
void Tweens::SetDefaultEase(Ease ease) { TweenRunner::SetDefaultEase(ease); }

// Handles held from before a reset become stale, and the runner's Find answers null for them.
void Tweens::Reset() { TweenRunner::Reset(); }

}  // namespace engine
