/*
 * Turns linear progress into eased progress and gives each curve a printable name. EvaluateEase
 * clamps the progress, settles the optional parameters once, then picks the formula; bounce and
 * elastic curves go through the helpers above it. In-out curves written in two halves meet at 0.5
 * for t = 0.5. No state is kept between calls.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "engine/math/ExactMath.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi * 0.5f;

// Four parabolas that meet at height 1. Each subtraction moves t to the middle of its arc, and the
// added constant is the arc's lowest height. As d * d equals n, the first piece reaches 1 exactly
// at t = 1/d. For t = 0.5 the second arc applies and gives about 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Elastic curves with an amplitude a >= 1 and period p; s is the phase that makes the
// curve pass through its end points.
float InElastic(float t, float a, float p) {
    // The ends are returned exactly, because the formula leaves a small remainder at t = 0: about
    // -0.0005 for a = 1 and p = 0.3.
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    // For a = 1 the arcsine is a quarter turn, so s = p / 4, or 0.075 for p = 0.3. An amplitude
    // below 1 would put the argument outside the arcsine's domain.
    const float s = p / (2.0f * kPi) * exact::Asin(1.0f / a);
    t -= 1.0f;
    return -(a * exact::Pow(2.0f, 10.0f * t) * exact::Sin((t - s) * (2.0f * kPi) / p));
}

float OutElastic(float t, float a, float p) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    const float s = p / (2.0f * kPi) * exact::Asin(1.0f / a);
    // At t = 0 the phase makes the first term -1, so the curve starts at 0, then swings around 1
    // with a shrinking wobble.
    return a * exact::Pow(2.0f, -10.0f * t) * exact::Sin((t - s) * (2.0f * kPi) / p) + 1.0f;
}

}  // namespace

// NaN for overshootOrAmplitude means "use the default". The one parameter serves two families:
// Back reads it as overshoot, Elastic as amplitude, raised to at least 1. Although t is clamped,
// Back and Elastic results can leave 0..1.
float EvaluateEase(Ease ease, float t, float overshootOrAmplitude, float period) {
    t = std::clamp(t, 0.0f, 1.0f);
    const bool usual = std::isnan(overshootOrAmplitude);
    const float s = usual ? kDefaultOvershoot : overshootOrAmplitude;       // Back overshoot
    const float amp = usual ? 1.0f : std::max(1.0f, overshootOrAmplitude);  // Elastic amplitude
    switch (ease) {
        case Ease::Linear: return t;

        case Ease::InSine: return 1.0f - exact::Cos(t * kHalfPi);
        case Ease::OutSine: return exact::Sin(t * kHalfPi);
        case Ease::InOutSine: return -0.5f * (exact::Cos(kPi * t) - 1.0f);

        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2.0f);
        // For t = 0.75 the second half gives -1 + 2.5 * 0.75 = 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;

        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            const float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u + 1.0f;
        }

        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: {
            const float u = t - 1.0f;
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8.0f * t * t * t * t;
            // Here u runs from -0.5 to 0, hence the factor 8: at t = 0.5 it gives 1 - 8 * 0.0625 =
            // 0.5.
            const float u = t - 1.0f;
            return 1.0f - 8.0f * u * u * u * u;
        }

        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: {
            const float u = t - 1.0f;
            return u * u * u * u * u + 1.0f;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16.0f * t * t * t * t * t;
            const float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u * u * u + 1.0f;
        }

        // The exponential curves are pinned to exact end points (2^-10 would leave a gap).
        case Ease::InExpo: return t <= 0.0f ? 0.0f : exact::Pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - exact::Pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f || t >= 1.0f) return t;
            if (t < 0.5f) return 0.5f * exact::Pow(2.0f, 20.0f * t - 10.0f);
            return 1.0f - 0.5f * exact::Pow(2.0f, -20.0f * t + 10.0f);

        // The clamp on t keeps the root's argument from going negative.
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: {
            const float u = t - 1.0f;
            return std::sqrt(1.0f - u * u);
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
        }

        case Ease::InElastic: return InElastic(t, amp, period > 0.0f ? period : 0.3f);
        case Ease::OutElastic: return OutElastic(t, amp, period > 0.0f ? period : 0.3f);
        case Ease::InOutElastic: {
            // A period of zero or less selects the default, which is longer here than the 0.3 of
            // the one-sided curves. Each half then runs a whole elastic curve at double speed and
            // half height.
            const float p = period > 0.0f ? period : 0.45f;
            if (t < 0.5f) return 0.5f * InElastic(2.0f * t, amp, p);
            return 0.5f * OutElastic(2.0f * t - 1.0f, amp, p) + 0.5f;
        }

        // The result is negative until t = s / (s + 1), about 0.63 for s = 1.7; that dip is the
        // pull back.
        case Ease::InBack: return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, which would shrink the overshoot, so s is
            // enlarged first.
            const float k = s * 1.525f;
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return 0.5f * u * u * ((k + 1.0f) * u - k);
            }
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
        }

        // OutBounce with time and value both flipped, so the small bounces come first.
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
            return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // An enum value without a case above behaves as linear.
    return t;
}

// Returns string literals, so the pointer stays valid for the whole run and must not be freed. A
// new curve needs a case here as well as in EvaluateEase, or it prints as "?".
const char* EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear: return "Linear";
        case Ease::InSine: return "InSine";
        case Ease::OutSine: return "OutSine";
        case Ease::InOutSine: return "InOutSine";
        case Ease::InQuad: return "InQuad";
        case Ease::OutQuad: return "OutQuad";
        case Ease::InOutQuad: return "InOutQuad";
        case Ease::InCubic: return "InCubic";
        case Ease::OutCubic: return "OutCubic";
        case Ease::InOutCubic: return "InOutCubic";
        case Ease::InQuart: return "InQuart";
        case Ease::OutQuart: return "OutQuart";
        case Ease::InOutQuart: return "InOutQuart";
        case Ease::InQuint: return "InQuint";
        case Ease::OutQuint: return "OutQuint";
        case Ease::InOutQuint: return "InOutQuint";
        case Ease::InExpo: return "InExpo";
        case Ease::OutExpo: return "OutExpo";
        case Ease::InOutExpo: return "InOutExpo";
        case Ease::InCirc: return "InCirc";
        case Ease::OutCirc: return "OutCirc";
        case Ease::InOutCirc: return "InOutCirc";
        case Ease::InElastic: return "InElastic";
        case Ease::OutElastic: return "OutElastic";
        case Ease::InOutElastic: return "InOutElastic";
        case Ease::InBack: return "InBack";
        case Ease::OutBack: return "OutBack";
        case Ease::InOutBack: return "InOutBack";
        case Ease::InBounce: return "InBounce";
        case Ease::OutBounce: return "OutBounce";
        case Ease::InOutBounce: return "InOutBounce";
    }
    return "?";
}

}  // namespace engine
