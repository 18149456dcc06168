/*
 * Sine takes its phase in turns, so 0.25 gives the peak, 1.
 */
#include "content/audio/Oscillator.h"

#include <cmath>
#include <numbers>

namespace loglark_content {

float Oscillator::Sine(float phase) { return std::sin(2.0f * std::numbers::pi_v<float> * phase); }

}  // namespace loglark_content
