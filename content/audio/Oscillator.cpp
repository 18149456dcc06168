#include "content/audio/Oscillator.h"

#include <cmath>
#include <numbers>

namespace loglark_content {

namespace {

// The polyBLEP residual that rounds a jump at phase 0 over one sample each side.
float Blep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

}  // namespace

float Oscillator::Sine(float phase) { return std::sin(2.0f * std::numbers::pi_v<float> * phase); }

float Oscillator::Next(float frequency, float rate, float pulseWidth) {
    const float dt = std::fmin(0.5f, std::fabs(frequency) / rate);
    float out = 0.0f;
    switch (mWave) {
    case Wave::Sine:
        out = Sine(mPhase);
        break;
    case Wave::Saw:
        out = 2.0f * mPhase - 1.0f - Blep(mPhase, dt);
        break;
    case Wave::Square: {
        float t2 = mPhase + (1.0f - pulseWidth);
        t2 -= std::floor(t2);
        out = (mPhase < pulseWidth ? 1.0f : -1.0f) + Blep(mPhase, dt) - Blep(t2, dt);
        break;
    }
    case Wave::Triangle:
        // Its harmonics fall fast enough that the plain shape does not alias audibly.
        out = mPhase < 0.25f ? 4.0f * mPhase : (mPhase < 0.75f ? 2.0f - 4.0f * mPhase : 4.0f * mPhase - 4.0f);
        break;
    }
    mPhase += dt * (frequency < 0 ? -1.0f : 1.0f);
    mPhase -= std::floor(mPhase);
    return out;
}

}  // namespace loglark_content
