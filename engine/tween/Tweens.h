#pragma once
// Tweens: the tweening library's front door. Makes tweens, drives them once per frame and
// finds them again.
//
// Every tween starts playing at once (after its delay) on scaled time in the Normal pass,
// with the default ease (OutQuad), one loop, and auto-kill: it ends itself when done. The
// handle it returns stays safe after that.
//
// Values through a getter and a setter (float, Vector2, Vector3, Color/Vector4, Quaternion):
//   Tweens::To([&] { return volume; }, [&](float v) { volume = v; }, 0.0f, 2.0f);
//   Tweens::Value(0.0f, 1.0f, 0.4f, [group](float a) { group->SetAlpha(a); }).SetUpdate(true);
// Colour and alpha of anything with a colour getter and setter (UI graphics, materials):
//   Tweens::To(get, set, Colors::white, 1.0f);  Tweens::ToAlpha(get, set, 0.0f, 1.0f);
// Transforms (bound to the transform: they die with it):
//   Tweens::LocalMove(tn, end, 0.5f).SetEase(Ease::OutExpo);
//   Tweens::Jump(branch, target, 10.0f, 1, 1.0f).SetEase(Ease::Linear);
//   Tweens::ShakePosition(layer, 0.8f, {0.6f, 0.6f, 0.0f}, 40, 90.0f);
// Timelines: Tweens::NewSequence() (see Sequence). Delayed calls: Tweens::DelayedCall.
//
// Code that ties a tween to an object other than a transform passes it to SetTarget, so the
// tween dies with it and no callback ever reaches a destroyed object.

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class Tweens {
public:
    // ---- values through a getter and a setter --------------------------------------------
    template <class Getter, class Setter>
    static Tween To(Getter getter, Setter setter, float endValue, float duration) {
        return Make<float>(std::move(getter), std::move(setter), endValue, duration);
    }
    template <class Getter, class Setter>
    static Tween To(Getter getter, Setter setter, const Vector2& endValue, float duration) {
        return Make<Vector2>(std::move(getter), std::move(setter), endValue, duration);
    }
    template <class Getter, class Setter>
    static Tween To(Getter getter, Setter setter, const Vector3& endValue, float duration) {
        return Make<Vector3>(std::move(getter), std::move(setter), endValue, duration);
    }
    // Colours (Color is a Vector4: r, g, b, a).
    template <class Getter, class Setter>
    static Tween To(Getter getter, Setter setter, const Vector4& endValue, float duration) {
        return Make<Vector4>(std::move(getter), std::move(setter), endValue, duration);
    }
    // Rotations, by spherical interpolation along the shortest arc.
    template <class Getter, class Setter>
    static Tween To(Getter getter, Setter setter, const Quaternion& endValue, float duration) {
        return Make<Quaternion>(std::move(getter), std::move(setter), endValue, duration);
    }
    // Only the alpha of a colour; the colour's r, g, b stay whatever they are meanwhile.
    template <class Getter, class Setter>
    static Tween ToAlpha(Getter getter, Setter setter, float endAlpha, float duration) {
        return MakeValue(
            detail::ValueKind::Float, [getter]() -> Vector4 { return detail::Pack(static_cast<Color>(getter()).a); },
            [getter, setter](const Vector4& v) {
                Color c = getter();
                c.a = v.x;
                setter(c);
            },
            detail::Pack(endAlpha), duration);
    }

    // A value from `from` to `to`, handed to onValue every frame (nothing is read back).
    template <class OnValue>
    static Tween Value(float from, float to, float duration, OnValue onValue) {
        return MakeFixed<float>(from, to, duration, std::move(onValue));
    }
    template <class OnValue>
    static Tween Value(const Vector2& from, const Vector2& to, float duration, OnValue onValue) {
        return MakeFixed<Vector2>(from, to, duration, std::move(onValue));
    }
    template <class OnValue>
    static Tween Value(const Vector3& from, const Vector3& to, float duration, OnValue onValue) {
        return MakeFixed<Vector3>(from, to, duration, std::move(onValue));
    }
    template <class OnValue>
    static Tween Value(const Vector4& from, const Vector4& to, float duration, OnValue onValue) {
        return MakeFixed<Vector4>(from, to, duration, std::move(onValue));
    }
    template <class OnValue>
    static Tween Value(const Quaternion& from, const Quaternion& to, float duration, OnValue onValue) {
        return MakeFixed<Quaternion>(from, to, duration, std::move(onValue));
    }

    // Calls `callback` once `delay` seconds have passed (scaled time unless SetUpdate(true)).
    static Tween DelayedCall(float delay, TweenCallback callback);

    static Sequence NewSequence();

    // ---- transforms ------------------------------------------------------------------------
    // A null transform is refused with an error and gives an inactive handle.
    static Tween Move(Transform* transform, const Vector3& endValue, float duration);
    static Tween MoveX(Transform* transform, float endValue, float duration);
    static Tween MoveY(Transform* transform, float endValue, float duration);
    static Tween MoveZ(Transform* transform, float endValue, float duration);
    static Tween LocalMove(Transform* transform, const Vector3& endValue, float duration);
    static Tween LocalMoveX(Transform* transform, float endValue, float duration);
    static Tween LocalMoveY(Transform* transform, float endValue, float duration);
    static Tween LocalMoveZ(Transform* transform, float endValue, float duration);

    // Local scale.
    static Tween Scale(Transform* transform, const Vector3& endValue, float duration);
    static Tween Scale(Transform* transform, float endValue, float duration);
    static Tween ScaleX(Transform* transform, float endValue, float duration);
    static Tween ScaleY(Transform* transform, float endValue, float duration);
    static Tween ScaleZ(Transform* transform, float endValue, float duration);

    // To Euler angles in degrees (see RotateMode for the way taken).
    static Tween Rotate(Transform* transform, const Vector3& endEuler, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform* transform, const Vector3& endEuler, float duration,
                             RotateMode mode = RotateMode::Fast);

    // numJumps arcs, each peaking jumpPower above the straight line from the start to
    // endValue, landing exactly on endValue. The ease drives both the travel and the arcs.
    static Tween Jump(Transform* transform, const Vector3& endValue, float jumpPower, int numJumps, float duration);
    static Tween LocalJump(Transform* transform, const Vector3& endValue, float jumpPower, int numJumps,
                           float duration);

    // Shakes around the value current when the shake starts and ends exactly on it.
    // strength: the largest offset per axis (degrees for rotation); an axis of strength 0
    // stays still. vibrato: direction changes per second. randomness: 0..180 degrees of
    // deviation from swinging straight back. fadeOut: the swings shrink towards the end.
    // The path is drawn from engine::Random when the shake is made, so a seeded run repeats.
    static Tween ShakePosition(Transform* transform, float duration, const Vector3& strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakePosition(Transform* transform, float duration, float strength = 1.0f, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeRotation(Transform* transform, float duration, const Vector3& strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeRotation(Transform* transform, float duration, float strength = 90.0f, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeScale(Transform* transform, float duration, const Vector3& strength, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeScale(Transform* transform, float duration, float strength = 1.0f, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);

    // ---- the frame loop --------------------------------------------------------------------
    // Once per frame for Normal (after routines and physics) and once for Late (after the
    // LateUpdate pass), with Time's deltaTime / unscaledDeltaTime. Tweens made during a pass
    // first move in the next one.
    static void Update(UpdateType type);

    // ---- finding and ending tweens ---------------------------------------------------------
    // Kills the tweens bound to target (a game object also matches tweens bound to its
    // components, its transform's among them); returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int KillById(std::string_view id, bool complete = false);
    static int KillAll(bool complete = false);
    static int Pause(const Object* target);
    static int Play(const Object* target);
    static bool IsTweening(const Object* target);
    // Tweens that are neither paused nor finished (nested ones count with their sequence).
    static int TotalPlaying();
    // Every tween that has not ended.
    static int TotalActive();

    static Ease defaultEase();
    static void SetDefaultEase(Ease ease);

    // Drops every tween without callbacks and restores the defaults (tests, shutdown).
    static void Reset();

private:
    template <class T, class Getter, class Setter>
    static Tween Make(Getter getter, Setter setter, const T& endValue, float duration) {
        return MakeValue(
            detail::KindOf<T>(), [getter]() -> Vector4 { return detail::Pack(static_cast<T>(getter())); },
            [setter](const Vector4& v) { setter(detail::Unpack<T>(v)); }, detail::Pack(endValue), duration);
    }
    template <class T, class OnValue>
    static Tween MakeFixed(const T& from, const T& to, float duration, OnValue onValue) {
        return MakeValue(
            detail::KindOf<T>(), [from]() -> Vector4 { return detail::Pack(from); },
            [onValue](const Vector4& v) { onValue(detail::Unpack<T>(v)); }, detail::Pack(to), duration);
    }
    static Tween MakeValue(detail::ValueKind kind, std::function<Vector4()> getter,
                           std::function<void(const Vector4&)> setter, const Vector4& endValue, float duration);
};

}  // namespace engine
