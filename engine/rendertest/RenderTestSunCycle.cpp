/*
 * Advances a phase round 0..1 and writes the blended colour and brightness to the Light on the
 * same object.
 */
#include "engine/rendertest/RenderTestSunCycle.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"

namespace engine {

namespace {
constexpr Color kKeys[4] = {
    {1.00f, 0.62f, 0.35f, 1},  // dawn
    {1.00f, 0.97f, 0.90f, 1},  // noon
    {1.00f, 0.42f, 0.28f, 1},  // dusk
    {0.40f, 0.50f, 1.00f, 1},  // night
};
constexpr float kIntensity[4] = {0.9f, 1.2f, 0.9f, 0.45f};
}  // namespace

Color RenderTestSunCycle::ColorAt(float phase) {
    // Phase 0.375 gives p = 1.5, halfway from noon to dusk. After night the index wraps to dawn,
    // so the round closes without a jump.
    const float p = Mathf::Repeat(phase, 1.0f) * 4.0f;
    const int i = static_cast<int>(p) % 4;
    return LerpColor(kKeys[i], kKeys[(i + 1) % 4], p - std::floor(p));
}

float RenderTestSunCycle::IntensityAt(float phase) {
    const float p = Mathf::Repeat(phase, 1.0f) * 4.0f;
    const int i = static_cast<int>(p) % 4;
    return Mathf::Lerp(kIntensity[i], kIntensity[(i + 1) % 4], p - std::floor(p));
}

void RenderTestSunCycle::Update() {
    // A period of zero or less freezes the cycle and avoids dividing by zero.
    if (period <= 0.0f) return;
    mPhase = Mathf::Repeat(mPhase + Time::deltaTime() / period, 1.0f);
    if (Light* light = GetComponent<Light>()) {
        light->SetColor(ColorAt(mPhase));
        light->SetIntensity(IntensityAt(mPhase));
    }
}

}  // namespace engine
