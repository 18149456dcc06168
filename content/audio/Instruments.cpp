/*
 * Fills in the settings of each sound and returns them by value, so callers get their own copy and
 * the methods share no state. The work happens later, in Instrument::Render, where kind picks the
 * way the tone is made and with it which fields count; amp, gain and drive apply to every kind. A
 * field not set here keeps its default from Instrument, such as Subtractive for kind and 1 for
 * saw. Some sounds start from another (Flute, Guitar or WarmPad) and change a few fields, so an
 * edit to one of those three also reaches the sounds built on it, except where they set the field
 * again.
 */
#include "content/audio/Instruments.h"

namespace loglark_content {

using K = Instrument::Kind;

Instrument Instruments::Flute() {
    Instrument i;
    i.kind = K::Breath;
    i.amp = Envelope(0.05f, 0.2f, 0.85f, 0.12f);
    i.breath = 0.06f;
    i.harmonics = 0.25f;
    i.vibratoCents = 14.0f;
    i.vibratoRate = 5.2f;
    i.vibratoDelay = 0.25f;
    return i;
}

Instrument Instruments::Whistle() {
    Instrument i = Flute();
    i.harmonics = 0.08f;
    i.breath = 0.04f;
    i.vibratoCents = 10.0f;
    i.vibratoRate = 6.0f;
    return i;
}

Instrument Instruments::Shakuhachi() {
    Instrument i = Flute();
    i.amp = Envelope(0.09f, 0.3f, 0.8f, 0.25f);
    i.breath = 0.16f;
    i.harmonics = 0.35f;
    // The note starts 80 cents flat and closes in exponentially: after glideTime (0.18 s) about
    // 1.5 cents are left. Vibrato begins at 0.4 s and takes another 0.3 s to reach full depth, so
    // the two bends don't overlap audibly.
    i.glideSemitones = -0.8f;
    i.glideTime = 0.18f;
    i.vibratoCents = 22.0f;
    i.vibratoRate = 4.5f;
    i.vibratoDelay = 0.4f;
    return i;
}

Instrument Instruments::Guitar() {
    Instrument i;
    i.kind = K::Pluck;
    i.amp = Envelope(0.002f, 0.0f, 1.0f, 0.12f);
    // Brightness sets both the low-pass on the noise burst (300 + 9000 * 0.55 * 0.55, about 3020
    // Hz) and how much each pass through the string damps the highs.
    i.brightness = 0.55f;
    i.sustainTime = 2.2f;
    return i;
}

Instrument Instruments::Ukulele() {
    Instrument i = Guitar();
    i.brightness = 0.6f;
    i.sustainTime = 1.1f;
    // Only the release changes; the rest of the envelope stays Guitar's.
    i.amp.release = 0.08f;
    return i;
}

Instrument Instruments::Koto() {
    Instrument i = Guitar();
    i.brightness = 0.75f;
    i.sustainTime = 2.8f;
    i.glideSemitones = 0.3f;  // the slight press that bends a koto string
    i.glideTime = 0.12f;
    return i;
}

Instrument Instruments::Oud() {
    Instrument i = Guitar();
    i.brightness = 0.55f;
    i.sustainTime = 1.3f;
    // Render divides the tanh curve by its value at full scale, so drive thickens quieter samples
    // while a sample of 1 stays at 1.
    i.drive = 0.15f;
    return i;
}

Instrument Instruments::Harp() {
    Instrument i = Guitar();
    i.brightness = 0.35f;
    i.sustainTime = 3.5f;
    i.amp.release = 0.4f;
    return i;
}

Instrument Instruments::Marimba() {
    Instrument i;
    i.kind = K::Fm;
    i.amp = Envelope(0.001f, 0.45f, 0.0f, 0.08f);
    // A whole-number ratio keeps the overtones harmonic. With modIndexSustain at 0 the modulation
    // dies away within a few modDecay times, leaving a plain sine after the knock.
    i.modRatio = 4.0f;
    i.modIndex = 1.6f;
    i.modDecay = 0.03f;
    return i;
}

Instrument Instruments::Kalimba() {
    Instrument i;
    i.kind = K::Fm;
    i.amp = Envelope(0.001f, 0.9f, 0.0f, 0.1f);
    // A fractional ratio puts the overtones off the harmonic series, which gives the metallic
    // attack; the second modulator, at the note's own pitch, outlasts it.
    i.modRatio = 5.6f;
    i.modIndex = 1.2f;
    i.modDecay = 0.02f;
    i.mod2Ratio = 1.0f;
    i.mod2Index = 0.3f;
    i.mod2Decay = 0.2f;
    return i;
}

Instrument Instruments::Bell() {
    Instrument i;
    i.kind = K::Fm;
    i.amp = Envelope(0.002f, 2.4f, 0.0f, 0.6f);
    i.modRatio = 3.5f;
    i.modIndex = 2.2f;
    // Keeps a depth of 0.33 (2.2 * 0.15) for the whole note, so the ring never thins to a pure
    // sine.
    i.modIndexSustain = 0.15f;
    i.modDecay = 0.6f;
    return i;
}

Instrument Instruments::MusicBox() {
    Instrument i;
    i.kind = K::Fm;
    i.amp = Envelope(0.001f, 1.2f, 0.0f, 0.3f);
    i.modRatio = 7.0f;
    i.modIndex = 1.0f;
    i.modDecay = 0.05f;
    i.mod2Ratio = 2.0f;
    i.mod2Index = 0.4f;
    i.mod2Decay = 0.4f;
    return i;
}

Instrument Instruments::Glass() {
    Instrument i;
    i.kind = K::Fm;
    i.amp = Envelope(0.01f, 1.6f, 0.2f, 0.8f);
    i.modRatio = 2.76f;
    i.modIndex = 1.4f;
    i.modIndexSustain = 0.3f;
    i.modDecay = 0.5f;
    i.vibratoCents = 5.0f;
    i.vibratoRate = 3.0f;
    return i;
}

Instrument Instruments::ElectricPiano() {
    Instrument i;
    i.kind = K::Fm;
    i.amp = Envelope(0.002f, 1.5f, 0.25f, 0.25f);
    i.modRatio = 1.0f;
    i.modIndex = 1.8f;
    i.modIndexSustain = 0.2f;
    i.modDecay = 0.4f;
    i.mod2Ratio = 14.0f;  // the tine's ping
    i.mod2Index = 0.6f;
    i.mod2Decay = 0.03f;
    return i;
}

Instrument Instruments::WarmPad() {
    Instrument i;
    i.amp = Envelope(0.6f, 1.0f, 0.85f, 1.2f);
    i.saw = 0.6f;
    i.triangle = 0.6f;
    // Three voices at -12, 0 and +12 cents; the renderer scales them by 1/sqrt(3), so adding
    // voices doesn't raise the level in proportion.
    i.unison = 3;
    i.detuneCents = 12.0f;
    i.cutoff = 2200.0f;
    i.resonance = 0.6f;
    return i;
}

Instrument Instruments::StringPad() {
    Instrument i;
    i.amp = Envelope(0.35f, 0.5f, 0.9f, 0.8f);
    i.saw = 1.0f;
    i.unison = 4;
    i.detuneCents = 9.0f;
    i.cutoff = 2600.0f;
    i.resonance = 0.5f;
    i.vibratoCents = 6.0f;
    i.vibratoRate = 5.0f;
    i.vibratoDelay = 0.3f;
    return i;
}

Instrument Instruments::Choir() {
    Instrument i;
    i.amp = Envelope(0.5f, 0.6f, 0.9f, 1.0f);
    i.square = 0.5f;
    i.pulseWidth = 0.3f;
    i.triangle = 0.7f;
    i.unison = 3;
    i.detuneCents = 14.0f;
    i.cutoff = 1400.0f;
    i.resonance = 1.4f;  // a vowel-like hump
    i.vibratoCents = 8.0f;
    i.vibratoRate = 4.6f;
    return i;
}

Instrument Instruments::DarkPad() {
    Instrument i = WarmPad();
    i.cutoff = 1000.0f;
    i.detuneCents = 18.0f;
    i.amp = Envelope(1.0f, 1.0f, 0.9f, 1.5f);
    return i;
}

Instrument Instruments::RoundBass() {
    Instrument i;
    i.amp = Envelope(0.006f, 0.4f, 0.7f, 0.08f);
    i.sine = 1.0f;
    i.triangle = 0.4f;
    i.cutoff = 900.0f;
    return i;
}

Instrument Instruments::PluckBass() {
    Instrument i;
    i.amp = Envelope(0.003f, 0.35f, 0.3f, 0.07f);
    i.saw = 0.7f;
    i.sine = 0.6f;
    i.cutoff = 300.0f;
    // Velocity scales the sweep: at 1 the cutoff starts near 1700 Hz (300 * 2^2.5), at 0.5 near
    // 710 Hz, so softer notes are duller as well as quieter.
    i.filterEnvOctaves = 2.5f;
    i.filterDecay = 0.12f;
    return i;
}

Instrument Instruments::SawBass() {
    Instrument i;
    i.amp = Envelope(0.004f, 0.3f, 0.8f, 0.06f);
    i.saw = 1.0f;
    i.square = 0.4f;
    i.unison = 2;
    // Two voices sit at -7 and +7 cents, with none on the exact pitch.
    i.detuneCents = 7.0f;
    i.cutoff = 500.0f;
    i.filterEnvOctaves = 2.0f;
    i.filterDecay = 0.18f;
    i.drive = 0.4f;
    return i;
}

Instrument Instruments::Brass() {
    Instrument i;
    i.amp = Envelope(0.04f, 0.3f, 0.8f, 0.15f);
    i.saw = 1.0f;
    i.unison = 2;
    i.detuneCents = 6.0f;
    i.cutoff = 900.0f;
    i.filterEnvOctaves = 2.2f;
    i.filterDecay = 0.25f;
    // The cutoff follows the square root of the pitch, measured from 261.6 Hz: an octave above
    // that, 900 Hz becomes about 1270 Hz before the envelope raises it.
    i.keyTrack = 0.5f;
    i.vibratoCents = 8.0f;
    i.vibratoRate = 5.5f;
    i.vibratoDelay = 0.3f;
    return i;
}

Instrument Instruments::SquareLead() {
    Instrument i;
    i.amp = Envelope(0.01f, 0.2f, 0.7f, 0.1f);
    i.square = 1.0f;
    i.pulseWidth = 0.35f;
    i.cutoff = 3200.0f;
    i.keyTrack = 0.5f;
    i.vibratoCents = 12.0f;
    i.vibratoRate = 5.5f;
    i.vibratoDelay = 0.2f;
    return i;
}

Instrument Instruments::SynthLead() {
    Instrument i;
    i.amp = Envelope(0.01f, 0.3f, 0.75f, 0.2f);
    i.saw = 1.0f;
    i.square = 0.3f;
    i.unison = 3;
    i.detuneCents = 10.0f;
    i.cutoff = 2200.0f;
    i.filterEnvOctaves = 1.5f;
    i.filterDecay = 0.3f;
    i.keyTrack = 0.6f;
    i.vibratoCents = 10.0f;
    i.vibratoDelay = 0.3f;
    i.glideSemitones = -0.5f;
    i.glideTime = 0.04f;
    return i;
}

Instrument Instruments::Clarinet() {
    Instrument i;
    i.amp = Envelope(0.04f, 0.2f, 0.85f, 0.12f);
    i.square = 1.0f;
    // Mixed in before the low-pass, so the filter softens the noise along with the tone.
    i.noise = 0.02f;
    i.cutoff = 1400.0f;
    i.keyTrack = 0.7f;
    i.vibratoCents = 7.0f;
    i.vibratoRate = 4.8f;
    i.vibratoDelay = 0.35f;
    return i;
}

Instrument Instruments::Drone() {
    Instrument i;
    i.amp = Envelope(1.2f, 1.0f, 0.95f, 1.5f);
    i.saw = 0.5f;
    i.sine = 1.0f;
    i.unison = 3;
    // A small spread makes the voices beat slowly against each other: 5 cents at 110 Hz is about
    // 0.3 Hz.
    i.detuneCents = 5.0f;
    i.cutoff = 800.0f;
    return i;
}

Instrument Instruments::Arp() {
    Instrument i;
    i.amp = Envelope(0.002f, 0.25f, 0.15f, 0.1f);
    i.saw = 0.6f;
    i.square = 0.5f;
    i.pulseWidth = 0.25f;
    i.unison = 2;
    i.detuneCents = 8.0f;
    i.cutoff = 900.0f;
    // At full velocity the cutoff opens eightfold, from 900 to 7200 Hz at 261.6 Hz, and has
    // dropped to about 1900 Hz after 0.12 s.
    i.filterEnvOctaves = 3.0f;
    i.filterDecay = 0.12f;
    i.keyTrack = 0.4f;
    return i;
}

}  // namespace loglark_content
