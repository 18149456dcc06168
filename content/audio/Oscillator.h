#pragma once
// Oscillator: one waveform voice with a running phase. Saw and square are band-limited
// (polyBLEP), so high notes do not alias into hiss. Inline: it runs once per sample per voice.

namespace loglark_content {

class Oscillator {
public:
    enum class Wave { Sine, Triangle, Saw, Square };

    explicit Oscillator(Wave wave = Wave::Sine, float phase = 0.0f) : mWave(wave), mPhase(phase) {}

    // The next sample at `frequency` (Hz, not negative) for a sample rate `rate`; `pulseWidth`
    // shapes the square (0.5 is a square).
    float Next(float frequency, float rate, float pulseWidth = 0.5f) {
        float dt = frequency / rate;
        if (dt > 0.5f) dt = 0.5f;
        float out = 0.0f;
        switch (mWave) {
            case Wave::Sine: out = Sine(mPhase); break;
            case Wave::Saw: out = 2.0f * mPhase - 1.0f - Blep(mPhase, dt); break;
            case Wave::Square: {
                float t2 = mPhase + (1.0f - pulseWidth);
                if (t2 >= 1.0f) t2 -= 1.0f;
                out = (mPhase < pulseWidth ? 1.0f : -1.0f) + Blep(mPhase, dt) - Blep(t2, dt);
                break;
            }
            case Wave::Triangle:
                // Its harmonics fall fast enough that the plain shape does not alias audibly.
                out = mPhase < 0.25f ? 4.0f * mPhase : (mPhase < 0.75f ? 2.0f - 4.0f * mPhase : 4.0f * mPhase - 4.0f);
                break;
        }
        mPhase += dt;
        if (mPhase >= 1.0f) mPhase -= 1.0f;
        return out;
    }
    float phase() const { return mPhase; }

    static float Sine(float phase);

    // The polyBLEP residual that rounds a jump at phase 0 over one sample each side.
    static float Blep(float t, float dt) {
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

private:
    Wave mWave;
    float mPhase;  // 0..1
};

}  // namespace loglark_content
