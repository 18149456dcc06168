#pragma once
// Biquad: a two-pole filter (the usual audio cookbook shapes) for tone colour: low pass,
// high pass, band pass and peaking. Coefficients may change per sample for sweeps.

namespace loglark_content {

class Biquad {
public:
    enum class Shape { LowPass, HighPass, BandPass, Peak };

    Biquad() = default;
    Biquad(Shape shape, float rate, float frequency, float q, float gainDb = 0.0f) {
        Set(shape, rate, frequency, q, gainDb);
    }

    // The frequency is kept below the Nyquist limit.
    void Set(Shape shape, float rate, float frequency, float q, float gainDb = 0.0f);
    float Process(float x) {
        const float y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
    void Reset() { z1 = z2 = 0.0f; }

private:
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    float z1 = 0.0f, z2 = 0.0f;
};

}  // namespace loglark_content
