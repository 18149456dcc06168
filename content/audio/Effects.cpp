/*
 * Synthesizes each short sound into its own non-looping buffer: Partial and NoiseBand add sines
 * and filtered noise, AddNote adds instrument notes, and AddRoom lays reverb over what is there so
 * far. Each maker ends in Finish, which sets a peak, or in FinishForPhone, which sets a loudness
 * under a peak ceiling. That step has to come last, since it trims, fades and rescales everything
 * added before it; the gains given to the layers set their balance, not the final level.
 */
#include "content/audio/Effects.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "content/audio/Biquad.h"
#include "content/audio/Drums.h"
#include "content/audio/Instruments.h"
#include "content/audio/Loudness.h"
#include "content/audio/NoiseSource.h"
#include "content/audio/Reverb.h"
#include "content/audio/Score.h"

namespace loglark_content {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A decaying sine partial whose pitch may slide from f0 to f1 (time constant `slide`).
void Partial(AudioBuffer& b, double at, float f0, float f1, float slide, float decay, float gain,
             float attack = 0.001f) {
    const auto start = static_cast<std::ptrdiff_t>(at * b.rate());
    // Seven time constants bring the decay down to e^-7, about 0.0009 or -61 dB, so little is left
    // to cut off. A decay of 0.018 s gives 0.126 s of sound.
    const auto n = static_cast<std::size_t>((decay * 7.0f + attack) * b.rate());
    float p = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / b.rate();
        // Both slide and attack are divisors, so they must be above zero. Where f0 equals f1 the
        // slide has no effect, and callers pass 1.
        const float f = f1 + (f0 - f1) * std::exp(-t / slide);
        const float a = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * std::min(1.0f, t / attack));
        const float s = gain * a * std::exp(-t / decay) * std::sin(kTwoPi * p);
        b.Add(start + static_cast<std::ptrdiff_t>(i), s, s);
        // The phase is summed in turns from the frequency of the moment, because sin(2 pi f t)
        // with a moving f would give the wrong pitch. Dropping whole turns keeps p within 0..1,
        // where a float stays precise.
        p += f / b.rate();
        p -= std::floor(p);
    }
}

// Filtered noise under an envelope given as a function of time.
template <class Env, class Tune>
void NoiseBand(AudioBuffer& b, double at, float seconds, Env env, Tune filterAt, std::uint32_t seed, float pan = 0.0f) {
    const auto start = static_cast<std::ptrdiff_t>(at * b.rate());
    const auto n = static_cast<std::size_t>(seconds * b.rate());
    NoiseSource noise(seed);
    Biquad f;
    // Equal-power pan scaled so that the centre is unity: pan 0 gives cos(pi/4) * sqrt2 = 1 on
    // both sides, pan -1 gives 1.41 on the left and 0 on the right.
    const float gl = std::cos((pan + 1.0f) * std::numbers::pi_v<float> / 4.0f) * std::numbers::sqrt2_v<float>;
    const float gr = std::sin((pan + 1.0f) * std::numbers::pi_v<float> / 4.0f) * std::numbers::sqrt2_v<float>;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / b.rate();
        // Retuned every 16 samples, a third of a millisecond at 48 kHz, to save work. The test
        // holds at i = 0, so the filter is set before its first sample.
        if (i % 16 == 0) filterAt(f, t);
        const float s = env(t) * f.Process(noise.Next());
        b.Add(start + static_cast<std::ptrdiff_t>(i), s * gl, s * gr);
    }
}

void AddNote(AudioBuffer& b, const Instrument& in, double at, float held, const char* note, float velocity, float gain,
             float pan, std::uint32_t seed) {
    const std::vector<float> s =
        in.Render(Instrument::Frequency(static_cast<float>(Score::Midi(note))), held, velocity, b.rate(), seed);
    b.AddMono(static_cast<std::ptrdiff_t>(at * b.rate()), s, gain, pan);
}

// The reverb is computed from b in full before Mix changes b, so `amount` weights only the room.
// Layers added after this call get no room.
void AddRoom(AudioBuffer& b, float amount, float size) {
    Reverb r;
    r.roomSize = size;
    r.damping = 0.5f;
    b.Mix(r.Apply(b), amount);
}

// The end of every effect: cut the silence, fade both ends, set the level.
AudioBuffer Finish(AudioBuffer b, float peak, double fadeIn = 0.001, double fadeOut = 0.012) {
    // The peak goes to 1 first so that the trim threshold is relative to the sound: 0.0015 is
    // about 56 dB below its peak. The fades follow the trim because it decides where the end is,
    // and the second Normalize makes up for any peak the fades lowered.
    b.Normalize(1.0f);
    b.TrimTail(0.0015f, 0.004);
    b.FadeEdges(fadeIn, fadeOut);
    b.Normalize(peak);
    return b;
}

// The end of the sounds of play, heard over the map tunes: set by their loudness on a phone's
// speaker (see Loudness and Effects::PhoneLoudness); the peak stays below `maxPeak`.
AudioBuffer FinishForPhone(AudioBuffer b, double loudness, double fadeIn, double fadeOut, float maxPeak = 0.8f,
                           double window = 0.4) {
    b.Normalize(1.0f);
    b.TrimTail(0.0015f, 0.004);
    b.FadeEdges(fadeIn, fadeOut);
    std::vector<float> mono(b.frames());
    // Measured on the mean of both sides, after the trim and the fades, so the figure belongs to
    // the finished shape.
    for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5f * (b.left()[i] + b.right()[i]);
    const double now = Loudness::MaxOver(mono, 1, b.rate(), window, Loudness::PhoneSpeaker);
    const float peak = b.Peak();
    // Silence gives no loudness to scale from, and a zero peak would be a division by zero below.
    if (now <= Loudness::kSilence || peak <= 0.0f) return b;
    const auto gain = static_cast<float>(std::pow(10.0, (loudness - now) / 20.0));
    // The ceiling wins over the target: with -14.5 wanted and -20.5 measured the gain would be
    // 2.0, but a peak of 1 and a maxPeak of 0.8 hold it to 0.8, and the sound stays quieter than
    // asked.
    b.Scale(std::min(gain, maxPeak / peak));
    return b;
}

}  // namespace

// The lower partial drops towards 760 Hz with a 12 ms time constant and carries the click; the
// higher one decays three times as fast and sharpens the start.
AudioBuffer Effects::Button(int rate) {
    AudioBuffer b(rate, static_cast<std::size_t>(0.12 * rate), false);
    Partial(b, 0, 1400.0f, 760.0f, 0.012f, 0.018f, 1.0f, 0.0008f);
    Partial(b, 0, 2900.0f, 2300.0f, 0.01f, 0.006f, 0.3f, 0.0005f);
    return Finish(std::move(b), 0.5f);
}

AudioBuffer Effects::UiClick(int rate) {
    AudioBuffer b(rate, static_cast<std::size_t>(0.1 * rate), false);
    Partial(b, 0, 2000.0f, 1800.0f, 0.01f, 0.012f, 1.0f, 0.0005f);
    Partial(b, 0, 5200.0f, 5200.0f, 1.0f, 0.004f, 0.25f, 0.0005f);
    NoiseBand(
        b, 0, 0.02f, [](float t) { return 0.25f * std::exp(-t / 0.003f); },
        [&](Biquad& f, float) { f.Set(Biquad::Shape::HighPass, static_cast<float>(rate), 4000.0f, 0.7f); }, 11u);
    return Finish(std::move(b), 0.42f);
}

AudioBuffer Effects::WindowClose(int rate) {
    AudioBuffer b(rate, static_cast<std::size_t>(0.3 * rate), false);
    Partial(b, 0, 950.0f, 320.0f, 0.06f, 0.05f, 0.6f, 0.004f);
    NoiseBand(
        b, 0, 0.2f, [](float t) { return 0.6f * std::sin(std::numbers::pi_v<float> * std::min(1.0f, t / 0.2f)); },
        [&](Biquad& f, float t) {
            // The band falls from 3100 Hz to about 713 Hz at 0.2 s (2600 * e^-2.5 + 500), along
            // with the falling partial.
            f.Set(Biquad::Shape::BandPass, static_cast<float>(rate), 2600.0f * std::exp(-t / 0.08f) + 500.0f, 2.0f);
        },
        12u);
    return Finish(std::move(b), 0.4f, 0.002, 0.02);
}

AudioBuffer Effects::Coin(int rate) {
    AudioBuffer b(rate, static_cast<std::size_t>(0.9 * rate), false);
    // Two quick bell notes, a fourth apart, with the brightness of metal.
    for (int k = 0; k < 2; ++k) {
        const double at = k * 0.075;
        const float f = k == 0 ? 987.8f : 1318.5f;
        // The higher partials decay faster, so the ring mellows as it fades; 3.01 and 4.2 lie off
        // the whole multiples, as in struck metal. The second note's fundamental decays over 0.24
        // s against 0.16 s for the first.
        Partial(b, at, f, f, 1.0f, 0.16f + 0.08f * k, 1.0f);
        Partial(b, at, 2.0f * f, 2.0f * f, 1.0f, 0.09f, 0.35f);
        Partial(b, at, 3.01f * f, 3.01f * f, 1.0f, 0.05f, 0.22f);
        Partial(b, at, 4.2f * f, 4.2f * f, 1.0f, 0.025f, 0.12f);
    }
    AddRoom(b, 0.35f, 0.5f);
    return FinishForPhone(std::move(b), Effects::PhoneLoudness::pickup, 0.001, 0.012);
}

AudioBuffer Effects::RotateTrunk(int rate) {
    AudioBuffer b(rate, static_cast<std::size_t>(0.2 * rate), false);
    // A light knock on wood, heard on every tap: a few short inharmonic modes where a phone's
    // speaker plays (above 500 Hz), a little body under them and a tap of noise on top; kept
    // round (no saturation) and under the music.
    Partial(b, 0, 380.0f, 350.0f, 0.008f, 0.022f, 0.3f, 0.0015f);
    Partial(b, 0, 720.0f, 690.0f, 0.008f, 0.03f, 1.0f, 0.0012f);
    Partial(b, 0, 1540.0f, 1500.0f, 0.008f, 0.018f, 0.5f, 0.001f);
    Partial(b, 0, 2650.0f, 2620.0f, 0.008f, 0.009f, 0.25f, 0.001f);
    NoiseBand(
        b, 0, 0.02f, [](float t) { return 0.35f * std::exp(-t / 0.003f); },
        [&](Biquad& f, float) { f.Set(Biquad::Shape::BandPass, static_cast<float>(rate), 3000.0f, 0.9f); }, 21u);
    // A 40 ms click fills a tenth of the default 0.4 s window, which lowers its mean power by 10
    // dB; hence the shorter window here.
    return FinishForPhone(std::move(b), Effects::PhoneLoudness::tap, 0.0015, 0.015, 0.8f,
                          Effects::PhoneLoudness::kClickSeconds);
}

AudioBuffer Effects::HitTrunk(int rate) {
    AudioBuffer b(rate, static_cast<std::size_t>(0.7 * rate), false);
    // A thud whose body is felt on large speakers; driven into saturation, its overtones carry
    // it on a phone's, with a crack of splintering wood on top.
    Partial(b, 0, 190.0f, 72.0f, 0.035f, 0.12f, 1.0f, 0.002f);
    Partial(b, 0, 300.0f, 210.0f, 0.02f, 0.06f, 0.7f, 0.0015f);
    // Setting the peak to 1 and then to 4 fixes how hard the limiter is driven, whatever the two
    // partials sum to. The crack is added after the limiter so that it is not saturated as well.
    b.Normalize(1.0f);
    b.Scale(4.0f);
    b.SoftLimit(0.0f);
    b.Scale(0.16f);
    // The crack carries the hit on a phone: it must be as clear there as the thud is on a big
    // speaker.
    Partial(b, 0.002, 640.0f, 560.0f, 0.02f, 0.12f, 0.4f, 0.002f);
    Partial(b, 0.003, 1050.0f, 980.0f, 0.02f, 0.09f, 0.3f, 0.002f);
    Partial(b, 0.004, 1900.0f, 1800.0f, 0.02f, 0.05f, 0.25f, 0.002f);
    NoiseBand(
        b, 0, 0.4f, [](float t) { return 0.7f * std::min(1.0f, t / 0.003f) * std::exp(-t / 0.12f); },
        [&](Biquad& f, float) { f.Set(Biquad::Shape::BandPass, static_cast<float>(rate), 1500.0f, 0.7f); }, 31u);
    AddRoom(b, 0.15f, 0.4f);
    return FinishForPhone(std::move(b), Effects::PhoneLoudness::death, 0.002, 0.02, 0.85f);
}

AudioBuffer Effects::ScreenOut(int rate) {
    AudioBuffer b(rate, static_cast<std::size_t>(1.2 * rate), false);
    // A slide down with a wobble, as the runner falls away.
    const std::size_t n = static_cast<std::size_t>(1.0 * rate);
    float p = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate;
        // Falls from 900 Hz towards 140 Hz and has reached about 184 Hz at 1 s.
        const float f = 140.0f + 760.0f * std::exp(-t / 0.35f);
        const float wobble = 1.0f + 0.025f * std::sin(kTwoPi * 7.0f * t);
        // Zero at both ends. The ramp at the start matters because the triangle below begins at
        // its peak of 1 when p is 0, which would click.
        const float env = std::min(1.0f, t / 0.01f) * (1.0f - t / 1.0f);
        const float tri = 2.0f * std::abs(2.0f * p - 1.0f) - 1.0f;
        const float s = env * (0.7f * std::sin(kTwoPi * p) + 0.3f * tri);
        b.Add(static_cast<std::ptrdiff_t>(i), s, s);
        p += f * wobble / rate;
        p -= std::floor(p);
    }
    AddRoom(b, 0.2f, 0.5f);
    return FinishForPhone(std::move(b), Effects::PhoneLoudness::death, 0.003, 0.04);
}

AudioBuffer Effects::GameOver(int rate) {
    AudioBuffer b(rate, static_cast<std::size_t>(2.4 * rate), false);
    Instrument lead = Instruments::Clarinet();
    lead.cutoff = 1800.0f;
    lead.amp = Envelope(0.02f, 0.2f, 0.8f, 0.25f);
    Instrument low = Instruments::WarmPad();
    low.amp = Envelope(0.05f, 0.6f, 0.7f, 0.5f);
    // The notes start 0.2 s apart and are held for 0.16 s; the 0.25 s release carries each one
    // over the start of the next.
    AddNote(b, lead, 0.00, 0.16f, "G4", 0.8f, 0.5f, 0.0f, 1);
    AddNote(b, lead, 0.20, 0.16f, "Eb4", 0.75f, 0.5f, 0.0f, 2);
    AddNote(b, lead, 0.40, 0.16f, "D4", 0.7f, 0.5f, 0.0f, 3);
    // Copied once the cutoff and envelope are set, so the last note keeps the lead's tone while
    // these vibrato settings reach only that note.
    Instrument last = lead;
    last.vibratoCents = 25.0f;
    last.vibratoDelay = 0.1f;
    last.vibratoRate = 5.0f;
    AddNote(b, last, 0.60, 0.9f, "C4", 0.8f, 0.55f, 0.0f, 4);
    // The pad is held until 1.5 s and its release ends at 2.0 s, which leaves 0.4 s of the buffer
    // for the room.
    AddNote(b, low, 0.60, 0.9f, "C3", 0.6f, 0.25f, -0.2f, 5);
    AddNote(b, low, 0.60, 0.9f, "G3", 0.5f, 0.2f, 0.2f, 6);
    AddRoom(b, 0.3f, 0.6f);
    return FinishForPhone(std::move(b), Effects::PhoneLoudness::gameOver, 0.003, 0.05);
}

// The longer partial runs 7 * 0.006 + 0.0004 = 0.0424 s, inside the 0.06 s buffer. The fade-out is
// half the default, since 12 ms would take over a quarter of the sound.
AudioBuffer Effects::Tick(int rate) {
    AudioBuffer b(rate, static_cast<std::size_t>(0.06 * rate), false);
    Partial(b, 0, 2400.0f, 2300.0f, 0.01f, 0.006f, 1.0f, 0.0004f);
    Partial(b, 0, 5100.0f, 5000.0f, 0.01f, 0.003f, 0.3f, 0.0004f);
    return Finish(std::move(b), 0.4f, 0.0005, 0.006);
}

AudioBuffer Effects::Rewarded(int rate) {
    AudioBuffer b(rate, static_cast<std::size_t>(2.6 * rate), false);
    Instrument brass = Instruments::Brass();
    brass.amp = Envelope(0.015f, 0.3f, 0.8f, 0.3f);
    brass.vibratoDelay = 0.15f;
    // Up the chord in triplets, then the chord held with a sparkle on top.
    AddNote(b, brass, 0.00, 0.11f, "C5", 0.8f, 0.4f, -0.1f, 1);
    AddNote(b, brass, 0.13, 0.11f, "E5", 0.8f, 0.4f, 0.0f, 2);
    AddNote(b, brass, 0.26, 0.11f, "G5", 0.85f, 0.4f, 0.1f, 3);
    for (const char* n : {"C5", "E5", "G5", "C6"}) AddNote(b, brass, 0.40, 0.85f, n, 0.9f, 0.3f, 0.0f, 4);
    Instrument bass = Instruments::RoundBass();
    bass.amp = Envelope(0.01f, 0.5f, 0.7f, 0.3f);
    AddNote(b, bass, 0.40, 0.85f, "C3", 0.8f, 0.4f, 0.0f, 5);
    const std::vector<float> chime = Drums::Render(Drums::Kind::Chime, rate, 0.8f, 7u, 1.0f);
    b.AddMono(static_cast<std::ptrdiff_t>(0.40 * rate), chime, 0.25f, 0.4f);
    // A tune of 1.26 raises this chime by a major third (2^(4/12)); it enters 0.15 s after the
    // first, on the opposite side.
    const std::vector<float> chime2 = Drums::Render(Drums::Kind::Chime, rate, 0.7f, 8u, 1.26f);
    b.AddMono(static_cast<std::ptrdiff_t>(0.55 * rate), chime2, 0.2f, -0.4f);
    const std::vector<float> crash = Drums::Render(Drums::Kind::Crash, rate, 0.5f, 9u, 1.0f);
    b.AddMono(static_cast<std::ptrdiff_t>(0.40 * rate), crash, 0.12f, 0.0f);
    AddRoom(b, 0.3f, 0.6f);
    return FinishForPhone(std::move(b), Effects::PhoneLoudness::reward, 0.002, 0.06, 0.7f);
}

AudioBuffer Effects::DashRun(int rate) {
    AudioBuffer b(rate, static_cast<std::size_t>(0.9 * rate), false);
    // The noise must not run longer than this: past it the sine turns negative, and pow with an
    // exponent of 1.5 would return NaN.
    const float len = 0.6f;
    // Air rushing past, rising, with a tone that climbs under it.
    NoiseBand(
        b, 0, len, [&](float t) { return 0.9f * std::pow(std::sin(std::numbers::pi_v<float> * t / len), 1.5f); },
        [&](Biquad& f, float t) {
            // Rises 3.2 octaves, from 350 Hz to about 3200 Hz.
            f.Set(Biquad::Shape::BandPass, static_cast<float>(rate), 350.0f * std::exp2(3.2f * t / len), 1.6f);
        },
        41u);
    const std::size_t n = static_cast<std::size_t>(len * rate);
    float p = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate;
        // Climbs half as many octaves as the noise, from 280 Hz to about 849 Hz.
        const float f = 280.0f * std::exp2(1.6f * t / len);
        const float env = 0.25f * std::sin(std::numbers::pi_v<float> * t / len);
        const float s = env * std::sin(kTwoPi * p);
        b.Add(static_cast<std::ptrdiff_t>(i), s, s);
        p += f / rate;
        p -= std::floor(p);
    }
    AddRoom(b, 0.2f, 0.4f);
    return FinishForPhone(std::move(b), Effects::PhoneLoudness::pickup, 0.004, 0.04);
}

AudioBuffer Effects::ObjectOut(int rate) {
    AudioBuffer b(rate, static_cast<std::size_t>(0.6 * rate), false);
    // A snap of wood, then the branch whooshing away and falling in pitch.
    Partial(b, 0, 620.0f, 560.0f, 0.01f, 0.02f, 0.35f, 0.001f);
    Partial(b, 0, 1450.0f, 1400.0f, 0.01f, 0.01f, 0.15f, 0.001f);
    const float len = 0.38f;
    // The half sine times the decay peaks at about 0.12 s, not in the middle at 0.19 s, so the
    // whoosh swells early and trails off.
    NoiseBand(
        b, 0.01, len,
        [&](float t) { return 0.8f * std::sin(std::numbers::pi_v<float> * t / len) * std::exp(-t / 0.2f); },
        [&](Biquad& f, float t) {
            // Falls two octaves, from 2400 Hz to 600 Hz.
            f.Set(Biquad::Shape::BandPass, static_cast<float>(rate), 2400.0f * std::exp2(-2.0f * t / len), 1.8f);
        },
        51u);
    // The whoosh ends at 0.39 s and no room is added, so the sound fits the 0.4 s that the effect
    // table in GameAudio.cpp gives it.
    return FinishForPhone(std::move(b), Effects::PhoneLoudness::blownAway, 0.0015, 0.03);
}

}  // namespace loglark_content
