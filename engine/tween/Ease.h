#pragma once
// Easing curves: map the normalised time of a tween (0..1) to its progress (0 at the start,
// 1 at the end; Back, Elastic and custom curves may leave 0..1 on the way).

#include <functional>
#include <limits>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The usual overshoot of the Back curves: 10% beyond the end value.
inline constexpr float kDefaultOvershoot = 1.70158f;
// Stands for "the curve's usual parameter": overshoot 1.70158 for Back, amplitude 1 for Elastic.
inline constexpr float kUsualEaseParameter = std::numeric_limits<float>::quiet_NaN();

// Progress of `ease` at normalised time t (clamped to 0..1). overshootOrAmplitude is the
// overshoot of the Back curves and the amplitude of the Elastic ones (below 1 counts as 1);
// period is the Elastic period (0 or below picks the curve's usual 0.3, or 0.45 for InOut).
float EvaluateEase(Ease ease, float t, float overshootOrAmplitude = kUsualEaseParameter, float period = 0.0f);

// A curve of the caller's own: normalised time in, progress out.
using EaseFunction = std::function<float(float)>;

// The name as written in the enumeration ("OutBack"), for messages.
const char* EaseName(Ease ease);

}  // namespace engine
