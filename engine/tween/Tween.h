#pragma once
// Tween: the handle of one tween, as made by Tweens (values, transforms, jumps, shakes,
// delayed calls). Settings chain (see TweenControls); the handle stays safe to use after the
// tween has ended.

#include <type_traits>

#include "engine/tween/TweenControls.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

class Tween final : public TweenControls<Tween> {
public:
    Tween() = default;
    // Any handle, a Sequence's included, can be kept as a Tween.
    Tween(const TweenHandle& handle) : TweenControls<Tween>(handle) {}

    // Runs backwards: from the end value given when it was made to the value current now.
    // The start is applied at once, so the object never shows a frame at the wrong place.
    Tween From() const {
        DoFrom(nullptr, detail::ValueKind::Float);
        return *this;
    }
    // Starts from `value` (applied at once) instead of the current value. The type must be
    // the tween's: a float for values and single axes, a Vector3 for positions, scales and
    // Euler rotations, a Color for colours.
    template <class T>
    Tween From(const T& value) const {
        if constexpr (std::is_arithmetic_v<T>) {
            const Vector4 packed = detail::Pack(static_cast<float>(value));
            DoFrom(&packed, detail::ValueKind::Float);
        } else {
            const Vector4 packed = detail::Pack(value);
            DoFrom(&packed, detail::KindOf<T>());
        }
        return *this;
    }

private:
    friend class Tweens;
    Tween(std::uint32_t index, std::uint32_t generation) : TweenControls<Tween>(index, generation) {}
    void DoFrom(const Vector4* value, detail::ValueKind kind) const;
};

}  // namespace engine
