#pragma once
// Instrument: how one note sounds. Four ways of making the tone:
//   Subtractive — a mix of waveforms (with detuned unison) through a low-pass filter whose
//                 cutoff follows its own decay: pads, strings, basses, brass, leads;
//   Fm          — a sine carrier bent by one or two sine modulators whose depth decays:
//                 bells, marimbas, electric pianos, glassy tones;
//   Pluck       — a plucked string (a delay line fed with a noise burst): guitars, koto,
//                 harp, oud;
//   Breath      — a near-sine with a little breath noise around it: flutes, whistles.
// Every note is shaped by the amplitude envelope, with optional vibrato and a pitch glide into
// the note.

#include <cstdint>
#include <vector>

#include "content/audio/Envelope.h"

namespace loglark_content {

class Instrument {
public:
    enum class Kind { Subtractive, Fm, Pluck, Breath };

    Kind kind = Kind::Subtractive;
    Envelope amp;
    float gain = 1.0f;

    // Subtractive.
    float sine = 0.0f, triangle = 0.0f, saw = 1.0f, square = 0.0f, noise = 0.0f;
    float pulseWidth = 0.5f;
    int unison = 1;            // voices per note
    float detuneCents = 0.0f;  // spread of the unison voices
    float cutoff = 18000.0f;   // Hz; at or above 16 kHz the filter is left out
    float resonance = 0.7f;
    float filterEnvOctaves = 0.0f;  // cutoff raised by this many octaves at the note's start,
    float filterDecay = 0.2f;       // falling back over this many seconds
    float keyTrack = 0.0f;          // 1: the cutoff moves with the note's pitch

    // Fm.
    float carrierRatio = 1.0f;
    float modRatio = 1.0f;
    float modIndex = 0.0f;         // at the note's start
    float modIndexSustain = 0.0f;  // fraction of it that stays
    float modDecay = 0.3f;
    float mod2Ratio = 0.0f;  // 0: no second modulator
    float mod2Index = 0.0f;
    float mod2Decay = 0.05f;

    // Pluck.
    float brightness = 0.5f;   // 0 dull .. 1 bright
    float sustainTime = 1.5f;  // seconds for the string to fall 60 dB

    // Breath.
    float breath = 0.1f;     // noise around the tone
    float harmonics = 0.2f;  // second and third harmonics

    // Pitch.
    float vibratoCents = 0.0f;
    float vibratoRate = 5.0f;
    float vibratoDelay = 0.2f;
    float glideSemitones = 0.0f;  // starts this far off and slides onto the note
    float glideTime = 0.05f;

    // Saturation: 0 clean .. 1 warm.
    float drive = 0.0f;

    // The note as mono samples: held for `held` seconds, then released.
    std::vector<float> Render(float frequency, float held, float velocity, int rate, std::uint32_t seed) const;

    // Frequency of a MIDI note number (69 is A4 at 440 Hz).
    static float Frequency(float midi);
};

}  // namespace loglark_content
