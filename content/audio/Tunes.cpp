#include "content/audio/Tunes.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "content/audio/Instruments.h"
#include "content/audio/Score.h"

namespace loglark_content {

namespace {

using D = Drums::Kind;

// Chord tones by step: "0" the root, "1" the next chord tone, ..., a '+' or '-' moves an
// octave; ":n" sets the length in beats (kept until changed).
void Walk(Song& s, int track, float beat, const std::string& chord, int octave, std::string_view steps,
          float velocity) {
    // For C in octave 2 these are 36, 40 and 43. `beat` is a local copy moved along by the steps,
    // and the caller works out where the next bar starts.
    const std::vector<int> tones = Score::Chord(chord, octave);
    // Starts again at one beat for each call, so a length never carries over from the bar before.
    float len = 1.0f;
    std::size_t i = 0;
    while (i < steps.size()) {
        while (i < steps.size() && steps[i] == ' ') ++i;
        if (i >= steps.size()) break;
        std::size_t j = i;
        while (j < steps.size() && steps[j] != ' ') ++j;
        const std::string_view tok = steps.substr(i, j - i);
        i = j;
        std::string_view head = tok;
        if (const auto c = tok.find(':'); c != std::string_view::npos) {
            // Kept for the tokens that follow. Text that is not a number throws from std::stof
            // here, or from std::stoi below for the step, without naming the tune.
            len = std::stof(std::string(tok.substr(c + 1)));
            head = tok.substr(0, c);
        }
        if (head == "r") {
            beat += len;
            continue;
        }
        int shift = 0;
        // Signs are taken off the end one at a time and add up, so "0++" is two octaves up. They
        // come before the ':' in a token, as in "0+:0.5".
        while (!head.empty() && (head.back() == '+' || head.back() == '-')) {
            shift += head.back() == '+' ? 12 : -12;
            head.remove_suffix(1);
        }
        const int idx = std::stoi(std::string(head));
        const int size = static_cast<int>(tones.size());
        // A step beyond the chord goes on into the next octave, so what "3" means depends on the
        // chord: over C it is the root again at 48, over C7 the seventh at 46.
        s.Note(track, beat, len, tones[static_cast<std::size_t>(idx % size)] + 12 * (idx / size) + shift, velocity);
        beat += len;
    }
}

// A strum: the chord's notes a moment apart, low to high (or high to low going up).
void Strum(Song& s, int track, float beat, float beats, const std::string& chord, int octave, float velocity,
           bool up = false, float spread = 0.03f) {
    // Chord returns its tones low to high, so reversing them is all an upward strum needs.
    std::vector<int> tones = Score::Chord(chord, octave);
    if (up) std::reverse(tones.begin(), tones.end());
    // The spread is in beats, so it tightens as the tempo rises: at 108 bpm 0.03 beat is about 17
    // ms, and the last tone of a triad starts 0.06 beat late. Each tone keeps its full length, so
    // the chord also ends in a spread.
    for (std::size_t k = 0; k < tones.size(); ++k)
        s.Note(track, beat + spread * static_cast<float>(k), beats, tones[k], velocity * (up ? 0.8f : 1.0f));
}

// Each bar's chord of a progression.
std::vector<std::string> Bars(std::string_view progression) { return Song::Chords(progression); }

}  // namespace

namespace {

constexpr float Beat(int bar) { return static_cast<float>(bar) * 4.0f; }

// A phrase of a tune that fills exactly `bars` bars from `bar` (counted from 0): a line that
// comes out longer or shorter is a slip of the pen, not a variation.
void Phrase(Song& s, int track, int bar, int bars, std::string_view notes, float velocity = 0.8f, int transpose = 0) {
    const float end = s.Line(track, Beat(bar), notes, velocity, transpose);
    if (std::abs(end - Beat(bar + bars)) > 1e-3f)
        throw std::logic_error("tune \"" + s.name() + "\": the phrase at bar " + std::to_string(bar + 1) + " lasts " +
                               std::to_string(end - Beat(bar)) + " beats, not " + std::to_string(4 * bars));
}

// `play(bar, chord)` for each bar of a progression laid from bar `first`.
template <class Play>
void EachBar(int first, std::string_view progression, Play play) {
    const auto chords = Bars(progression);
    for (std::size_t k = 0; k < chords.size(); ++k) play(first + static_cast<int>(k), chords[k]);
}

}  // namespace

Song Tunes::Concept(int concept_) {
    switch (concept_) {
        case 1: return WhisperingWoods();
        case 2: return MoaiIsland();
        case 3: return GoldenDunes();
        case 4: return BambooValley();
        case 5: return FrozenFjord();
        case 6: return EmberVolcano();
        case 7: return MistyMarsh();
        case 8: return CloudTemple();
        case 9: return CrystalCaverns();
        case 10: return StarfallRuins();
        default: throw std::out_of_range("no tune for map concept " + std::to_string(concept_));
    }
}

// Bright and catchy: a square lead over marimba, bass and a steady beat. Intro, the tune (A) and
// its high answer (B), a break on held chords, a syncopated bridge (C) on a half-time beat, the
// tune again with the marimba doubling it (A'), the answer once more with a turn into the intro.
Song Tunes::Title() {
    constexpr int kIntro = 0, kA = 4, kB = 12, kBreak = 20, kC = 24, kA2 = 32, kB2 = 40, kBars = 48;
    Song s("title", 116, kBars);
    s.echoBeats = 0.75f;
    const int lead = s.AddTrack(Instruments::SquareLead(), 0.34f, 0.0f, 0.15f, 0.22f);
    const int marimba = s.AddTrack(Instruments::Marimba(), 0.4f, -0.35f, 0.2f);
    const int bass = s.AddTrack(Instruments::PluckBass(), 0.41f, 0.0f, 0.02f);
    const int pad = s.AddTrack(Instruments::WarmPad(), 0.16f, 0.25f, 0.35f);
    const std::string tuneA =
        "E5:1 G5:0.5 E5:0.5 D5:1 C5:1 | D5:1.5 B4:0.5 G4:2 | A4:0.5 C5:0.5 E5:1 D5:0.5 C5:0.5 A4:1 | C5:3 r:1 |"
        "E5:1 G5:0.5 E5:0.5 A5:1 G5:1 | D5:1 E5:0.5 D5:0.5 B4:2 | A4:0.5 C5:0.5 F5:1 E5:1 C5:1 | D5:3 r:1";
    const std::string tuneB =
        "C6:1 B5:0.5 A5:0.5 E5:2 | F5:1 E5:0.5 D5:0.5 C5:2 | E5:0.5 G5:0.5 C6:1 B5:1 G5:1 | A5:1 G5:1 D5:2 |"
        "C6:1 B5:0.5 A5:0.5 E5:1 A5:1 | G5:1 F5:0.5 E5:0.5 D5:1 C5:1 | D5:1 F5:1 A5:1 G5:1 | G5:2 B4:1 D5:1";
    const char* chordsA = "C G Am F C G F G";
    const char* chordsB = "Am F C G Am F Dm G";
    // The bed under a stretch of bars: bass, marimba arpeggios (left out where the marimba
    // plays the tune) and the pad.
    auto bed = [&](int first, const char* progression, bool arps, float bassVelocity) {
        EachBar(first, progression, [&](int bar, const std::string& c) {
            Walk(s, bass, Beat(bar), c, 2, "0:1 0+:0.5 0:0.5 2:1 0+:0.5 1:0.5", bassVelocity);
            if (arps) s.Arp(marimba, Beat(bar), 4, c, 4, 0.5f, "0.12.21.", 0.55f);
            s.Pad(pad, Beat(bar), 4, c, 3, 0.5f);
        });
    };
    // Intro: the marimba and the pad, the bass coming in on its second half.
    EachBar(kIntro, "C G Am F", [&](int bar, const std::string& c) {
        s.Arp(marimba, Beat(bar), 4, c, 4, 0.5f, "0.12.21.", 0.5f);
        s.Pad(pad, Beat(bar), 4, c, 3, 0.45f);
        if (bar >= kIntro + 2) Walk(s, bass, Beat(bar), c, 2, "0:2 0:1 2:1", 0.65f);
    });
    Phrase(s, lead, kIntro + 3, 1, "r:3 G4:0.5 B4:0.5", 0.6f);
    bed(kA, chordsA, true, 0.8f);
    Phrase(s, lead, kA, 8, tuneA);
    bed(kB, chordsB, true, 0.8f);
    Phrase(s, lead, kB, 8, tuneB);
    // Break: held chords, a slow arpeggio and the lead's long notes.
    EachBar(kBreak, "F G Em Am", [&](int bar, const std::string& c) {
        s.Pad(pad, Beat(bar), 4, c, 3, 0.55f);
        s.Arp(marimba, Beat(bar), 4, c, 4, 1.0f, "0121", 0.45f);
        Walk(s, bass, Beat(bar), c, 2, "0:4", 0.6f);
    });
    Phrase(s, lead, kBreak, 4, "A5:2 G5:2 | G5:2 F5:1 D5:1 | E5:2 D5:1 B4:1 | C5:3 r:1", 0.65f);
    // Bridge.
    bed(kC, "Dm G Em Am F Dm G G", true, 0.75f);
    Phrase(s, lead, kC, 8,
           "F5:0.5 A5:1 F5:0.5 D5:1 E5:1 | F5:0.5 E5:0.5 D5:1 B4:2 | G5:0.5 B5:1 G5:0.5 E5:1 F#5:1 |"
           "G5:0.5 F#5:0.5 E5:1 C5:2 | A5:1 C6:0.5 A5:0.5 F5:1 A5:1 | G5:1 F5:0.5 E5:0.5 D5:2 |"
           "B4:0.5 D5:0.5 G5:1 F5:0.5 E5:0.5 D5:1 | D5:3 r:1");
    // The tune again, the marimba on it an octave down, and a new turn at each half's end.
    bed(kA2, chordsA, false, 0.85f);
    Phrase(
        s, lead, kA2, 8,
        "E5:1 G5:0.5 E5:0.5 D5:1 C5:1 | D5:1.5 B4:0.5 G4:2 | A4:0.5 C5:0.5 E5:1 D5:0.5 C5:0.5 A4:1 | C5:2 E5:1 G5:1 |"
        "E5:1 G5:0.5 E5:0.5 A5:1 G5:1 | D5:1 E5:0.5 D5:0.5 B4:2 | A4:0.5 C5:0.5 F5:1 E5:1 C5:1 | D5:1 E5:1 F5:1 G5:1");
    Phrase(
        s, marimba, kA2, 8,
        "E5:1 G5:0.5 E5:0.5 D5:1 C5:1 | D5:1.5 B4:0.5 G4:2 | A4:0.5 C5:0.5 E5:1 D5:0.5 C5:0.5 A4:1 | C5:2 E5:1 G5:1 |"
        "E5:1 G5:0.5 E5:0.5 A5:1 G5:1 | D5:1 E5:0.5 D5:0.5 B4:2 | A4:0.5 C5:0.5 F5:1 E5:1 C5:1 | D5:1 E5:1 F5:1 G5:1",
        0.6f, -12);
    bed(kB2, chordsB, true, 0.85f);
    Phrase(s, lead, kB2, 8, tuneB);

    // Drums by section.
    s.Pattern(D::Kick, kIntro, 4, "x...............", 0.5f);
    s.Pattern(D::Shaker, kIntro, 4, "..o...o...o...o.", 0.18f, -0.3f);
    for (int from : {kA, kB, kA2, kB2}) {
        s.Pattern(D::Kick, from, 8, "x.......x.o.....", 0.56f);
        s.Pattern(D::Snare, from, 8, "....x.......x...", 0.38f, 0.0f, 0.15f);
        s.Pattern(D::HatClosed, from, 8, "x.o.x.o.x.o.x.oo", 0.25f, 0.3f);
        s.Pattern(D::Shaker, from, 8, "..o...o...o...o.", 0.20f, -0.3f);
        s.Hit(D::Crash, Beat(from), 0.6f, 0.18f, from % 8 ? -0.2f : 0.2f, 0.3f);
    }
    s.Pattern(D::Kick, kA2, 8, "..........x.....", 0.4f);  // the tune again, pushed along
    s.Pattern(D::Shaker, kBreak, 4, "x.o.x.o.x.o.x.o.", 0.16f, -0.3f);
    s.Pattern(D::Kick, kC, 8, "x.........x.....", 0.52f);
    s.Pattern(D::Snare, kC, 8, "........x.......", 0.4f, 0.0f, 0.2f);
    s.Pattern(D::HatClosed, kC, 8, "x.x.x.x.x.x.x.x.", 0.2f, 0.3f);
    s.Hit(D::Crash, Beat(kC), 0.5f, 0.16f, 0.2f, 0.3f);
    // Fills into the tune's returns.
    for (int bar : {kA - 1, kC - 1, kA2 - 1, kBars - 1})
        s.Pattern(D::Snare, bar, 1, "............xoxx", 0.3f, 0.1f, 0.15f);
    s.gain = 0.602f;
    return s;
}

// Coffee-shop bossa: electric-piano comping, a walking bass, rim clave and a marimba tune. The
// piano alone, the tune twice (the second time with a new ending), a bridge that climbs to Eb,
// a break on the rhythm section and the tune with its high ending.
Song Tunes::Shop() {
    constexpr int kIntro = 0, kA = 4, kA2 = 12, kB = 20, kBreak = 28, kA3 = 32, kBars = 40;
    Song s("shop", 104, kBars);
    const int ep = s.AddTrack(Instruments::ElectricPiano(), 0.3f, -0.2f, 0.25f);
    const int melody = s.AddTrack(Instruments::Marimba(), 0.5f, 0.25f, 0.25f, 0.12f);
    const int bass = s.AddTrack(Instruments::RoundBass(), 0.34f, 0.0f, 0.03f);
    const std::string opening =
        "D5:1 F5:0.5 A5:1 G5:0.5 F5:1 | D5:2 Bb4:1 D5:1 | Eb5:1 G5:0.5 Bb5:1 A5:0.5 G5:1 | F5:2 Eb5:1 C5:1 |";
    const char* chordsA = "Bbmaj7 Gm7 Cm7 F7 Dm7 G7 Cm7 F7";
    auto comp = [&](int first, const char* progression, const char* walk, bool piano) {
        EachBar(first, progression, [&](int bar, const std::string& c) {
            if (piano)
                for (float at : {0.0f, 1.5f, 2.5f}) s.Pad(ep, Beat(bar) + at, 0.7f, c, 3, 0.5f);
            Walk(s, bass, Beat(bar), c, 2, walk, 0.8f);
        });
    };
    EachBar(kIntro, "Bbmaj7 Gm7 Cm7 F7", [&](int bar, const std::string& c) {
        for (float at : {0.0f, 1.5f, 2.5f}) s.Pad(ep, Beat(bar) + at, 0.7f, c, 3, 0.45f);
        if (bar >= kIntro + 2) Walk(s, bass, Beat(bar), c, 2, "0:2 2:2", 0.7f);
    });
    comp(kA, chordsA, "0:1.5 2:0.5 2:1.5 0+:0.5", true);
    Phrase(s, melody, kA, 8,
           opening +
               "F5:1 A5:0.5 C6:1 A5:0.5 F5:1 | B5:1 A5:0.5 G5:0.5 F5:1 D5:1 | Eb5:1 D5:0.5 C5:0.5 Bb4:1 G4:1 | A4:2 "
               "C5:1 Eb5:1");
    comp(kA2, chordsA, "0:1.5 2:0.5 2:1.5 0+:0.5", true);
    Phrase(s, melody, kA2, 8,
           opening +
               "F5:1 A5:0.5 C6:1 A5:0.5 F5:1 | B5:1 A5:0.5 G5:0.5 F5:1 D5:1 | Eb5:1 G5:0.5 Bb5:1 G5:0.5 Eb5:1 | F5:1 "
               "Eb5:1 C5:1 A4:1");
    // Bridge: up to Eb, a turn through G7, home by F7.
    comp(kB, "Ebmaj7 Ebmaj7 Dm7 G7 Cm7 F7 Bbmaj7 F7", "0:1 1:1 2:1 1:1", true);
    Phrase(s, melody, kB, 8,
           "G5:1.5 Bb5:0.5 D6:1 C6:1 | Bb5:2 G5:1 Eb5:1 | F5:1 A5:0.5 C6:1 A5:0.5 F5:1 | B5:2 G5:1 F5:1 |"
           "Eb5:1 G5:0.5 Bb5:1 G5:0.5 Eb5:1 | A5:1.5 G5:0.5 F5:1 Eb5:1 | D5:1 F5:1 A5:1 D6:1 | C6:2 A5:1 Eb5:1");
    // Break: bass and clave, the piano now and then, the marimba answering.
    comp(kBreak, "Cm7 F7 Bbmaj7 Bbmaj7", "0:1 1:1 2:1 1:1", false);
    EachBar(kBreak, "Cm7 F7 Bbmaj7 Bbmaj7",
            [&](int bar, const std::string& c) { s.Pad(ep, Beat(bar) + 2.5f, 1.0f, c, 3, 0.4f); });
    Phrase(s, melody, kBreak, 4, "r:2 D5:0.5 F5:0.5 A5:1 | G5:2 r:2 | r:2 F5:0.5 D5:0.5 Bb4:1 | C5:3 r:1", 0.7f);
    comp(kA3, chordsA, "0:1.5 2:0.5 2:1.5 0+:0.5", true);
    Phrase(
        s, melody, kA3, 8,
        opening + "F5:1 A5:0.5 C6:1 D6:0.5 C6:1 | B5:1 G5:0.5 F5:0.5 D5:2 | Eb5:1 G5:0.5 C6:1 Bb5:0.5 G5:1 | F5:2 r:2");

    s.Pattern(D::Rim, kIntro, kBars, "x..x..x...x..x..", 0.3f, 0.25f, 0.1f);
    s.Pattern(D::Shaker, kA, kBreak - kA, "xoooxoooxoooxooo", 0.18f, -0.3f);
    s.Pattern(D::Shaker, kA3, kBars - kA3, "xoooxoooxoooxooo", 0.18f, -0.3f);
    s.Pattern(D::Kick, kA, kBreak - kA, "x.....x.x.....x.", 0.36f);
    s.Pattern(D::Kick, kA3, kBars - kA3, "x.....x.x.....x.", 0.36f);
    s.Pattern(D::Brush, kA, kBars - kA, "....x.......x...", 0.2f, 0.1f, 0.2f);
    s.Pattern(D::Brush, kBreak, 4, "o.g.o.g.o.g.o.g.", 0.16f, -0.1f, 0.2f);
    s.gain = 0.687f;
    return s;
}

// A folk tune among trees: finger-picked guitar, a flute, birds and a soft shaker. The guitar
// and the birds alone, the flute's tune and its ornamented repeat, a second tune in E minor, a
// break of pad, long flute notes and birdsong, and the tune once more with the guitar on it.
Song Tunes::WhisperingWoods() {
    constexpr int kIntro = 0, kA = 4, kA2 = 12, kB = 20, kBreak = 28, kA3 = 32, kBars = 40;
    Song s("Whispering Woods", 96, kBars);
    s.swing = 0.12f;
    s.reverb.roomSize = 0.75f;
    const int guitar = s.AddTrack(Instruments::Guitar(), 0.5f, -0.25f, 0.2f);
    const int flute = s.AddTrack(Instruments::Flute(), 0.45f, 0.2f, 0.35f, 0.15f);
    const int pad = s.AddTrack(Instruments::WarmPad(), 0.12f, 0.0f, 0.4f);
    const int birds = s.AddTrack(Instruments::Whistle(), 0.12f, 0.6f, 0.5f, 0.3f);
    const int bass = s.AddTrack(Instruments::RoundBass(), 0.26f, 0.0f, 0.05f);
    const std::string first = "B4:1.5 A4:0.5 G4:1 D5:1 | A4:2 F#4:1 A4:1 | G4:1.5 F#4:0.5 E4:1 B4:1 | G4:3 r:1 |";
    const std::string second = "B4:1 D5:1 G5:1.5 F#5:0.5 | E5:1.5 D5:0.5 C5:1 E5:1 | D5:1 C5:0.5 B4:0.5 A4:1 C5:1 |";
    const char* chordsA = "G D Em C G C Am D";
    auto bed = [&](int first_, const char* progression, float padVelocity, bool withBass) {
        EachBar(first_, progression, [&](int bar, const std::string& c) {
            s.Arp(guitar, Beat(bar), 4, c, 3, 0.5f, "02123212", 0.6f, 1.0f);
            s.Pad(pad, Beat(bar), 4, c, 3, padVelocity);
            if (withBass) Walk(s, bass, Beat(bar), c, 2, "0:2 2:2", 0.6f);
        });
    };
    bed(kIntro, "G C G D", 0.35f, false);
    bed(kA, chordsA, 0.5f, true);
    Phrase(s, flute, kA, 8, first + second + "D5:2 A4:1 F#4:1");
    bed(kA2, chordsA, 0.5f, true);
    Phrase(s, flute, kA2, 8,
           "B4:1 C5:0.25 B4:0.25 A4:0.5 G4:1 D5:1 | A4:2 B4:0.5 A4:0.5 F#4:0.5 A4:0.5 | G4:1.5 F#4:0.5 E4:1 B4:1 |"
           "G4:2 B4:1 D5:1 |" +
               second + "D5:2 F#5:1 D5:1");
    // The second tune, in E minor, the bass walking.
    EachBar(kB, "Em Bm C G Am Em C D", [&](int bar, const std::string& c) {
        s.Arp(guitar, Beat(bar), 4, c, 3, 0.5f, "01231321", 0.6f, 1.0f);
        s.Pad(pad, Beat(bar), 4, c, 3, 0.5f);
        Walk(s, bass, Beat(bar), c, 2, "0:1 1:1 2:1 1:1", 0.6f);
    });
    Phrase(s, flute, kB, 8,
           "E5:1.5 F#5:0.5 G5:1 B5:1 | A5:1 G5:0.5 F#5:0.5 D5:2 | E5:1 G5:1 C6:1.5 B5:0.5 | B5:2 G5:1 D5:1 |"
           "C5:1.5 D5:0.5 E5:1 A5:1 | G5:1 F#5:0.5 E5:0.5 B4:2 | C5:1 E5:1 G5:1 E5:1 | F#5:2 A5:1 D5:1");
    // Break: the pad and the birds, the guitar on the beat.
    EachBar(kBreak, "C G Am D", [&](int bar, const std::string& c) {
        s.Pad(pad, Beat(bar), 4, c, 3, 0.6f);
        s.Arp(guitar, Beat(bar), 4, c, 3, 1.0f, "0213", 0.6f, 2.0f);
    });
    Phrase(s, flute, kBreak, 4, "D5:4 | B4:4 | C5:2 E5:2 | F#5:4", 0.6f);
    // The tune once more, the guitar doubling its first half an octave up.
    bed(kA3, chordsA, 0.5f, true);
    Phrase(s, guitar, kA3, 4, first, 0.7f, 12);
    Phrase(s, flute, kA3, 8, first + second + "D5:2 A4:1 F#4:1");
    // Birdsong in the branches, now and then.
    for (const auto& [beat, song, velocity] : std::vector<std::tuple<float, const char*, float>>{
             {Beat(kIntro) + 6.0f, "G6:0.125 B6:0.125 G6:0.25", 0.5f},
             {Beat(kIntro) + 13.5f, "D7:0.125 B6:0.125 D7:0.125", 0.4f},
             {Beat(kA) + 7.0f, "G6:0.125 B6:0.125 G6:0.25", 0.5f},
             {Beat(kA) + 22.5f, "D7:0.125 B6:0.125 D7:0.125 r:0.125 A6:0.25", 0.4f},
             {Beat(kA2) + 29.0f, "E6:0.25 G6:0.125 E6:0.125", 0.45f},
             {Beat(kB) + 15.0f, "A6:0.125 C7:0.125 A6:0.25", 0.4f},
             {Beat(kBreak) + 1.0f, "G6:0.125 B6:0.125 G6:0.25", 0.55f},
             {Beat(kBreak) + 5.5f, "D7:0.125 B6:0.125 D7:0.125 r:0.125 A6:0.25", 0.5f},
             {Beat(kBreak) + 10.0f, "E6:0.25 G6:0.125 E6:0.125", 0.5f},
             {Beat(kBreak) + 13.0f, "B6:0.125 D7:0.125 B6:0.25", 0.45f},
             {Beat(kA3) + 23.0f, "G6:0.125 B6:0.125 G6:0.25", 0.45f}})
        s.Line(birds, beat, song, velocity);
    s.Pattern(D::Shaker, kIntro, 4, "..o...o...o...o.", 0.16f, 0.35f);
    for (int from : {kA, kA2, kB, kA3}) {
        s.Pattern(D::Shaker, from, 8, "x.o.x.o.x.o.x.oo", 0.21f, 0.35f);
        s.Pattern(D::Kick, from, 8, "x.......x.......", 0.28f);
        s.Pattern(D::Brush, from, 8, "....x.......x...", 0.18f, -0.1f, 0.2f);
    }
    s.Pattern(D::Kick, kB, 8, "......x.......x.", 0.2f);
    s.gain = 0.439f;
    return s;
}

// An island in the sun: ukulele strums, a marimba tune, log drums and congas. The ukulele and
// the log drum, the tune (A) and its answer (B), a break of drums under the kalimba, a sunny
// bridge (C), the tune with the kalimba's sparkle on it, and a tag that turns back home.
Song Tunes::MoaiIsland() {
    constexpr int kIntro = 0, kA = 4, kB = 12, kBreak = 20, kC = 24, kA2 = 32, kTag = 40, kBars = 44;
    Song s("Moai Island", 108, kBars);
    const int uke = s.AddTrack(Instruments::Ukulele(), 0.36f, -0.3f, 0.15f);
    const int melody = s.AddTrack(Instruments::Marimba(), 0.55f, 0.15f, 0.2f, 0.1f);
    const int sparkle = s.AddTrack(Instruments::Kalimba(), 0.2f, 0.5f, 0.3f, 0.2f);
    const int bass = s.AddTrack(Instruments::RoundBass(), 0.32f, 0.0f, 0.03f);
    const std::string tuneA =
        "C5:0.5 A4:0.5 C5:1 F5:1 E5:0.5 C5:0.5 | D5:1.5 C5:0.5 Bb4:1 D5:1 | C5:0.5 A4:0.5 F4:1 A4:1 C5:1 |"
        "G4:3 r:1 | A4:0.5 C5:0.5 F5:1 G5:1 A5:1 | F5:1 D5:1 F5:1.5 D5:0.5 | E5:1 G5:1 E5:1 C5:1 | F5:3 r:1";
    auto strum = [&](int first, const char* progression, bool withBass) {
        EachBar(first, progression, [&](int bar, const std::string& c) {
            const float b = Beat(bar);
            Strum(s, uke, b, 0.9f, c, 4, 0.7f);
            Strum(s, uke, b + 1.0f, 0.4f, c, 4, 0.45f);
            Strum(s, uke, b + 1.5f, 0.9f, c, 4, 0.6f, true);
            Strum(s, uke, b + 2.5f, 0.9f, c, 4, 0.6f, true);
            Strum(s, uke, b + 3.5f, 0.4f, c, 4, 0.5f, true);
            if (withBass) Walk(s, bass, b, c, 2, "0:1.5 2:0.5 0+:1 2:1", 0.75f);
            if (bar % 4 == 3) s.Arp(sparkle, b + 2.0f, 2, c, 6, 0.25f, "2101", 0.45f);
        });
    };
    strum(kIntro, "F Bb C F", false);
    strum(kA, "F Bb F C F Bb C F", true);
    Phrase(s, melody, kA, 8, tuneA);
    strum(kB, "Dm Bb F C Dm Bb C C", true);
    Phrase(s, melody, kB, 8,
           "A5:1 G5:0.5 F5:0.5 D5:2 | F5:1 D5:0.5 C5:0.5 Bb4:2 | A4:0.5 C5:0.5 F5:1 A5:1.5 G5:0.5 | G5:2 E5:2 |"
           "D5:1 F5:1 A5:1 D6:1 | C6:1 Bb5:0.5 A5:0.5 F5:2 | G5:1 A5:0.5 G5:0.5 E5:1 C5:1 | G5:2 E5:1 C5:1");
    // Break: the drums, the bass on the ones, the kalimba.
    EachBar(kBreak, "Dm Bb C C", [&](int bar, const std::string& c) {
        Walk(s, bass, Beat(bar), c, 2, "0:3 0+:1", 0.7f);
        s.Arp(sparkle, Beat(bar), 4, c, 5, 0.5f, "0213.120", 0.45f);
    });
    strum(kC, "Bb C Am Dm Bb C F F", true);
    Phrase(s, melody, kC, 8,
           "D5:1 F5:0.5 Bb5:1 A5:0.5 F5:1 | G5:1.5 E5:0.5 C5:2 | E5:1 A5:1 C6:1 A5:1 | F5:2 D5:1 A4:1 |"
           "Bb4:0.5 D5:0.5 F5:1 Bb5:1 A5:1 | G5:1 E5:0.5 G5:0.5 C6:2 | A5:1 G5:0.5 F5:0.5 C5:1 A4:1 | F5:3 r:1");
    strum(kA2, "F Bb F C F Bb C F", true);
    Phrase(s, melody, kA2, 8, tuneA);
    Phrase(s, sparkle, kA2, 8, tuneA, 0.35f, 12);
    strum(kTag, "Bb C F C", true);
    Phrase(s, melody, kTag, 4, "D5:1 C5:1 Bb4:1 A4:1 | G4:2 E4:1 G4:1 | A4:1 C5:1 F5:1 A5:1 | G5:3 r:1", 0.7f);

    s.Pattern(D::LogDrum, kIntro, kBars, "x..x..x...x.x...", 0.4f, -0.1f, 0.1f);
    for (int from : {kA, kB, kC, kA2}) {
        s.Pattern(D::CongaHigh, from, 8, "..o...o...o..oo.", 0.3f, 0.4f, 0.1f);
        s.Pattern(D::CongaLow, from, 8, "o.......o.......", 0.35f, 0.3f, 0.1f);
        s.Pattern(D::Shaker, from, 8, "x.o.x.o.x.o.x.o.", 0.16f, -0.4f);
    }
    s.Pattern(D::CongaHigh, kBreak, 4, "o.o.o..oo.o.o.oo", 0.3f, 0.4f, 0.1f);
    s.Pattern(D::CongaLow, kBreak, 4, "x..x...x..x.....", 0.38f, 0.3f, 0.1f);
    s.Pattern(D::Shaker, kTag, 4, "x.o.x.o.x.o.x.o.", 0.14f, -0.4f);
    s.gain = 0.703f;
    return s;
}

// Desert heat: a drone, an oud in the Phrygian dominant mode and a goblet-drum rhythm. The oud
// alone over the drone, its tune and the tune again with the flute answering, a second tune
// rising through D minor and F, a break of choir and flute, the tune with the flute above it.
Song Tunes::GoldenDunes() {
    constexpr int kIntro = 0, kA = 4, kA2 = 12, kB = 20, kBreak = 28, kA3 = 32, kBars = 40;
    Song s("Golden Dunes", 92, kBars);
    s.reverb.roomSize = 0.85f;
    const int oud = s.AddTrack(Instruments::Oud(), 0.55f, 0.15f, 0.25f, 0.12f);
    const int drone = s.AddTrack(Instruments::Drone(), 0.14f, 0.0f, 0.3f);
    const int choir = s.AddTrack(Instruments::Choir(), 0.14f, -0.25f, 0.45f);
    const int flute = s.AddTrack(Instruments::Shakuhachi(), 0.22f, -0.4f, 0.4f, 0.2f);
    const std::string tuneA =
        "E4:0.5 F4:0.5 G#4:1 A4:0.5 G#4:0.5 F4:1 | E4:3 r:1 | G#4:0.5 A4:0.5 B4:1 C5:0.5 B4:0.5 A4:0.5 G#4:0.5 |"
        "A4:2 G#4:1 F4:1 | E5:1 D5:0.5 C5:0.5 B4:1 A4:1 | C5:0.5 B4:0.5 A4:0.5 G#4:0.5 A4:2 |"
        "G#4:0.5 F4:0.5 E4:0.5 F4:0.5 G#4:1 B4:1 | A4:0.5 G#4:0.5 F4:1 E4:2";
    // The oud's quick repeated notes between its phrases.
    auto tremolo = [&](int bar) {
        s.Line(oud, Beat(bar) + 2.0f, "E4:0.25 E4:0.25 E4:0.25 E4:0.25", 0.45f);
        s.Line(oud, Beat(bar + 4) + 2.0f, "B3:0.25 B3:0.25 E4:0.5", 0.45f);
    };
    // The drone changes hands every four bars, the two crossing over, so it never swells.
    for (int bar = 0; bar < kBars; bar += 4) {
        s.Note(drone, Beat(bar), 17, Score::Midi("E2"), 0.7f);
        s.Note(drone, Beat(bar), 17, Score::Midi("B2"), 0.5f);
    }
    auto choirOver = [&](int first, const char* progression, float velocity) {
        EachBar(first, progression, [&](int bar, const std::string& c) { s.Pad(choir, Beat(bar), 4, c, 3, velocity); });
    };
    Phrase(s, oud, kIntro, 4,
           "r:2 E4:0.25 F4:0.25 G#4:0.5 A4:1 | G#4:2 F4:1 E4:1 | r:2 B3:0.25 C4:0.25 D4:0.5 E4:1 | E4:3 r:1", 0.7f);
    choirOver(kA, "E E F E Dm F E E", 0.5f);
    Phrase(s, oud, kA, 8, tuneA);
    tremolo(kA + 1);
    choirOver(kA2, "E E F E Dm F E E", 0.5f);
    Phrase(s, oud, kA2, 8, tuneA);
    Phrase(s, flute, kA2, 8, "r:4 | r:2 B5:1 C6:1 | r:4 | B5:2 A5:1 G#5:1 | r:4 | r:2 E6:1 D6:1 | r:4 | C6:2 B5:2",
           0.5f);
    // The second tune, up through D minor and F over the same drone.
    choirOver(kB, "Dm Dm E E F F E E", 0.55f);
    Phrase(s, oud, kB, 8,
           "A4:0.5 B4:0.5 C5:1 D5:1 F5:1 | E5:0.5 F5:0.5 E5:0.5 D5:0.5 C5:2 | B4:0.5 C5:0.5 D5:1 C5:0.5 B4:0.5 G#4:1 |"
           "A4:0.5 G#4:0.5 F4:1 E4:2 | F4:0.5 G#4:0.5 A4:1 C5:1 A4:1 | B4:0.5 C5:0.5 D5:1 C5:1 B4:1 |"
           "G#4:1 A4:0.5 B4:0.5 C5:0.5 B4:0.5 A4:0.5 G#4:0.5 | E4:3 r:1");
    tremolo(kB + 3);
    // Break: the choir and the flute's long notes over the drone.
    choirOver(kBreak, "E F E F", 0.6f);
    Phrase(s, flute, kBreak, 4, "B5:4 | C6:4 | B5:2 A5:2 | G#5:4", 0.55f);
    choirOver(kA3, "E E F E Dm F E E", 0.5f);
    Phrase(s, oud, kA3, 8, tuneA);
    Phrase(s, flute, kA3 + 4, 4,
           "E5:1 D5:0.5 C5:0.5 B4:1 A4:1 | C5:0.5 B4:0.5 A4:0.5 G#4:0.5 A4:2 | G#4:0.5 F4:0.5 E4:0.5 F4:0.5 G#4:1 B4:1 "
           "| A4:0.5 G#4:0.5 F4:1 E4:2",
           0.4f, 12);

    s.Pattern(D::Tek, kIntro, 4, "..x.........x...", 0.25f, 0.2f, 0.15f);
    for (int from : {kA, kA2, kB, kA3}) {
        s.Pattern(D::Doum, from, 8, "x.......x.......", 0.6f, 0.0f, 0.15f);
        s.Pattern(D::Tek, from, 8, "..x...x.....x...", 0.35f, 0.2f, 0.15f);
        s.Pattern(D::Tek, from, 8, "...g.......g.g.g", 0.25f, -0.2f, 0.1f, 1.1f);
        s.Pattern(D::Shaker, from, 8, "oooooooooooooooo", 0.10f, 0.4f);
    }
    s.Pattern(D::Doum, kA2, 8, "......x.........", 0.4f, 0.0f, 0.15f);
    s.Pattern(D::Doum, kBreak, 4, "x...............", 0.45f, 0.0f, 0.2f);
    s.gain = 0.810f;
    return s;
}

// A quiet valley of bamboo: koto patterns, a breathy flute bending into its notes, wood blocks.
// The koto alone, the flute's tune, a second tune that lifts to G, a break of pad and chimes,
// the tune begun on the koto, and a coda that settles back.
Song Tunes::BambooValley() {
    constexpr int kIntro = 0, kA = 4, kB = 12, kBreak = 20, kA2 = 24, kCoda = 32, kBars = 36;
    Song s("Bamboo Valley", 84, kBars);
    s.reverb.roomSize = 0.82f;
    const int koto = s.AddTrack(Instruments::Koto(), 0.45f, -0.2f, 0.25f, 0.1f);
    const int flute = s.AddTrack(Instruments::Shakuhachi(), 0.42f, 0.2f, 0.4f, 0.18f);
    const int pad = s.AddTrack(Instruments::WarmPad(), 0.12f, 0.0f, 0.4f);
    const int bass = s.AddTrack(Instruments::RoundBass(), 0.22f, 0.0f, 0.05f);
    const std::string first = "A4:2 B4:1 A4:1 | F#4:1.5 E4:0.5 D4:2 | E4:1 F#4:1 A4:1.5 B4:0.5 | A4:4 |";
    const std::string second = "D5:2 B4:1 A4:1 | B4:1 A4:0.5 F#4:0.5 E4:2 | F#4:1 A4:1 E4:1 D4:1 | E4:4";
    const char* chordsA = "Dsus2 Bm7 Gmaj7 Asus4 Dsus2 Bm7 Gmaj7 Asus2";
    auto bed = [&](int first_, const char* progression, bool withPad, float kotoVelocity) {
        EachBar(first_, progression, [&](int bar, const std::string& c) {
            s.Arp(koto, Beat(bar), 4, c, 4, 0.5f, bar % 2 ? "3210.123" : "0123.210", kotoVelocity, 1.5f);
            if (withPad) s.Pad(pad, Beat(bar), 4, c, 3, 0.45f);
            Walk(s, bass, Beat(bar), c, 2, "0:3 0:1", 0.55f);
        });
    };
    EachBar(kIntro, "Dsus2 Gmaj7 Dsus2 Asus4", [&](int bar, const std::string& c) {
        s.Arp(koto, Beat(bar), 4, c, 4, 0.5f, "0.2.1.3.", 0.65f, 1.5f);
        s.Pad(pad, Beat(bar), 4, c, 3, 0.35f);
    });
    bed(kA, chordsA, true, 0.55f);
    Phrase(s, flute, kA, 8, first + second);
    bed(kB, "Gmaj7 Asus4 F#m7 Bm7 Em7 A Dsus2 Dsus2", true, 0.55f);
    Phrase(s, flute, kB, 8,
           "B4:2 D5:1 E5:1 | D5:1.5 B4:0.5 A4:2 | A4:1 B4:1 E5:1.5 D5:0.5 | B4:4 |"
           "E5:2 F#5:1 E5:1 | D5:1 B4:0.5 A4:0.5 F#4:2 | E4:1 F#4:1 A4:1 B4:1 | A4:4");
    // Break: the pad, the koto plucked now and then, chimes.
    EachBar(kBreak, "Gmaj7 Em7 Gmaj7 Asus4", [&](int bar, const std::string& c) {
        s.Pad(pad, Beat(bar), 4, c, 3, 0.55f);
        s.Arp(koto, Beat(bar), 4, c, 5, 1.0f, "0.2.", 0.5f, 2.0f);
    });
    Phrase(s, flute, kBreak, 4, "B4:4 | G4:4 | A4:2 B4:2 | E4:4", 0.55f);
    // The tune again: the koto plays its first half, the flute its second.
    bed(kA2, chordsA, true, 0.45f);
    Phrase(s, koto, kA2, 4, first, 0.7f);
    Phrase(s, flute, kA2 + 4, 4, second);
    bed(kCoda, "Gmaj7 Asus4 Gmaj7 Asus2", true, 0.5f);
    Phrase(s, flute, kCoda, 4, "A4:2 B4:2 | D5:4 | B4:2 A4:1 F#4:1 | E4:4", 0.7f);

    for (int from : {kA, kB, kA2, kCoda}) {
        const int bars = from == kCoda ? 4 : 8;
        s.Pattern(D::WoodBlock, from, bars, "x.........o.....", 0.22f, 0.35f, 0.2f);
        s.Pattern(D::WoodBlock, from, bars, "......g.......g.", 0.16f, -0.35f, 0.2f, 1.35f);
        s.Pattern(D::Taiko, from, bars, "x...............", 0.28f, 0.0f, 0.2f);
    }
    s.Pattern(D::WoodBlock, kIntro, 4, "x...............", 0.18f, 0.35f, 0.3f);
    for (const float beat : {Beat(kA) + 15.0f, Beat(kA) + 31.0f, Beat(kB) + 15.0f, Beat(kBreak) + 2.0f,
                             Beat(kBreak) + 9.0f, Beat(kBreak) + 14.0f, Beat(kA2) + 31.0f})
        s.Hit(D::Chime, beat, 0.6f, 0.12f, static_cast<int>(beat) % 2 ? 0.5f : -0.5f, 0.5f,
              static_cast<int>(beat) % 3 ? 1.0f : 1.12f);
    s.gain = 0.602f;
    return s;
}

// Ice and still water: glass and music-box arpeggios that echo, strings, a high whistle. The
// arpeggios alone, the whistle's tune, a second tune that climbs to E6, a break of strings and
// glass, and the tune again with the bell on it.
Song Tunes::FrozenFjord() {
    constexpr int kIntro = 0, kA = 4, kB = 12, kBreak = 20, kA2 = 24, kBars = 32;
    Song s("Frozen Fjord", 76, kBars);
    s.reverb.roomSize = 0.92f;
    s.reverb.damping = 0.2f;
    s.echoBeats = 0.75f;
    s.echo.feedback = 0.45f;
    s.echo.tone = 5000.0f;
    const int glass = s.AddTrack(Instruments::MusicBox(), 0.3f, -0.3f, 0.4f, 0.35f);
    const int strings = s.AddTrack(Instruments::StringPad(), 0.2f, 0.2f, 0.45f);
    const int whistle = s.AddTrack(Instruments::Whistle(), 0.3f, 0.1f, 0.45f, 0.25f);
    const int bell = s.AddTrack(Instruments::Glass(), 0.2f, 0.45f, 0.5f, 0.3f);
    const int bass = s.AddTrack(Instruments::RoundBass(), 0.22f, 0.0f, 0.1f);
    const std::string tuneA =
        "E5:2 A5:1 G5:1 | E5:3 C5:1 | D5:1 E5:1 G5:2 | D5:4 | E5:2 A5:1 B5:1 | C6:2 B5:1 A5:1 |"
        "F5:2 A5:1 G5:1 | G#5:4";
    const char* chordsA = "Am7 Fmaj7 C G Am7 Fmaj7 Dm7 E";
    auto bed = [&](int first, const char* progression, const char* order, bool withBass) {
        EachBar(first, progression, [&](int bar, const std::string& c) {
            s.Arp(glass, Beat(bar), 4, c, 4, 0.5f, order, 0.5f);
            s.Pad(strings, Beat(bar), 4, c, 3, 0.5f);
            if (withBass) Walk(s, bass, Beat(bar), c, 2, "0:4", 0.5f);
        });
    };
    bed(kIntro, "Am7 Fmaj7 Am7 E", "0.2.4.3.", false);
    bed(kA, chordsA, "01234321", true);
    Phrase(s, whistle, kA, 8, tuneA);
    bed(kB, "Fmaj7 G Em7 Am7 Dm7 G Cmaj7 E", "02134231", true);
    Phrase(s, whistle, kB, 8,
           "A5:2 C6:1 E6:1 | D6:3 B5:1 | G5:2 B5:1 A5:1 | E5:4 | F5:2 A5:1 C6:1 | B5:2 D6:1 B5:1 | G5:2 E5:1 G5:1 |"
           "G#5:2 B5:2");
    // Break: strings and the glass bell, the music box resting.
    EachBar(kBreak, "Fmaj7 Dm7 Am7 E", [&](int bar, const std::string& c) {
        s.Pad(strings, Beat(bar), 4, c, 3, 0.55f);
        Walk(s, bass, Beat(bar), c, 2, "0:4", 0.4f);
    });
    Phrase(s, bell, kBreak, 4, "A5:2 C6:2 | F5:4 | E5:2 C6:2 | B5:4", 0.45f);
    bed(kA2, chordsA, "01234321", true);
    Phrase(s, whistle, kA2, 8, tuneA);
    Phrase(s, bell, kA2, 8, "E6:4 | r:4 | D6:4 | r:4 | E6:4 | r:4 | F6:4 | r:4", 0.35f);
    s.Note(bell, Beat(kA), 4, Score::Midi("A5"), 0.5f);
    s.Note(bell, Beat(kA) + 16.0f, 4, Score::Midi("E6"), 0.45f);
    s.Note(bell, Beat(kB), 4, Score::Midi("C6"), 0.45f);
    for (const auto& [beat, pan, tune] :
         std::vector<std::tuple<float, float, float>>{{Beat(kA) + 10.0f, 0.6f, 1.2f},
                                                      {Beat(kA) + 27.0f, -0.6f, 0.9f},
                                                      {Beat(kB) + 18.0f, 0.5f, 1.1f},
                                                      {Beat(kBreak) + 6.0f, -0.5f, 1.3f},
                                                      {Beat(kA2) + 27.0f, -0.6f, 0.9f}})
        s.Hit(D::Chime, beat, 0.5f, 0.1f, pan, 0.6f, tune);
    // Ice settling far off.
    s.Pattern(D::Taiko, kA, kBreak - kA, "x.......", 0.16f, 0.0f, 0.5f, 0.8f);
    s.Pattern(D::Taiko, kA2, kBars - kA2, "x.......", 0.16f, 0.0f, 0.5f, 0.8f);
    s.gain = 0.525f;
    return s;
}

// Fire and drive: a growling bass, taiko and toms, brass stabs and a lead in harmonic minor.
// Bass and drums building, the tune (A) and its answer (B), a break of taiko and toms, a
// half-time bridge (C), the tune with the brass under it, the answer, and a riff to go round.
Song Tunes::EmberVolcano() {
    constexpr int kIntro = 0, kA = 4, kB = 12, kBreak = 20, kC = 24, kA2 = 32, kB2 = 40, kRiff = 48, kBars = 52;
    Song s("Ember Volcano", 132, kBars);
    s.reverb.roomSize = 0.6f;
    const int lead = s.AddTrack(Instruments::SynthLead(), 0.3f, 0.1f, 0.15f, 0.15f);
    const int bass = s.AddTrack(Instruments::SawBass(), 0.29f, 0.0f, 0.02f);
    const int brass = s.AddTrack(Instruments::Brass(), 0.22f, -0.3f, 0.2f);
    const int pad = s.AddTrack(Instruments::DarkPad(), 0.14f, 0.3f, 0.3f);
    const std::string tuneA =
        "D5:1.5 E5:0.5 F5:1 A5:1 | G5:0.5 F5:0.5 E5:1 D5:2 | F5:1.5 G5:0.5 A5:1 Bb5:1 | A5:1 G5:1 E5:2 |"
        "D5:1.5 E5:0.5 F5:1 A5:1 | D6:1 C6:0.5 Bb5:0.5 A5:2 | G5:1 F5:1 D5:1 F5:1 | E5:2 C#5:2";
    const std::string tuneB =
        "Bb5:1 A5:0.5 G5:0.5 D5:2 | F5:1 G5:0.5 F5:0.5 D5:2 | A5:1 D6:1 C6:1 A5:1 | C#6:2 A5:2 |"
        "G5:1 Bb5:1 D6:1 Bb5:1 | C6:1 Bb5:0.5 A5:0.5 F5:2 | E5:1 G5:1 A5:1 C#6:1 | E6:2 A5:2";
    const char* chordsA = "Dm Dm Bb C Dm Dm Bb A";
    const char* chordsB = "Gm Bb Dm A Gm Bb A A";
    auto drive = [&](int first, const char* progression, bool stabs) {
        EachBar(first, progression, [&](int bar, const std::string& c) {
            Walk(s, bass, Beat(bar), c, 2, "0:0.5 0 0+ 0 0 0 0+ 0", 0.8f);
            if (stabs) {
                s.Pad(brass, Beat(bar), 0.6f, c, 4, 0.7f);
                s.Pad(brass, Beat(bar) + 1.5f, 0.4f, c, 4, 0.55f);
            }
            s.Pad(pad, Beat(bar), 4, c, 3, 0.5f);
        });
    };
    EachBar(kIntro, "Dm Dm Bb A", [&](int bar, const std::string& c) {
        Walk(s, bass, Beat(bar), c, 2, bar < 2 ? "0:1 0:1 0:1 0:1" : "0:0.5 0 0+ 0 0 0 0+ 0", 0.75f);
        s.Pad(pad, Beat(bar), 4, c, 3, 0.45f);
    });
    drive(kA, chordsA, true);
    Phrase(s, lead, kA, 8, tuneA);
    drive(kB, chordsB, true);
    Phrase(s, lead, kB, 8, tuneB);
    // Break: the pad and the drums, the bass on the ones.
    EachBar(kBreak, "Dm Bb Gm A", [&](int bar, const std::string& c) {
        Walk(s, bass, Beat(bar), c, 2, "0:2 0:2", 0.7f);
        s.Pad(pad, Beat(bar), 4, c, 3, 0.55f);
    });
    Phrase(s, lead, kBreak, 4, "A5:4 | F5:4 | G5:2 Bb5:2 | A5:2 C#6:2", 0.6f);
    // Bridge: half time, long notes over brass chords.
    EachBar(kC, "Bb C Dm Dm Gm A Dm A", [&](int bar, const std::string& c) {
        Walk(s, bass, Beat(bar), c, 2, "0:1 0:0.5 0+:0.5 0:1 2:1", 0.75f);
        s.Pad(brass, Beat(bar), 1.8f, c, 4, 0.55f);
        s.Pad(pad, Beat(bar), 4, c, 3, 0.5f);
    });
    Phrase(s, lead, kC, 8,
           "F5:2 D5:1 Bb4:1 | C5:1 E5:1 G5:2 | A5:3 F5:1 | D5:4 | Bb5:2 G5:1 D5:1 | C#5:2 E5:1 A5:1 |"
           "F5:1 E5:1 D5:1 F5:1 | E5:2 C#5:1 A4:1");
    drive(kA2, chordsA, false);
    Phrase(s, lead, kA2, 8, tuneA);
    Phrase(s, brass, kA2, 8, tuneA, 0.6f, -12);
    drive(kB2, chordsB, true);
    Phrase(s, lead, kB2, 8, tuneB);
    // The riff, brass and bass together, to go round again.
    const std::string riff =
        "D4:0.5 D4:0.5 F4:0.5 D4:0.5 A4:0.5 G4:0.5 F4:0.5 E4:0.5 |"
        "D4:0.5 D4:0.5 F4:0.5 D4:0.5 A4:0.5 G4:0.5 F4:0.5 E4:0.5 |"
        "Bb3:0.5 Bb3:0.5 D4:0.5 Bb3:0.5 F4:0.5 E4:0.5 D4:0.5 C4:0.5 | A3:0.5 A3:0.5 C#4:0.5 A3:0.5 E4:1 C#4:1";
    Phrase(s, brass, kRiff, 4, riff, 0.75f);
    Phrase(s, bass, kRiff, 4, riff, 0.8f, -12);
    EachBar(kRiff, "Dm Dm Bb A", [&](int bar, const std::string& c) { s.Pad(pad, Beat(bar), 4, c, 3, 0.5f); });

    s.Pattern(D::Taiko, kIntro, 4, "x.........x.....", 0.4f, -0.1f, 0.2f);
    s.Pattern(D::HatClosed, kIntro + 2, 2, "x.x.x.x.x.x.x.x.", 0.16f, 0.3f);
    for (int from : {kA, kB, kA2, kB2}) {
        s.Pattern(D::Kick, from, 8, "x...x...x...x.x.", 0.56f);
        s.Pattern(D::Snare, from, 8, "....x.......x...", 0.42f, 0.0f, 0.12f);
        s.Pattern(D::HatClosed, from, 8, from >= kA2 ? "xxx.xxx.xxx.xxx." : "x.x.x.x.x.x.x.x.", 0.20f, 0.3f);
        s.Pattern(D::Taiko, from, 8, "x.........x.....", 0.4f, -0.1f, 0.2f);
        s.Hit(D::Crash, Beat(from), 0.7f, 0.2f, from % 8 ? -0.2f : 0.2f, 0.3f);
    }
    s.Pattern(D::Taiko, kBreak, 4, "x.....x...x.x...", 0.45f, -0.1f, 0.25f);
    s.Pattern(D::TomLow, kBreak, 4, "........x.....x.", 0.35f, 0.2f, 0.15f);
    s.Pattern(D::Kick, kC, 8, "x.........x.....", 0.5f);
    s.Pattern(D::Snare, kC, 8, "........x.......", 0.42f, 0.0f, 0.2f);
    s.Pattern(D::HatClosed, kC, 8, "x...x...x...x...", 0.18f, 0.3f);
    s.Hit(D::Crash, Beat(kC), 0.6f, 0.18f, 0.2f, 0.3f);
    s.Pattern(D::Kick, kRiff, 4, "x...x...x...x...", 0.56f);
    s.Pattern(D::Snare, kRiff, 4, "....x.......x...", 0.42f, 0.0f, 0.12f);
    s.Pattern(D::HatClosed, kRiff, 4, "x.x.x.x.x.x.x.x.", 0.20f, 0.3f);
    // Tom runs into each section.
    for (int bar : {kA - 1, kB - 1, kBreak - 1, kA2 - 1, kB2 - 1, kBars - 1}) {
        const float b = Beat(bar) + 2.0f;
        s.Hit(D::TomHigh, b, 0.8f, 0.4f, 0.3f, 0.15f);
        s.Hit(D::TomHigh, b + 0.5f, 0.7f, 0.4f, 0.2f, 0.15f);
        s.Hit(D::TomLow, b + 1.0f, 0.8f, 0.45f, -0.2f, 0.15f);
        s.Hit(D::TomLow, b + 1.5f, 0.9f, 0.45f, -0.3f, 0.15f);
    }
    s.gain = 0.680f;
    return s;
}

// Fog over still water: a low clarinet, muted plucks, brushes with a lazy swing, frogs. The
// plucks and the frogs, the clarinet's tune, a second tune from G, a break of bass and brushes,
// the tune again ornamented, and a low tag that sinks back into the fog.
Song Tunes::MistyMarsh() {
    constexpr int kIntro = 0, kA = 4, kB = 12, kBreak = 20, kA2 = 24, kTag = 32, kBars = 36;
    Song s("Misty Marsh", 84, kBars);
    s.swing = 0.3f;
    s.reverb.roomSize = 0.88f;
    s.reverb.damping = 0.6f;
    Instrument muted = Instruments::Guitar();
    muted.brightness = 0.2f;
    muted.sustainTime = 0.5f;
    const int clarinet = s.AddTrack(Instruments::Clarinet(), 0.35f, 0.15f, 0.35f, 0.12f);
    const int plucks = s.AddTrack(muted, 0.4f, -0.3f, 0.2f);
    const int pad = s.AddTrack(Instruments::DarkPad(), 0.18f, 0.0f, 0.45f);
    const int bass = s.AddTrack(Instruments::PluckBass(), 0.34f, 0.0f, 0.04f);
    const char* chordsA = "Bm Em Bm F#7 Bm G Em F#7";
    auto bed = [&](int first, const char* progression, const char* order, bool withPad) {
        EachBar(first, progression, [&](int bar, const std::string& c) {
            s.Arp(plucks, Beat(bar), 4, c, 3, 0.5f, order, 0.55f);
            if (withPad) s.Pad(pad, Beat(bar), 4, c, 3, 0.45f);
            Walk(s, bass, Beat(bar), c, 2, "0:1 2:1 0+:1 1:1", 0.65f);
        });
    };
    EachBar(kIntro, "Bm Em Bm F#7", [&](int bar, const std::string& c) {
        s.Arp(plucks, Beat(bar), 4, c, 3, 0.5f, ".1.2.1.2", 0.6f);
        s.Pad(pad, Beat(bar), 4, c, 3, 0.4f);
    });
    Phrase(s, clarinet, kIntro, 4, "F#4:4 | G4:4 | F#4:2 D4:2 | C#4:4", 0.55f);
    bed(kA, chordsA, ".1.2.1.2", true);
    Phrase(s, clarinet, kA, 8,
           "B3:1 D4:0.5 F#4:1.5 E4:1 | G4:1.5 F#4:0.5 E4:2 | D4:0.5 E4:0.5 F#4:1 B4:1 A4:1 | F#4:2 E4:1 C#4:1 |"
           "B3:1 D4:0.5 F#4:1.5 A4:1 | B4:1.5 A4:0.5 G4:2 | E4:1 G4:1 F#4:1 E4:1 | C#4:2 A#3:2");
    bed(kB, "G D Em Bm Em A F#7 F#7", ".1.2.1.2", true);
    Phrase(s, clarinet, kB, 8,
           "D4:1 G4:1 B4:1.5 A4:0.5 | F#4:2 A4:1 F#4:1 | G4:1 E4:0.5 G4:0.5 B4:1 D5:1 | C#5:1 B4:1 F#4:2 |"
           "E4:1 G4:1 B4:1 E5:1 | D5:1.5 C#5:0.5 A4:1 E4:1 | F#4:1 A#4:1 C#5:1 E5:1 | D5:1 C#5:1 A#4:2");
    // Break: the bass and the brushes, the frogs talking.
    EachBar(kBreak, "Bm Em G F#7", [&](int bar, const std::string& c) {
        Walk(s, bass, Beat(bar), c, 2, "0:1 2:1 0+:1 1:1", 0.65f);
        s.Pad(pad, Beat(bar), 4, c, 3, 0.45f);
    });
    Phrase(s, clarinet, kBreak, 4, "r:2 B3:1 D4:1 | E4:4 | r:2 D4:1 B3:1 | C#4:4", 0.6f);
    bed(kA2, chordsA, ".12..21.", true);
    Phrase(
        s, clarinet, kA2, 8,
        "B3:1 C#4:0.25 D4:0.25 F#4:1.5 E4:1 | G4:1.5 F#4:0.5 E4:2 | D4:0.5 E4:0.5 F#4:1 B4:0.5 C#5:0.5 A4:1 |"
        "F#4:2 E4:1 C#4:1 | B3:1 D4:0.5 F#4:1.5 A4:1 | B4:1 D5:0.5 C#5:0.5 B4:0.5 A4:0.5 G4:1 | E4:1 G4:1 F#4:1 E4:1 |"
        "C#4:2 A#3:2");
    bed(kTag, "G Em F#7 F#7", ".1.2.1.2", true);
    Phrase(s, clarinet, kTag, 4, "B3:1 D4:1 G4:2 | E4:1 G4:1 B4:2 | A#4:1 C#5:0.5 A#4:0.5 F#4:2 | r:4", 0.7f);

    for (int from : {kA, kB, kA2, kTag}) {
        const int bars = from == kTag ? 4 : 8;
        s.Pattern(D::Brush, from, bars, "o.g.o.g.o.g.o.g.", 0.22f, 0.2f, 0.2f);
        s.Pattern(D::Rim, from, bars, "....x.......x...", 0.16f, -0.2f, 0.25f);
    }
    s.Pattern(D::Brush, kBreak, 4, "o.g.o.goo.g.o.gg", 0.24f, 0.2f, 0.2f);
    for (const auto& [beat, kind, gain, pan, tune] :
         std::vector<std::tuple<float, D, float, float, float>>{{Beat(kIntro) + 3.5f, D::Croak, 0.3f, 0.6f, 1.0f},
                                                                {Beat(kIntro) + 4.0f, D::Croak, 0.25f, 0.6f, 1.1f},
                                                                {Beat(kIntro) + 11.0f, D::Drip, 0.12f, -0.3f, 0.5f},
                                                                {Beat(kA) + 7.5f, D::Croak, 0.3f, 0.6f, 1.0f},
                                                                {Beat(kA) + 8.0f, D::Croak, 0.25f, 0.6f, 1.1f},
                                                                {Beat(kA) + 21.0f, D::Croak, 0.3f, -0.6f, 0.85f},
                                                                {Beat(kA) + 13.5f, D::Drip, 0.12f, 0.3f, 0.45f},
                                                                {Beat(kA) + 28.5f, D::Drip, 0.12f, -0.4f, 0.5f},
                                                                {Beat(kB) + 14.0f, D::Croak, 0.28f, -0.5f, 0.9f},
                                                                {Beat(kBreak) + 1.5f, D::Croak, 0.32f, 0.6f, 1.0f},
                                                                {Beat(kBreak) + 2.0f, D::Croak, 0.28f, 0.6f, 1.1f},
                                                                {Beat(kBreak) + 5.0f, D::Croak, 0.32f, -0.6f, 0.8f},
                                                                {Beat(kBreak) + 5.5f, D::Croak, 0.26f, -0.6f, 0.85f},
                                                                {Beat(kBreak) + 9.5f, D::Drip, 0.13f, 0.2f, 0.45f},
                                                                {Beat(kBreak) + 12.5f, D::Croak, 0.3f, 0.5f, 0.95f},
                                                                {Beat(kA2) + 21.0f, D::Croak, 0.3f, -0.6f, 0.85f},
                                                                {Beat(kTag) + 12.0f, D::Croak, 0.28f, 0.6f, 1.0f},
                                                                {Beat(kTag) + 13.5f, D::Drip, 0.12f, -0.3f, 0.5f}})
        s.Hit(kind, beat, kind == D::Croak ? 0.7f : 0.5f, gain, pan, kind == D::Croak ? 0.3f : 0.5f, tune);
    s.gain = 0.855f;
    return s;
}

// High and serene: harp arpeggios, a soft choir, bells and a flute in the Lydian mode. Harp and
// bells alone, the flute's tune, a second tune that rises to D6, a break of choir and bells, the
// tune again with the bell answering, and a coda that floats back up.
Song Tunes::CloudTemple() {
    constexpr int kIntro = 0, kA = 4, kB = 12, kBreak = 20, kA2 = 24, kCoda = 32, kBars = 36;
    Song s("Cloud Temple", 90, kBars);
    s.reverb.roomSize = 0.95f;
    s.reverb.damping = 0.25f;
    const int harp = s.AddTrack(Instruments::Harp(), 0.42f, -0.25f, 0.35f, 0.1f);
    const int choir = s.AddTrack(Instruments::Choir(), 0.2f, 0.1f, 0.5f);
    const int flute = s.AddTrack(Instruments::Flute(), 0.38f, 0.25f, 0.45f, 0.2f);
    const int bell = s.AddTrack(Instruments::Bell(), 0.2f, 0.4f, 0.5f, 0.2f);
    const int bass = s.AddTrack(Instruments::RoundBass(), 0.21f, 0.0f, 0.1f);
    const std::string tuneA =
        "C5:1 E5:1 A5:2 | B5:1.5 A5:0.5 G5:1 D5:1 | E5:2 G5:1 A5:1 | B4:4 | A5:1 B5:1 C6:2 |"
        "D6:1 B5:1 G5:2 | A5:1.5 G5:0.5 E5:1 C5:1 | D5:4";
    const char* chordsA = "Fmaj7 G Am7 Em7 Fmaj7 G Fmaj7 G";
    auto bed = [&](int first, const char* progression, const char* order, bool withChoir) {
        EachBar(first, progression, [&](int bar, const std::string& c) {
            s.Arp(harp, Beat(bar), 4, c, 3, 0.5f, order, 0.5f, 1.5f);
            if (withChoir) s.Pad(choir, Beat(bar), 4, c, 4, 0.45f);
            Walk(s, bass, Beat(bar), c, 2, "0:4", 0.5f);
        });
    };
    EachBar(kIntro, "Fmaj7 G Fmaj7 G", [&](int bar, const std::string& c) {
        s.Arp(harp, Beat(bar), 4, c, 3, 0.5f, "0123.321", 0.5f, 1.5f);
        s.Pad(choir, Beat(bar), 4, c, 4, 0.35f);
    });
    Phrase(s, bell, kIntro, 4, "F5:4 | r:4 | C6:4 | B5:4", 0.4f);
    bed(kA, chordsA, "01234321", true);
    Phrase(s, flute, kA, 8, tuneA);
    bed(kB, "Dm7 G Em7 Am7 Dm7 G Fmaj7 G", "02132431", true);
    Phrase(s, flute, kB, 8,
           "F5:2 A5:1 C6:1 | B5:2 D6:1 B5:1 | G5:1.5 A5:0.5 B5:1 D6:1 | C6:4 | A5:1 G5:1 F5:1 E5:1 | D5:2 G5:2 |"
           "A5:1 B5:1 C6:1 E6:1 | D6:4");
    // Break: the choir and the bells, the harp's arpeggios slow.
    EachBar(kBreak, "Fmaj7 Em7 Dm7 G", [&](int bar, const std::string& c) {
        s.Pad(choir, Beat(bar), 4, c, 4, 0.55f);
        s.Arp(harp, Beat(bar), 4, c, 4, 1.0f, "0241", 0.4f, 2.0f);
    });
    Phrase(s, bell, kBreak, 4, "A5:2 C6:2 | B5:4 | A5:2 F5:2 | G5:4", 0.45f);
    bed(kA2, chordsA, "01234321", true);
    Phrase(s, flute, kA2, 8, tuneA);
    Phrase(s, bell, kA2, 8, "r:4 | r:2 D6:2 | r:4 | r:2 G5:2 | r:4 | r:2 B5:2 | r:4 | r:2 A5:2", 0.35f);
    bed(kCoda, "Fmaj7 G Fmaj7 G", "01234321", true);
    Phrase(s, flute, kCoda, 4, "E5:2 G5:2 | B5:4 | A5:2 C6:2 | D6:3 r:1", 0.7f);
    s.Note(bell, Beat(kA), 3, Score::Midi("F5"), 0.5f);
    s.Note(bell, Beat(kA) + 16.0f, 3, Score::Midi("C6"), 0.45f);
    s.Note(bell, Beat(kB) + 8.0f, 3, Score::Midi("B5"), 0.35f);

    for (int from : {kA, kB, kA2, kCoda})
        s.Pattern(D::TomLow, from, from == kCoda ? 4 : 8, "x...............", 0.15f, 0.0f, 0.4f, 0.8f);
    for (const auto& [beat, pan, tune] :
         std::vector<std::tuple<float, float, float>>{{Beat(kIntro) + 7.0f, 0.5f, 1.0f},
                                                      {Beat(kA) + 15.0f, 0.5f, 1.0f},
                                                      {Beat(kA) + 31.0f, -0.5f, 1.2f},
                                                      {Beat(kB) + 15.0f, -0.4f, 1.1f},
                                                      {Beat(kBreak) + 3.0f, 0.5f, 1.3f},
                                                      {Beat(kBreak) + 11.0f, -0.5f, 1.0f},
                                                      {Beat(kA2) + 31.0f, 0.5f, 1.2f},
                                                      {Beat(kCoda) + 12.0f, -0.4f, 1.0f}})
        s.Hit(D::Chime, beat, 0.55f, 0.12f, pan, 0.6f, tune);
    s.gain = 0.394f;
    return s;
}

// Caves of crystal: music-box arpeggios ringing in echoes, a kalimba tune and falling drops.
// The music box and the drops, the kalimba's tune and its second ending, a second tune that
// climbs to E6, a break of drops and pad, and the tune once more.
Song Tunes::CrystalCaverns() {
    constexpr int kIntro = 0, kA = 4, kA2 = 12, kB = 20, kBreak = 28, kA3 = 32, kBars = 40;
    Song s("Crystal Caverns", 100, kBars);
    s.reverb.roomSize = 0.93f;
    s.reverb.damping = 0.15f;
    s.reverb.preDelay = 0.04f;
    s.echoBeats = 0.75f;
    s.echo.feedback = 0.5f;
    s.echo.tone = 6000.0f;
    const int box = s.AddTrack(Instruments::MusicBox(), 0.25f, -0.3f, 0.35f, 0.4f);
    const int kalimba = s.AddTrack(Instruments::Kalimba(), 0.5f, 0.2f, 0.35f, 0.2f);
    const int pad = s.AddTrack(Instruments::DarkPad(), 0.18f, 0.0f, 0.45f);
    const int bass = s.AddTrack(Instruments::RoundBass(), 0.26f, 0.0f, 0.08f);
    const std::string opening =
        "B5:1 G5:0.5 E5:0.5 F#5:1 G5:1 | E5:2 G5:1 E5:1 | D5:1 G5:0.5 B5:0.5 A5:1 G5:1 | F#5:3 r:1 |";
    const char* chordsA = "Em C G D Em C Am B";
    auto bed = [&](int first, const char* progression, const char* order, bool withBass) {
        EachBar(first, progression, [&](int bar, const std::string& c) {
            s.Arp(box, Beat(bar), 4, c, 5, 0.5f, order, 0.45f);
            s.Pad(pad, Beat(bar), 4, c, 3, 0.45f);
            if (withBass) Walk(s, bass, Beat(bar), c, 2, "0:2 0:1.5 2:0.5", 0.6f);
        });
    };
    bed(kIntro, "Em C Em B", "0.2.4.2.", false);
    bed(kA, chordsA, "01234231", true);
    Phrase(s, kalimba, kA, 8,
           opening + "B5:1 E6:0.5 D6:0.5 B5:1 G5:1 | A5:1 G5:1 E5:2 | C6:1 B5:0.5 A5:0.5 E5:1 A5:1 | D#6:2 B5:2");
    bed(kA2, chordsA, "01234231", true);
    Phrase(s, kalimba, kA2, 8,
           opening + "E6:1 D6:0.5 B5:0.5 G5:1 E5:1 | F#5:1 A5:1 C6:2 | B5:1 A5:0.5 G5:0.5 E5:1 C6:1 | B5:4");
    bed(kB, "C D Bm Em Am D G B", "02413142", true);
    Phrase(
        s, kalimba, kB, 8,
        "E5:1 G5:1 C6:1.5 B5:0.5 | A5:1 F#5:1 D5:2 | F#5:1 B5:1 D6:1 B5:1 | G5:3 r:1 | A5:0.5 C6:0.5 E6:1 C6:1 A5:1 |"
        "F#5:1 A5:0.5 F#5:0.5 D5:2 | B4:1 D5:1 G5:1 B5:1 | D#6:2 F#5:2");
    // Break: the pad, the music box on every other step, the drops.
    EachBar(kBreak, "Em Am Em B", [&](int bar, const std::string& c) {
        s.Pad(pad, Beat(bar), 4, c, 3, 0.5f);
        s.Arp(box, Beat(bar), 4, c, 5, 1.0f, "0.3.", 0.4f);
    });
    bed(kA3, chordsA, "01234231", true);
    Phrase(s, kalimba, kA3, 8,
           opening + "B5:1 E6:0.5 D6:0.5 B5:1 G5:1 | A5:1 G5:1 E5:2 | C6:1 B5:0.5 A5:0.5 E5:1 A5:1 | D#6:2 B5:2");
    // Drops from the ceiling, here and there; more of them in the break.
    const float drops[][3] = {{1.75f, 1.0f, 0.5f}, {5.5f, 1.3f, -0.4f},   {9.25f, 0.85f, 0.2f}, {14.0f, 1.5f, -0.6f},
                              {17.5f, 1.1f, 0.6f}, {21.75f, 0.9f, -0.2f}, {26.5f, 1.4f, 0.4f},  {30.25f, 1.2f, -0.5f}};
    for (int from : {kA, kA2, kB, kA3})
        for (const auto& d : drops) s.Hit(D::Drip, Beat(from) + d[0], 0.6f, 0.16f, d[2], 0.6f, d[1]);
    for (const auto& d : drops) s.Hit(D::Drip, Beat(kBreak) + d[0] / 2.0f, 0.6f, 0.17f, -d[2], 0.6f, d[1] * 1.1f);
    for (const auto& d : drops)
        if (d[0] < 16.0f) s.Hit(D::Drip, Beat(kIntro) + d[0], 0.55f, 0.14f, d[2], 0.6f, d[1]);
    for (int from : {kA, kA2, kB, kA3}) {
        s.Pattern(D::Kick, from, 8, "x.......x.......", 0.32f, 0.0f, 0.3f, 0.9f);
        s.Pattern(D::Shaker, from, 8, "..o...o...o...o.", 0.13f, 0.3f, 0.3f);
    }
    s.Pattern(D::Shaker, kB, 8, "o.o.o.o.o.o.o.o.", 0.10f, -0.3f, 0.3f);
    s.gain = 0.550f;
    return s;
}

// Ruins under falling stars: an arpeggiated synth, strings, brass and big drums in C minor. The
// arpeggio and the taiko, the brass tune (A) and its answer (B), a break under the stars, a
// bridge from F minor (C), the tune with a new arpeggio, and the answer to go round.
Song Tunes::StarfallRuins() {
    constexpr int kIntro = 0, kA = 4, kB = 12, kBreak = 20, kC = 24, kA2 = 32, kB2 = 40, kBars = 48;
    Song s("Starfall Ruins", 120, kBars);
    s.reverb.roomSize = 0.85f;
    s.echoBeats = 0.75f;
    s.echo.feedback = 0.3f;
    const int arp = s.AddTrack(Instruments::Arp(), 0.22f, -0.25f, 0.2f, 0.3f);
    const int strings = s.AddTrack(Instruments::StringPad(), 0.18f, 0.25f, 0.4f);
    const int brass = s.AddTrack(Instruments::Brass(), 0.34f, 0.05f, 0.25f, 0.08f);
    const int stars = s.AddTrack(Instruments::MusicBox(), 0.2f, 0.5f, 0.45f, 0.35f);
    const int bass = s.AddTrack(Instruments::SawBass(), 0.22f, 0.0f, 0.03f);
    const std::string tuneA =
        "G4:1.5 C5:0.5 Eb5:2 | Eb5:0.5 C5:0.5 Ab4:1 C5:2 | G5:1.5 F5:0.5 Eb5:1 Bb4:1 | D5:3 r:1 |"
        "G4:1.5 C5:0.5 Eb5:1 G5:1 | Ab5:1 G5:0.5 F5:0.5 Eb5:2 | F5:1 Eb5:1 C5:1 Ab4:1 | B4:2 D5:2";
    const std::string tuneB =
        "C5:1 Eb5:1 Ab5:2 | Bb5:1 Ab5:0.5 G5:0.5 F5:2 | G5:1 Bb5:1 D5:1 G5:1 | Eb5:2 C5:2 |"
        "Ab5:1.5 G5:0.5 F5:1 Eb5:1 | D5:1 Eb5:1 F5:1 Bb5:1 | B5:2 G5:1 D5:1 | G5:2 F5:1 D5:1";
    const char* chordsA = "Cm Ab Eb Bb Cm Ab Fm G";
    const char* chordsB = "Ab Bb Gm Cm Ab Bb G G";
    auto bed = [&](int first, const char* progression, const char* order, bool withBass) {
        EachBar(first, progression, [&](int bar, const std::string& c) {
            s.Arp(arp, Beat(bar), 4, c, 4, 0.25f, order, 0.5f);
            s.Pad(strings, Beat(bar), 4, c, 3, 0.5f);
            if (withBass) Walk(s, bass, Beat(bar), c, 2, "0:1 0+:0.5 0:0.5 0:1 0+:0.5 0:0.5", 0.7f);
            // A star falls every fourth bar.
            if (bar % 4 == 3) s.Line(stars, Beat(bar) + 2.0f, "G6:0.333 Eb6:0.333 C6:0.333 G5:1", 0.5f);
        });
    };
    bed(kIntro, "Cm Ab Cm G", "01232101", false);
    bed(kA, chordsA, "01232101", true);
    Phrase(s, brass, kA, 8, tuneA);
    bed(kB, chordsB, "01232101", true);
    Phrase(s, brass, kB, 8, tuneB);
    // Break: strings and falling stars, the arpeggio at half speed.
    EachBar(kBreak, "Ab Fm Cm G", [&](int bar, const std::string& c) {
        s.Pad(strings, Beat(bar), 4, c, 3, 0.55f);
        s.Arp(arp, Beat(bar), 4, c, 4, 0.5f, "0123", 0.4f);
        s.Line(stars, Beat(bar) + (bar % 2 ? 2.0f : 0.5f), "G6:0.333 Eb6:0.333 C6:0.333 G5:1", 0.45f);
    });
    bed(kC, "Fm Ab Eb Bb Fm Ab G G", "02132031", true);
    Phrase(s, brass, kC, 8,
           "C5:1.5 F5:0.5 Ab5:2 | G5:1 F5:0.5 Eb5:0.5 C5:2 | Bb4:1 Eb5:1 G5:1 Bb5:1 | Ab5:2 F5:2 | F5:1 Ab5:1 C6:2 |"
           "Bb5:1 Ab5:0.5 G5:0.5 Eb5:2 | D5:1 F5:1 G5:1 B5:1 | D6:2 B5:1 G5:1");
    bed(kA2, chordsA, "02130213", true);
    Phrase(s, brass, kA2, 8, tuneA);
    bed(kB2, chordsB, "01232101", true);
    Phrase(s, brass, kB2, 8, tuneB);
    Phrase(s, stars, kB2, 8, tuneB, 0.3f, 12);

    s.Pattern(D::Taiko, kIntro, 4, "x.......", 0.35f, -0.1f, 0.3f);
    for (int from : {kA, kB, kC, kA2, kB2}) {
        s.Pattern(D::Kick, from, 8, from == kC ? "x.......x......." : "x...x...x...x...", 0.52f);
        s.Pattern(D::Snare, from, 8, from == kC ? "........x......." : "....x.......x...", 0.4f, 0.0f, 0.2f);
        s.Pattern(D::HatClosed, from, 8, from == kA2 ? "..x.x.x...x.x.x." : "..x...x...x...x.", 0.21f, 0.3f);
        s.Pattern(D::Taiko, from, 8, "x.......", 0.35f, -0.1f, 0.3f);
        s.Hit(D::Crash, Beat(from), 0.7f, 0.2f, from % 8 ? -0.3f : 0.3f, 0.4f);
    }
    s.Pattern(D::Taiko, kBreak, 4, "x...............", 0.3f, -0.1f, 0.35f);
    for (int bar : {kA - 1, kC - 1, kA2 - 1, kBars - 1})
        s.Pattern(D::Snare, bar, 1, "............xxxx", 0.32f, 0.0f, 0.2f);
    s.gain = 0.618f;
    return s;
}

}  // namespace loglark_content
