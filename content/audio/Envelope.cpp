#include "content/audio/Envelope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace loglark_content {

namespace {
constexpr float kMinAttack = 0.001f;
constexpr float kMinRelease = 0.002f;
}  // namespace

float Envelope::HeldValue(float t) const {
    const float a = std::max(attack, kMinAttack);
    if (t < 0.0f) return 0.0f;
    if (t < a) return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t / a);
    if (decay <= 0.0f) return sustain;
    // Exponential fall: about 99% of the way after `decay`.
    return sustain + (1.0f - sustain) * std::exp(-4.6f * (t - a) / decay);
}

float Envelope::Value(float t, float held) const {
    if (t < 0.0f) return 0.0f;
    if (t < held) return HeldValue(t);
    const float r = std::max(release, kMinRelease);
    const float u = (t - held) / r;
    if (u >= 1.0f) return 0.0f;
    // From the level at release down to zero: an exponential fall shaped to end on zero.
    const float start = HeldValue(held);
    const float fall = (std::exp(-5.0f * u) - std::exp(-5.0f)) / (1.0f - std::exp(-5.0f));
    return start * fall;
}

float Envelope::Length(float held) const { return held + std::max(release, kMinRelease); }

}  // namespace loglark_content
