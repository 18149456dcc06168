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

void RenderSubtractive(const Instrument& in, float f, float velocity, int rate, std::uint32_t seed,
                       std::vector<float>& out) {
    const int voices = std::max(1, in.unison);
    NoiseSource noise(seed);
    std::vector<Oscillator> saws, squares, tris, sines;
    std::vector<float> detune;
    for (int v = 0; v < voices; ++v) {
        const float spread = voices == 1 ? 0.0f : (2.0f * v / (voices - 1) - 1.0f);
        detune.push_back(std::exp2(spread * in.detuneCents / 1200.0f));
        const float phase = voices == 1 ? 0.0f : noise.Unit();  // unison voices must not start in step
        saws.emplace_back(Oscillator::Wave::Saw, phase);
        squares.emplace_back(Oscillator::Wave::Square, phase);
        tris.emplace_back(Oscillator::Wave::Triangle, phase);
        sines.emplace_back(Oscillator::Wave::Sine, phase);
    }
    const bool filtered = in.cutoff < 16000.0f || in.filterEnvOctaves > 0.0f;
    Biquad lp;
    const float norm = 1.0f / std::sqrt(static_cast<float>(voices));
    const float baseCut = in.cutoff * (in.keyTrack > 0.0f ? std::pow(f / 261.6f, in.keyTrack) : 1.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        const float fi = f * PitchFactor(in, t);
        float s = 0.0f;
        for (int v = 0; v < voices; ++v) {
            const float fv = fi * detune[static_cast<std::size_t>(v)];
            if (in.saw > 0) s += in.saw * saws[static_cast<std::size_t>(v)].Next(fv, static_cast<float>(rate));
            if (in.square > 0)
                s += in.square * squares[static_cast<std::size_t>(v)].Next(fv, static_cast<float>(rate), in.pulseWidth);
            if (in.triangle > 0) s += in.triangle * tris[static_cast<std::size_t>(v)].Next(fv, static_cast<float>(rate));
            if (in.sine > 0) s += in.sine * sines[static_cast<std::size_t>(v)].Next(fv, static_cast<float>(rate));
        }
        s *= norm;
        if (in.noise > 0) s += in.noise * noise.Next();
        if (filtered) {
            if (i % 16 == 0) {
                const float env = in.filterEnvOctaves * std::exp(-t / std::max(0.005f, in.filterDecay)) * velocity;
                lp.Set(Biquad::Shape::LowPass, static_cast<float>(rate), baseCut * std::exp2(env), in.resonance);
            }
            s = lp.Process(s);
        }
        out[i] = s;
    }
}

void RenderFm(const Instrument& in, float f, int rate, std::vector<float>& out) {
    float pc = 0.0f, pm = 0.0f, pm2 = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        const float fi = f * PitchFactor(in, t);
        const float index =
            in.modIndex * (in.modIndexSustain + (1.0f - in.modIndexSustain) * std::exp(-t / std::max(0.001f, in.modDecay)));
        float mod = index * std::sin(kTwoPi * pm);
        if (in.mod2Ratio > 0.0f)
            mod += in.mod2Index * std::exp(-t / std::max(0.001f, in.mod2Decay)) * std::sin(kTwoPi * pm2);
        out[i] = std::sin(kTwoPi * pc + mod);
        pc += fi * in.carrierRatio / rate;
        pm += fi * in.modRatio / rate;
        pm2 += fi * in.mod2Ratio / rate;
        pc -= std::floor(pc);
        pm -= std::floor(pm);
        pm2 -= std::floor(pm2);
    }
}

void RenderPluck(const Instrument& in, float f, int rate, std::uint32_t seed, std::vector<float>& out) {
    // A delay line one period long, fed with a filtered noise burst; each pass through it
    // averages neighbours (the string's damping) and an all-pass tunes the fractional rest.
    const float period = static_cast<float>(rate) / std::max(20.0f, f);
    const std::size_t length = std::max<std::size_t>(2, static_cast<std::size_t>(period - 0.5f));
    const float frac = period - 0.5f - static_cast<float>(length);
    const float c = (1.0f - frac) / (1.0f + frac);
    std::vector<float> line(length);
    NoiseSource noise(seed);
    Biquad tone(Biquad::Shape::LowPass, static_cast<float>(rate), 300.0f + 9000.0f * in.brightness * in.brightness, 0.6f);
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
    const float blend = 0.5f + 0.45f * in.brightness;  // how much of the newest sample the damping keeps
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
        pos = (pos + 1) % length;
    }
    // The burst is loud at first: keep the pluck in the range of the other kinds.
    for (float& s : out) s *= 1.6f;
}

void RenderBreath(const Instrument& in, float f, int rate, std::uint32_t seed, std::vector<float>& out) {
    NoiseSource noise(seed);
    Biquad band;
    float p = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        const float fi = f * PitchFactor(in, t);
        if (i % 32 == 0) band.Set(Biquad::Shape::BandPass, static_cast<float>(rate), fi * 2.0f, 2.5f);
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

std::vector<float> Instrument::Render(float frequency, float held, float velocity, int rate,
                                      std::uint32_t seed) const {
    const float length = amp.Length(held);
    std::vector<float> out(static_cast<std::size_t>(length * rate) + 1, 0.0f);
    switch (kind) {
    case Kind::Subtractive:
        RenderSubtractive(*this, frequency, velocity, rate, seed, out);
        break;
    case Kind::Fm:
        RenderFm(*this, frequency, rate, out);
        break;
    case Kind::Pluck:
        RenderPluck(*this, frequency, rate, seed, out);
        break;
    case Kind::Breath:
        RenderBreath(*this, frequency, rate, seed, out);
        break;
    }
    const float level = gain * std::pow(std::clamp(velocity, 0.0f, 1.0f), 1.3f);
    const float k = drive > 0.0f ? 1.0f + 4.0f * drive : 1.0f;
    const float kn = drive > 0.0f ? 1.0f / std::tanh(k) : 1.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float s = out[i];
        if (drive > 0.0f) s = kn * std::tanh(k * s);
        out[i] = s * level * amp.Value(static_cast<float>(i) / rate, held);
    }
    out.back() = 0.0f;
    return out;
}

}  // namespace loglark_content
