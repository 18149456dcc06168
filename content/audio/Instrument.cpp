#include "content/audio/Instrument.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/audio/Biquad.h"
#include "content/audio/NoiseSource.h"
#include "content/audio/Oscillator.h"

namespace loglark_content {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// The pitch factor at time t: glide into the note and vibrato after its delay.
float PitchFactor(const Instrument& in, float t) {
    float cents = 0.0f;
    if (in.glideSemitones != 0.0f && in.glideTime > 0.0f)
        cents += 100.0f * in.glideSemitones * std::exp(-4.0f * t / in.glideTime);
    if (in.vibratoCents > 0.0f && t > in.vibratoDelay) {
        const float fadeIn = std::min(1.0f, (t - in.vibratoDelay) / 0.3f);
        cents += in.vibratoCents * fadeIn * std::sin(kTwoPi * in.vibratoRate * t);
    }
    return std::exp2(cents / 1200.0f);
}

// One waveform of one unison voice, added over the whole note: the wave is fixed per loop so
// the compiler can keep the loop tight.
template <Oscillator::Wave W>
void AddWave(std::vector<float>& out, const std::vector<float>& freq, float detune, float phase, float amount,
             float rate, float pulseWidth) {
    const float perSample = detune / rate;
    float p = phase;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float dt = std::min(0.5f, freq[i] * perSample);
        float v;
        if constexpr (W == Oscillator::Wave::Saw) {
            v = 2.0f * p - 1.0f - Oscillator::Blep(p, dt);
        } else if constexpr (W == Oscillator::Wave::Square) {
            float p2 = p + (1.0f - pulseWidth);
            if (p2 >= 1.0f) p2 -= 1.0f;
            v = (p < pulseWidth ? 1.0f : -1.0f) + Oscillator::Blep(p, dt) - Oscillator::Blep(p2, dt);
        } else if constexpr (W == Oscillator::Wave::Triangle) {
            v = p < 0.25f ? 4.0f * p : (p < 0.75f ? 2.0f - 4.0f * p : 4.0f * p - 4.0f);
        } else {
            v = std::sin(kTwoPi * p);
        }
        out[i] += amount * v;
        p += dt;
        if (p >= 1.0f) p -= 1.0f;
    }
}

void RenderSubtractive(const Instrument& in, float f, float velocity, int rate, std::uint32_t seed,
                       std::vector<float>& out) {
    const int voices = std::max(1, in.unison);
    const float r = static_cast<float>(rate);
    NoiseSource noise(seed);
    // The pitch of every sample (it bends only slowly: exact every 16 samples).
    std::vector<float> freq(out.size(), f);
    if (in.glideSemitones != 0.0f || in.vibratoCents > 0.0f)
        for (std::size_t i = 0; i < out.size(); i += 16) {
            const float fi = f * PitchFactor(in, static_cast<float>(i) / r);
            std::fill(freq.begin() + static_cast<std::ptrdiff_t>(i),
                      freq.begin() + static_cast<std::ptrdiff_t>(std::min(out.size(), i + 16)), fi);
        }
    const float norm = 1.0f / std::sqrt(static_cast<float>(voices));
    for (int v = 0; v < voices; ++v) {
        const float spread = voices == 1 ? 0.0f : (2.0f * v / (voices - 1) - 1.0f);
        const float detune = std::exp2(spread * in.detuneCents / 1200.0f);
        const float phase = voices == 1 ? 0.0f : noise.Unit();  // unison voices must not start in step
        if (in.saw > 0) AddWave<Oscillator::Wave::Saw>(out, freq, detune, phase, in.saw * norm, r, in.pulseWidth);
        if (in.square > 0)
            AddWave<Oscillator::Wave::Square>(out, freq, detune, phase, in.square * norm, r, in.pulseWidth);
        if (in.triangle > 0)
            AddWave<Oscillator::Wave::Triangle>(out, freq, detune, phase, in.triangle * norm, r, in.pulseWidth);
        if (in.sine > 0) AddWave<Oscillator::Wave::Sine>(out, freq, detune, phase, in.sine * norm, r, in.pulseWidth);
    }
    if (in.noise > 0)
        for (float& x : out) x += in.noise * noise.Next();
    if (in.cutoff < 16000.0f || in.filterEnvOctaves > 0.0f) {
        const float baseCut = in.cutoff * (in.keyTrack > 0.0f ? std::pow(f / 261.6f, in.keyTrack) : 1.0f);
        Biquad lp;
        for (std::size_t i0 = 0; i0 < out.size(); i0 += 16) {
            const float t = static_cast<float>(i0) / r;
            const float env = in.filterEnvOctaves > 0.0f
                                  ? in.filterEnvOctaves * std::exp(-t / std::max(0.005f, in.filterDecay)) * velocity
                                  : 0.0f;
            lp.Set(Biquad::Shape::LowPass, r, baseCut * std::exp2(env), in.resonance);
            const std::size_t end = std::min(out.size(), i0 + 16);
            for (std::size_t i = i0; i < end; ++i) out[i] = lp.Process(out[i]);
        }
    }
}

void RenderFm(const Instrument& in, float f, int rate, std::vector<float>& out) {
    float pc = 0.0f, pm = 0.0f, pm2 = 0.0f;
    float fi = f, index = 0.0f, index2 = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i % 8 == 0) {
            // The slow parts move every few samples.
            const float t = static_cast<float>(i) / rate;
            fi = f * PitchFactor(in, t);
            index = in.modIndex *
                    (in.modIndexSustain + (1.0f - in.modIndexSustain) * std::exp(-t / std::max(0.001f, in.modDecay)));
            index2 = in.mod2Index * std::exp(-t / std::max(0.001f, in.mod2Decay));
        }
        float mod = index * std::sin(kTwoPi * pm);
        if (in.mod2Ratio > 0.0f) mod += index2 * std::sin(kTwoPi * pm2);
        out[i] = std::sin(kTwoPi * pc + mod);
        pc += fi * in.carrierRatio / rate;
        pm += fi * in.modRatio / rate;
        pm2 += fi * in.mod2Ratio / rate;
        pc -= static_cast<float>(static_cast<int>(pc));
        pm -= static_cast<float>(static_cast<int>(pm));
        pm2 -= static_cast<float>(static_cast<int>(pm2));
    }
}

void RenderPluck(const Instrument& in, float f, int rate, std::uint32_t seed, std::vector<float>& out) {
    // A delay line one period long, fed with a filtered noise burst; each pass through it
    // averages neighbours (the string's damping) and an all-pass tunes the fractional rest.
    const float blend = 0.5f + 0.45f * in.brightness;  // how much of the newest sample the damping keeps
    // The loop's delay is the line, the damping's (1 - blend) and the all-pass's fraction; the
    // fraction is kept in 0.1 .. 1.1, where the all-pass is well behaved.
    const float period = static_cast<float>(rate) / std::max(20.0f, f) - (1.0f - blend);
    const std::size_t length = std::max<std::size_t>(2, static_cast<std::size_t>(period - 0.1f));
    const float frac = period - static_cast<float>(length);
    const float c = (1.0f - frac) / (1.0f + frac);
    std::vector<float> line(length);
    NoiseSource noise(seed);
    Biquad tone(Biquad::Shape::LowPass, static_cast<float>(rate), 300.0f + 9000.0f * in.brightness * in.brightness,
                0.6f);
    float mean = 0.0f;
    for (float& s : line) {
        s = tone.Process(noise.Next());
        mean += s;
    }
    mean /= static_cast<float>(length);
    for (float& s : line) s -= mean;  // no offset left ringing in the string
    // Loss per pass so that the string falls 60 dB in sustainTime.
    const float passes = std::max(1.0f, in.sustainTime * f);
    const float loss = std::pow(10.0f, -3.0f / passes);
    std::size_t pos = 0;
    float prev = 0.0f, apIn = 0.0f, apOut = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float cur = line[pos];
        const float damped = loss * (blend * cur + (1.0f - blend) * prev);
        prev = cur;
        const float tuned = c * damped + apIn - c * apOut;
        apIn = damped;
        apOut = tuned;
        line[pos] = tuned;
        out[i] = cur;
        if (++pos == length) pos = 0;
    }
    // The burst is loud at first: keep the pluck in the range of the other kinds.
    for (float& s : out) s *= 1.6f;
}

void RenderBreath(const Instrument& in, float f, int rate, std::uint32_t seed, std::vector<float>& out) {
    NoiseSource noise(seed);
    Biquad band;
    float p = 0.0f;
    float fi = f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        if (i % 32 == 0) {
            fi = f * PitchFactor(in, t);
            band.Set(Biquad::Shape::BandPass, static_cast<float>(rate), fi * 2.0f, 2.5f);
        }
        const float tone = std::sin(kTwoPi * p) + in.harmonics * (0.6f * std::sin(2.0f * kTwoPi * p) +
                                                                  0.3f * std::sin(3.0f * kTwoPi * p + 0.5f));
        // Breath is strongest at the note's start (the chiff) and then settles.
        const float chiff = 1.0f + 3.0f * std::exp(-t / 0.04f);
        out[i] = tone + in.breath * chiff * 4.0f * band.Process(noise.Next());
        p += fi / rate;
        p -= std::floor(p);
    }
}

}  // namespace

float Instrument::Frequency(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

std::vector<float> Instrument::Render(float frequency, float held, float velocity, int rate, std::uint32_t seed) const {
    const float length = amp.Length(held);
    std::vector<float> out(static_cast<std::size_t>(length * rate) + 1, 0.0f);
    switch (kind) {
        case Kind::Subtractive: RenderSubtractive(*this, frequency, velocity, rate, seed, out); break;
        case Kind::Fm: RenderFm(*this, frequency, rate, out); break;
        case Kind::Pluck: RenderPluck(*this, frequency, rate, seed, out); break;
        case Kind::Breath: RenderBreath(*this, frequency, rate, seed, out); break;
    }
    const float level = gain * std::pow(std::clamp(velocity, 0.0f, 1.0f), 1.3f);
    const float k = drive > 0.0f ? 1.0f + 4.0f * drive : 1.0f;
    const float kn = drive > 0.0f ? 1.0f / std::tanh(k) : 1.0f;
    // The envelope is exact every 16 samples and straight in between (a third of a millisecond).
    constexpr std::size_t kStep = 16;
    float e0 = amp.Value(0.0f, held);
    for (std::size_t i0 = 0; i0 < out.size(); i0 += kStep) {
        const float e1 = amp.Value(static_cast<float>(i0 + kStep) / rate, held);
        const std::size_t end = std::min(out.size(), i0 + kStep);
        for (std::size_t i = i0; i < end; ++i) {
            float s = out[i];
            if (drive > 0.0f) s = kn * std::tanh(k * s);
            const float e = e0 + (e1 - e0) * static_cast<float>(i - i0) / kStep;
            out[i] = s * level * e;
        }
        e0 = e1;
    }
    out.back() = 0.0f;
    return out;
}

}  // namespace loglark_content
