#pragma once
// Oscillator: one waveform voice with a running phase. Saw and square are band-limited
// (polyBLEP), so high notes do not alias into hiss.

namespace loglark_content {

class Oscillator {
public:
    enum class Wave { Sine, Triangle, Saw, Square };

    explicit Oscillator(Wave wave = Wave::Sine, float phase = 0.0f) : mWave(wave), mPhase(phase) {}

    // The next sample at `frequency` (Hz) for a sample rate `rate`; `pulseWidth` shapes the
    // square (0.5 is a square).
    float Next(float frequency, float rate, float pulseWidth = 0.5f);
    float phase() const { return mPhase; }

    static float Sine(float phase);

private:
    Wave mWave;
    float mPhase;  // 0..1
};

}  // namespace loglark_content
