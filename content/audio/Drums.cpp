/*
 * Synthesizes single percussion hits as mono samples, with no recordings. Render picks a recipe by
 * kind, sets the hit's length and layers falling sines, filtered noise and clusters of square
 * waves into one buffer; a few kinds run their own loop instead. Every layer adds to what is
 * there, so layers may come in any order, but the buffer must be given its length before the
 * first. Finish comes last: it applies the velocity to the whole mix and brings both ends to zero.
 */
#include "content/audio/Drums.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/audio/Biquad.h"
#include "content/audio/NoiseSource.h"

namespace loglark_content {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// The extra sample keeps the buffer from being empty, which Finish relies on when it writes the
// first and last sample. Half a second at 48000 gives 24001 samples.
struct Hit {
    int rate;
    std::vector<float> out;
    Hit(int r, float seconds) : rate(r), out(static_cast<std::size_t>(seconds * r) + 1, 0.0f) {}
    float t(std::size_t i) const { return static_cast<float>(i) / rate; }
};

// A sine whose pitch falls from f0 to f1 (time constant `sweep`), decaying with `decay`.
void AddSweep(Hit& h, float f0, float f1, float sweep, float decay, float gain, float attack = 0.001f) {
    float p = 0.0f;
    for (std::size_t i = 0; i < h.out.size(); ++i) {
        const float t = h.t(i);
        // The kick, from 160 to 48 Hz with a sweep of 0.035 s, has come down to about 89 Hz after
        // those 0.035 s.
        const float f = f1 + (f0 - f1) * std::exp(-t / sweep);
        const float a = std::min(1.0f, t / attack);
        h.out[i] += gain * a * std::exp(-t / decay) * std::sin(kTwoPi * p);
        // The phase, counted in turns, is summed step by step because the pitch changes; taking
        // the sine of frequency times time would bend the pitch wrongly. Dropping whole turns
        // keeps the float precise.
        p += f / h.rate;
        p -= std::floor(p);
    }
}

// Noise through a filter, decaying with `decay` after an attack.
void AddNoise(Hit& h, Biquad filter, float decay, float gain, std::uint32_t seed, float attack = 0.0005f,
              Biquad* second = nullptr) {
    NoiseSource n(seed);
    for (std::size_t i = 0; i < h.out.size(); ++i) {
        const float t = h.t(i);
        const float a = std::min(1.0f, t / attack);
        // `filter` is this call's own copy, while `second` belongs to the caller and keeps its
        // state afterwards.
        float s = filter.Process(n.Next());
        if (second) s = second->Process(s);
        h.out[i] += gain * a * std::exp(-t / decay) * s;
    }
}

// Six square waves at inharmonic ratios: the metal of hats and cymbals.
void AddMetal(Hit& h, float base, float decay, float gain, float highpass) {
    static constexpr float ratios[] = {2.0f, 3.0f, 4.16f, 5.43f, 6.79f, 8.21f};
    Biquad hp(Biquad::Shape::HighPass, static_cast<float>(h.rate), highpass, 0.7f);
    // Three of the squares start high and three low, so the sum starts at zero and they do not all
    // flip together.
    float phases[6] = {0.1f, 0.4f, 0.7f, 0.2f, 0.9f, 0.55f};
    for (std::size_t i = 0; i < h.out.size(); ++i) {
        const float t = h.t(i);
        float s = 0.0f;
        for (int k = 0; k < 6; ++k) {
            s += phases[k] < 0.5f ? 1.0f : -1.0f;
            // With a base of 330 the squares run from 660 to about 2709 Hz, so a high pass at 7000
            // leaves mainly their upper harmonics.
            phases[k] += base * ratios[k] / h.rate;
            phases[k] -= std::floor(phases[k]);
        }
        h.out[i] += gain * std::exp(-t / decay) * hp.Process(s / 6.0f);
    }
}

void Finish(Hit& h, float velocity) {
    // The power makes soft hits a little softer still: a velocity of 0.5 gives a gain of about
    // 0.435.
    const float v = std::pow(std::clamp(velocity, 0.0f, 1.0f), 1.2f);
    const std::size_t n = h.out.size();
    const std::size_t fade = std::min<std::size_t>(n, static_cast<std::size_t>(0.004f * h.rate));
    for (std::size_t i = 0; i < n; ++i) h.out[i] *= v;
    for (std::size_t i = 0; i < fade; ++i) {
        const float g = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * static_cast<float>(i) / fade);
        // Counted back from the end: i = 0 is the last sample, with gain 0, and the gain rises
        // towards the start of the 4 ms fade.
        h.out[n - 1 - i] *= g;
    }
    // Exact zeros at both ends let the hit be mixed in anywhere without a step.
    h.out[0] = 0.0f;
    h.out[n - 1] = 0.0f;
}

}  // namespace

// Velocity changes only the loudness, in Finish. `tune` scales the pitches and some of the noise
// bands; others, such as the kick's 3000 Hz click, stay put.
std::vector<float> Drums::Render(Kind kind, int rate, float velocity, std::uint32_t seed, float tune) {
    const float r = static_cast<float>(rate);
    using S = Biquad::Shape;
    // Only a placeholder: each case assigns a Hit of its own length, which would throw away any
    // layer added earlier.
    Hit h(rate, 0.3f);
    switch (kind) {
        case Kind::Kick:
            h = Hit(rate, 0.45f);
            AddSweep(h, 160.0f * tune, 48.0f * tune, 0.035f, 0.16f, 1.0f);
            AddNoise(h, Biquad(S::BandPass, r, 3000.0f, 0.8f), 0.004f, 0.25f, seed);
            break;
        case Kind::Snare:
            h = Hit(rate, 0.3f);
            AddSweep(h, 240.0f * tune, 180.0f * tune, 0.02f, 0.06f, 0.5f);
            AddNoise(h, Biquad(S::BandPass, r, 2800.0f * tune, 0.7f), 0.09f, 0.8f, seed);
            break;
        case Kind::Clap: {
            h = Hit(rate, 0.3f);
            // Several hands a few milliseconds apart, then the room.
            for (int k = 0; k < 4; ++k) {
                // Each hand gets its own buffer, because AddNoise starts its envelope at time 0;
                // the copy below then shifts it. Separate seeds keep the hands from being the same
                // noise four times.
                Hit one(rate, 0.3f);
                // The first three bursts die in about 8 ms; the fourth, with ten times the decay,
                // is the room.
                AddNoise(one, Biquad(S::BandPass, r, 1400.0f * tune, 1.2f), k == 3 ? 0.08f : 0.008f, 0.9f,
                         seed + static_cast<std::uint32_t>(k));
                // The hands start at 0, 9, 18 and 27 ms, and whatever passes the end of `h` is
                // dropped.
                const std::size_t off = static_cast<std::size_t>(0.009f * k * r);
                for (std::size_t i = 0; i + off < h.out.size(); ++i) h.out[i + off] += one.out[i];
            }
            break;
        }
        case Kind::HatClosed:
            h = Hit(rate, 0.09f);
            AddMetal(h, 330.0f * tune, 0.018f, 0.6f, 7000.0f);
            AddNoise(h, Biquad(S::HighPass, r, 8000.0f, 0.7f), 0.02f, 0.35f, seed);
            break;
        case Kind::HatOpen:
            h = Hit(rate, 0.45f);
            // Same metal as the closed hat, so the two sound like one instrument; the decay of
            // 0.14 s against 0.018 s is what opens it.
            AddMetal(h, 330.0f * tune, 0.14f, 0.5f, 7000.0f);
            AddNoise(h, Biquad(S::HighPass, r, 8000.0f, 0.7f), 0.12f, 0.3f, seed);
            break;
        case Kind::Shaker:
            h = Hit(rate, 0.14f);
            AddNoise(h, Biquad(S::BandPass, r, 6500.0f * tune, 1.0f), 0.035f, 0.9f, seed, 0.012f);
            break;
        case Kind::Brush:
            h = Hit(rate, 0.3f);
            AddNoise(h, Biquad(S::BandPass, r, 4000.0f * tune, 0.5f), 0.09f, 0.7f, seed, 0.03f);
            break;
        case Kind::Ride:
            h = Hit(rate, 1.2f);
            AddMetal(h, 420.0f * tune, 0.5f, 0.35f, 5000.0f);
            // Equal start and end pitches make a steady tone. The sweep time then has no effect,
            // but it is still a divisor and must not be 0.
            AddSweep(h, 3100.0f * tune, 3100.0f * tune, 1.0f, 0.35f, 0.08f);
            break;
        case Kind::Crash:
            h = Hit(rate, 2.0f);
            AddMetal(h, 380.0f * tune, 0.8f, 0.3f, 4000.0f);
            AddNoise(h, Biquad(S::HighPass, r, 5000.0f, 0.7f), 0.7f, 0.4f, seed, 0.002f);
            break;
        case Kind::TomLow:
        case Kind::TomHigh: {
            const float f = (kind == Kind::TomLow ? 110.0f : 190.0f) * tune;
            h = Hit(rate, 0.5f);
            // The low tom falls from 176 to 110 Hz.
            AddSweep(h, f * 1.6f, f, 0.05f, 0.2f, 0.9f);
            AddNoise(h, Biquad(S::LowPass, r, 1500.0f, 0.7f), 0.03f, 0.2f, seed);
            break;
        }
        case Kind::Taiko:
            h = Hit(rate, 1.0f);
            AddSweep(h, 110.0f * tune, 62.0f * tune, 0.06f, 0.35f, 1.0f, 0.002f);
            AddNoise(h, Biquad(S::LowPass, r, 900.0f, 0.7f), 0.06f, 0.35f, seed);
            break;
        case Kind::WoodBlock:
            h = Hit(rate, 0.12f);
            AddSweep(h, 1250.0f * tune, 1180.0f * tune, 0.01f, 0.025f, 0.8f);
            AddSweep(h, 3100.0f * tune, 3000.0f * tune, 0.01f, 0.01f, 0.25f);
            break;
        case Kind::LogDrum:
            h = Hit(rate, 0.5f);
            AddSweep(h, 260.0f * tune, 240.0f * tune, 0.02f, 0.16f, 0.9f, 0.002f);
            AddSweep(h, 660.0f * tune, 640.0f * tune, 0.02f, 0.05f, 0.3f, 0.002f);
            break;
        case Kind::CongaLow:
        case Kind::CongaHigh: {
            const float f = (kind == Kind::CongaLow ? 200.0f : 300.0f) * tune;
            h = Hit(rate, 0.4f);
            AddSweep(h, f * 1.3f, f, 0.015f, 0.13f, 0.9f);
            AddNoise(h, Biquad(S::BandPass, r, 2000.0f, 1.0f), 0.01f, 0.25f, seed);
            break;
        }
        case Kind::Doum:
            h = Hit(rate, 0.6f);
            AddSweep(h, 120.0f * tune, 85.0f * tune, 0.03f, 0.22f, 1.0f, 0.002f);
            break;
        case Kind::Tek:
            h = Hit(rate, 0.15f);
            AddSweep(h, 900.0f * tune, 700.0f * tune, 0.005f, 0.03f, 0.5f);
            AddNoise(h, Biquad(S::BandPass, r, 3500.0f, 1.5f), 0.025f, 0.7f, seed);
            break;
        case Kind::Rim:
            h = Hit(rate, 0.1f);
            AddSweep(h, 1800.0f * tune, 1700.0f * tune, 0.01f, 0.012f, 0.6f);
            AddNoise(h, Biquad(S::BandPass, r, 5000.0f, 2.0f), 0.008f, 0.5f, seed);
            break;
        case Kind::Drip:
            // A drop: a sine that rises as the bubble shrinks.
            h = Hit(rate, 0.25f);
            {
                float p = 0.0f;
                for (std::size_t i = 0; i < h.out.size(); ++i) {
                    const float t = h.t(i);
                    // Rises from 900 Hz towards 2520 and has reached about 1924 after 0.03 s (all
                    // times `tune`).
                    const float f = 900.0f * tune * (1.0f + 1.8f * (1.0f - std::exp(-t / 0.03f)));
                    h.out[i] += std::min(1.0f, t / 0.001f) * std::exp(-t / 0.05f) * std::sin(kTwoPi * p);
                    p += f / h.rate;
                    p -= std::floor(p);
                }
            }
            break;
        case Kind::Croak: {
            // A throaty buzz: a pulse train at a low rate through a vocal-like band.
            h = Hit(rate, 0.35f);
            // Set up once outside the loop, since the band has to ring on from one pulse to the
            // next.
            Biquad band(S::BandPass, r, 600.0f * tune, 3.0f);
            float p = 0.0f;
            for (std::size_t i = 0; i < h.out.size(); ++i) {
                const float t = h.t(i);
                // The pulse rate wobbles by 15 percent nine times a second, between 32.3 and 43.7
                // Hz at a tune of 1.
                const float f = 38.0f * tune * (1.0f + 0.15f * std::sin(kTwoPi * 9.0f * t));
                const float pulse = p < 0.12f ? 1.0f : 0.0f;
                // Half a sine that peaks at 0.165 s. The minimum holds it at its end from 0.33 s
                // on; otherwise it would turn negative for the last 0.02 s.
                const float env = std::sin(std::numbers::pi_v<float> * std::min(1.0f, t / 0.33f));
                h.out[i] += 2.5f * env * band.Process(pulse);
                p += f / h.rate;
                p -= std::floor(p);
            }
            break;
        }
        case Kind::Chime:
            h = Hit(rate, 1.2f);
            AddSweep(h, 2600.0f * tune, 2600.0f * tune, 1.0f, 0.45f, 0.5f, 0.001f);
            // The partials stand at 2.76 and 5.4 times the base, not at whole multiples, which
            // gives a bell-like ring. The higher ones fade sooner, so the tone grows purer as it
            // dies.
            AddSweep(h, 2600.0f * 2.76f * tune, 2600.0f * 2.76f * tune, 1.0f, 0.2f, 0.25f, 0.001f);
            AddSweep(h, 2600.0f * 5.4f * tune, 2600.0f * 5.4f * tune, 1.0f, 0.08f, 0.12f, 0.001f);
            break;
    }
    Finish(h, velocity);
    return h.out;
}

}  // namespace loglark_content
