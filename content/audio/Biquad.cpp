/*
 * Turns a filter's shape, frequency and width into the five coefficients that Process runs on. The
 * work is done in double and only the results are stored as float. Set leaves the filter's memory
 * alone, so a sweep can call it in the middle of a sound.
 */
#include "content/audio/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace loglark_content {

void Biquad::Set(Shape shape, float rate, float frequency, float q, float gainDb) {
    // At a rate of 48000 the ceiling is 21600.
    const double f = std::clamp(static_cast<double>(frequency), 10.0, 0.45 * rate);
    const double w = 2.0 * std::numbers::pi * f / rate;
    const double cw = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * std::max(0.05, static_cast<double>(q)));
    double nb0 = 1, nb1 = 0, nb2 = 0, na0 = 1, na1 = 0, na2 = 0;
    switch (shape) {
        case Shape::LowPass:
            nb0 = (1 - cw) / 2;
            nb1 = 1 - cw;
            nb2 = (1 - cw) / 2;
            na0 = 1 + alpha;
            na1 = -2 * cw;
            na2 = 1 - alpha;
            break;
        case Shape::HighPass:
            nb0 = (1 + cw) / 2;
            nb1 = -(1 + cw);
            nb2 = (1 + cw) / 2;
            na0 = 1 + alpha;
            na1 = -2 * cw;
            na2 = 1 - alpha;
            break;
        case Shape::BandPass:  // 0 dB at the centre
            nb0 = alpha;
            nb1 = 0;
            nb2 = -alpha;
            na0 = 1 + alpha;
            na1 = -2 * cw;
            na2 = 1 - alpha;
            break;
        case Shape::Peak: {
            // Divided by 40, not 20, because the gain at the centre is a squared: 6 dB gives a =
            // 1.41 and a gain of 2.
            const double a = std::pow(10.0, gainDb / 40.0);
            nb0 = 1 + alpha * a;
            nb1 = -2 * cw;
            nb2 = 1 - alpha * a;
            na0 = 1 + alpha / a;
            na1 = -2 * cw;
            na2 = 1 - alpha / a;
            break;
        }
    }
    // Process assumes a leading feedback coefficient of 1, hence the division by na0.
    b0 = static_cast<float>(nb0 / na0);
    b1 = static_cast<float>(nb1 / na0);
    b2 = static_cast<float>(nb2 / na0);
    a1 = static_cast<float>(na1 / na0);
    a2 = static_cast<float>(na2 / na0);
}

}  // namespace loglark_content
