/*
 * Collects notes and drum hits on a beat grid, then mixes them into one loop. Line, Pad and Arp
 * all end in Note, and Pattern ends in Hit; those two draw from one random sequence, so the order
 * of calls decides the variations. Render changes nothing in the song: it places each sound in a
 * dry buffer and in the effect sends, runs echo before reverb, filters the sum and sets its level.
 * Settings such as humanTime and reverb are read at Render, but swing is read when a pattern is
 * written.
 */
#include "content/audio/Song.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "content/audio/Biquad.h"
#include "content/audio/Score.h"

namespace loglark_content {

Song::Song(std::string name, float bpm, int bars, int beatsPerBar)
    : mName(std::move(name)), mBpm(bpm), mBars(bars), mBeatsPerBar(beatsPerBar), mNoise(0x51f15eedu) {
    // Mixing the name into the seed gives songs with different names their own variations,
    // repeatable from run to run.
    for (char c : mName) mNoise = mNoise * 31u + static_cast<unsigned char>(c);
    // Xorshift never leaves zero, which would make every jitter the same.
    if (mNoise == 0) mNoise = 1;
    // Written as a negated range so that a NaN tempo fails as well. The message uses mName because
    // name has been moved from.
    if (!(bpm > 20.0f && bpm < 400.0f) || bars < 1 || beatsPerBar < 1)
        throw std::invalid_argument("song \"" + mName + "\": bad tempo or length");
}

int Song::AddTrack(const Instrument& instrument, float gain, float pan, float reverbSend, float echoSend) {
    mTracks.push_back({instrument, gain, pan, reverbSend, echoSend});
    return static_cast<int>(mTracks.size()) - 1;
}

void Song::Note(int track, float beat, float beats_, int midi, float velocity) {
    if (track < 0 || track >= static_cast<int>(mTracks.size()))
        throw std::invalid_argument("song \"" + mName + "\": no track " + std::to_string(track));
    const float tj = NextJitter();
    const float vj = NextJitter();
    // The generator's state after both draws doubles as the sound's own seed. Inserting a note
    // therefore changes the jitter and seed of everything written after it.
    mNotes.push_back({track, beat, beats_, midi, velocity, tj, vj, mNoise});
}

float Song::NextJitter() {
    // xorshift, as NoiseSource: the song's own sequence, the same every time it is written.
    mNoise ^= mNoise << 13;
    mNoise ^= mNoise >> 17;
    mNoise ^= mNoise << 5;
    return static_cast<float>(static_cast<double>(mNoise) / 2147483647.5 - 1.0);
}

Song Song::Repeated(int times) const {
    Song out(*this);
    out.mBars = mBars * times;
    out.mNotes.clear();
    out.mHits.clear();
    for (int k = 0; k < times; ++k) {
        const float shift = beats() * static_cast<float>(k);
        // Copied by value, jitter and seed included, instead of calling Note again, which would
        // draw new variations for each copy.
        for (NoteEvent n : mNotes) {
            n.beat += shift;
            out.mNotes.push_back(n);
        }
        for (HitEvent h : mHits) {
            h.beat += shift;
            out.mHits.push_back(h);
        }
    }
    return out;
}

float Song::Line(int track, float beat, std::string_view notes, float velocity, int transpose) {
    const auto events = Score::Parse(notes);
    for (const Score::Event& e : events)
        for (int m : e.midi) Note(track, beat + e.beat, e.beats, m + transpose, velocity);
    // Trailing rests count, so the result can be passed as the start of a following line.
    return beat + Score::Length(events);
}

void Song::Pad(int track, float beat, float beats_, std::string_view chord, int octave, float velocity) {
    for (int m : Score::Chord(chord, octave)) Note(track, beat, beats_, m, velocity);
}

void Song::Arp(int track, float beat, float beats_, std::string_view chord, int octave, float step,
               std::string_view order, float velocity, float noteBeats) {
    const std::vector<int> notes = Score::Chord(chord, octave);
    if (order.empty() || step <= 0.0f) return;
    std::size_t k = 0;
    // The small margin keeps rounding in b from adding a step at the very end: 4 beats at 0.5 must
    // give 8 steps, not 9. A '.' still uses up its step.
    for (float b = 0.0f; b < beats_ - 1e-4f; b += step, ++k) {
        const char c = order[k % order.size()];
        if (c == '.') continue;
        const int idx = c - '0';
        const int size = static_cast<int>(notes.size());
        // Digits past the chord's size climb an octave: over C in octave 4 (60, 64, 67), '3' gives
        // 60 + 12 = 72 and '4' gives 76. On a four-note chord '3' is the fourth tone itself.
        const int midi = notes[static_cast<std::size_t>(idx % size)] + 12 * (idx / size);
        Note(track, beat + b, noteBeats > 0.0f ? noteBeats : step, midi, velocity);
    }
}

std::vector<std::string> Song::Chords(std::string_view progression) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < progression.size()) {
        while (i < progression.size() && progression[i] == ' ') ++i;
        std::size_t j = i;
        while (j < progression.size() && progression[j] != ' ') ++j;
        // Only spaces separate names here; a '|' would become a chord name of its own, unlike in
        // Score::Parse.
        if (j > i) out.emplace_back(progression.substr(i, j - i));
        i = j;
    }
    return out;
}

void Song::Hit(Drums::Kind kind, float beat, float velocity, float gain, float pan, float reverbSend, float tune) {
    const float tj = NextJitter();
    const float vj = NextJitter();
    mHits.push_back({kind, beat, velocity, gain, pan, reverbSend, tune, tj, vj, mNoise});
}

void Song::Pattern(Drums::Kind kind, int firstBar, int bars_, std::string_view steps, float gain, float pan,
                   float reverbSend, float tune) {
    if (steps.empty()) return;
    // The string's length sets the grid: in a four-beat bar 16 characters make steps of 0.25 beat
    // and 8 characters steps of 0.5.
    const float step = static_cast<float>(mBeatsPerBar) / static_cast<float>(steps.size());
    for (int bar = firstBar; bar < firstBar + bars_; ++bar) {
        for (std::size_t k = 0; k < steps.size(); ++k) {
            float v = 0.0f;
            switch (steps[k]) {
            case 'X': v = 1.0f; break;
            case 'x': v = 0.8f; break;
            case 'o': v = 0.55f; break;
            case 'g': v = 0.3f; break;
            default: break;
            }
            if (v == 0.0f) continue;
            float beat = static_cast<float>(bar * mBeatsPerBar) + step * static_cast<float>(k);
            // Only odd steps move: with swing 0.12 and a step of 0.25, step 15 goes from beat 3.75
            // to 3.78.
            if (k % 2 == 1) beat += swing * step;
            Hit(kind, beat, v, gain, pan, reverbSend, tune);
        }
    }
}

double Song::SecondsAt(float beat) const { return beat * 60.0 / mBpm; }

// A whole number of frames per bar, so that any number of bars lines up exactly.
double Song::BarFrames(int rate) const { return std::round(mBeatsPerBar * 60.0 / mBpm * rate); }

std::size_t Song::LoopFrames(int rate) const {
    return static_cast<std::size_t>(BarFrames(rate)) * static_cast<std::size_t>(mBars);
}

AudioBuffer Song::Render(int rate, const std::atomic<bool>* stop) const {
    auto check = [&] {
        if (stop && stop->load(std::memory_order_relaxed))
            throw std::runtime_error("song \"" + mName + "\": making it was stopped");
    };
    const double barFrames = BarFrames(rate);
    const std::size_t frames = LoopFrames(rate);
    // Taken from the rounded bar, not from the tempo, so that beats stay in line with the loop's
    // length. At 116 bpm and 48 kHz a bar is 99310.34 frames, rounded to 99310.
    const double beatFrames = barFrames / mBeatsPerBar;
    AudioBuffer dry(rate, frames, true);
    AudioBuffer reverbSend(rate, frames, true);
    AudioBuffer echoSend(rate, frames, true);
    auto place = [&](float beat, float jitter) {
        // Signed, since a note on beat 0 with a negative jitter starts before the loop does. The
        // default 4 ms moves a start by up to 192 frames at 48 kHz.
        return static_cast<std::ptrdiff_t>(std::llround(beat * beatFrames + humanTime * jitter * rate));
    };
    for (const NoteEvent& n : mNotes) {
        check();
        const Track& tr = mTracks[static_cast<std::size_t>(n.track)];
        // An accent at velocity 1 with full positive jitter would reach 1.06, hence the clamp.
        const float vel = std::clamp(n.velocity * (1.0f + humanVelocity * n.velocityJitter), 0.0f, 1.0f);
        // Held a little short of the written length, so repeated notes breathe.
        const float held = static_cast<float>(SecondsAt(n.beats)) * 0.92f;
        const std::vector<float> sound =
            tr.instrument.Render(Instrument::Frequency(static_cast<float>(n.midi)), held, vel, rate, n.seed);
        const std::ptrdiff_t at = place(n.beat, n.timeJitter);
        dry.AddMono(at, sound, tr.gain, tr.pan);
        if (tr.reverb > 0.0f) reverbSend.AddMono(at, sound, tr.gain * tr.reverb, tr.pan);
        if (tr.echo > 0.0f) echoSend.AddMono(at, sound, tr.gain * tr.echo, tr.pan);
    }
    for (const HitEvent& h : mHits) {
        check();
        const float vel = std::clamp(h.velocity * (1.0f + humanVelocity * h.velocityJitter), 0.0f, 1.0f);
        const std::vector<float> sound = Drums::Render(h.kind, rate, vel, h.seed, h.tune);
        const std::ptrdiff_t at = place(h.beat, h.timeJitter);
        dry.AddMono(at, sound, h.gain, h.pan);
        if (h.reverb > 0.0f) reverbSend.AddMono(at, sound, h.gain * h.reverb, h.pan);
    }
    EchoDelay e = echo;
    // Overwrites whatever echo.seconds held, in a copy because Render is const. At 100 bpm, 0.75
    // beat is 0.45 s.
    e.seconds = static_cast<float>(SecondsAt(echoBeats));
    check();
    AudioBuffer echoed = e.Apply(echoSend);
    // Echoes get a little room too.
    reverbSend.Mix(echoed, 0.5f);
    dry.Mix(reverb.Apply(reverbSend), 1.0f);
    dry.Mix(echoed, 1.0f);

    // Take out rumble below hearing and lift the presence a little, so the tune carries on small
    // speakers (the filters run over the loop twice, like the effects).
    const float fr = static_cast<float>(rate);
    Biquad hpL(Biquad::Shape::HighPass, fr, 35.0f, 0.7f), hpR(Biquad::Shape::HighPass, fr, 35.0f, 0.7f);
    Biquad prL(Biquad::Shape::Peak, fr, 4000.0f, 0.7f, 3.0f), prR(Biquad::Shape::Peak, fr, 4000.0f, 0.7f, 3.0f);
    // The first pass only settles the filters on the loop's end and must not write, or the second
    // would filter the sound twice.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < frames; ++i) {
            const float l = prL.Process(hpL.Process(dry.left()[i]));
            const float r = prR.Process(hpR.Process(dry.right()[i]));
            if (pass == 1) {
                dry.left()[i] = l;
                dry.right()[i] = r;
            }
        }
    }
    // Round off the few highest peaks, then bring every tune to the same loudness.
    dry.Normalize(1.0f);
    dry.SoftLimit(0.7f);
    const float rms = dry.Rms();
    // The smaller factor wins: an RMS of 0.1 with a peak of 0.95 scales by 0.85 / 0.95 = 0.89, so
    // a peaky tune ends up below `loudness`. A silent loop skips the divisions.
    if (rms > 0.0f) dry.Scale(std::min(loudness / rms, kMaxPeak / dry.Peak()));
    return dry;
}

}  // namespace loglark_content
