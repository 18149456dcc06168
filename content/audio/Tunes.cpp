#include "content/audio/Tunes.h"

#include <algorithm>
#include <stdexcept>
#include <string>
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
    const std::vector<int> tones = Score::Chord(chord, octave);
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
            len = std::stof(std::string(tok.substr(c + 1)));
            head = tok.substr(0, c);
        }
        if (head == "r") {
            beat += len;
            continue;
        }
        int shift = 0;
        while (!head.empty() && (head.back() == '+' || head.back() == '-')) {
            shift += head.back() == '+' ? 12 : -12;
            head.remove_suffix(1);
        }
        const int idx = std::stoi(std::string(head));
        const int size = static_cast<int>(tones.size());
        s.Note(track, beat, len, tones[static_cast<std::size_t>(idx % size)] + 12 * (idx / size) + shift, velocity);
        beat += len;
    }
}

// A strum: the chord's notes a moment apart, low to high (or high to low going up).
void Strum(Song& s, int track, float beat, float beats, const std::string& chord, int octave, float velocity,
           bool up = false, float spread = 0.03f) {
    std::vector<int> tones = Score::Chord(chord, octave);
    if (up) std::reverse(tones.begin(), tones.end());
    for (std::size_t k = 0; k < tones.size(); ++k)
        s.Note(track, beat + spread * static_cast<float>(k), beats, tones[k], velocity * (up ? 0.8f : 1.0f));
}

// Each bar's chord of a progression.
std::vector<std::string> Bars(std::string_view progression) { return Song::Chords(progression); }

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

// Bright and catchy: a square lead over marimba, bass and a steady beat.
Song Tunes::Title() {
    Song s("title", 116, 16);
    s.echoBeats = 0.75f;
    const int lead = s.AddTrack(Instruments::SquareLead(), 0.34f, 0.0f, 0.15f, 0.22f);
    const int marimba = s.AddTrack(Instruments::Marimba(), 0.4f, -0.35f, 0.2f);
    const int bass = s.AddTrack(Instruments::PluckBass(), 0.41f, 0.0f, 0.02f);
    const int pad = s.AddTrack(Instruments::WarmPad(), 0.16f, 0.25f, 0.35f);
    s.Line(lead, 0,
           "E5:1 G5:0.5 E5:0.5 D5:1 C5:1 | D5:1.5 B4:0.5 G4:2 | A4:0.5 C5:0.5 E5:1 D5:0.5 C5:0.5 A4:1 | C5:3 r:1 |"
           "E5:1 G5:0.5 E5:0.5 A5:1 G5:1 | D5:1 E5:0.5 D5:0.5 B4:2 | A4:0.5 C5:0.5 F5:1 E5:1 C5:1 | D5:3 r:1 |"
           "C6:1 B5:0.5 A5:0.5 E5:2 | F5:1 E5:0.5 D5:0.5 C5:2 | E5:0.5 G5:0.5 C6:1 B5:1 G5:1 | A5:1 G5:1 D5:2 |"
           "C6:1 B5:0.5 A5:0.5 E5:1 A5:1 | G5:1 F5:0.5 E5:0.5 D5:1 C5:1 | D5:1 F5:1 A5:1 G5:1 | G5:2 B4:1 D5:1");
    const auto chords = Bars("C G Am F C G F G Am F C G Am F Dm G");
    for (int bar = 0; bar < 16; ++bar) {
        const float b = bar * 4.0f;
        const std::string& c = chords[static_cast<std::size_t>(bar)];
        Walk(s, bass, b, c, 2, "0:1 0+:0.5 0:0.5 2:1 0+:0.5 1:0.5", 0.8f);
        s.Arp(marimba, b, 4, c, 4, 0.5f, "0.12.21.", 0.55f);
        s.Pad(pad, b, 4, c, 3, 0.5f);
    }
    s.Pattern(D::Kick, 0, 16, "x.......x.o.....", 0.56f);
    s.Pattern(D::Snare, 0, 16, "....x.......x...", 0.38f, 0.0f, 0.15f);
    s.Pattern(D::HatClosed, 0, 16, "x.o.x.o.x.o.x.oo", 0.25f, 0.3f);
    s.Pattern(D::Shaker, 0, 16, "..o...o...o...o.", 0.20f, -0.3f);
    s.Hit(D::Crash, 0, 0.6f, 0.18f, 0.2f, 0.3f);
    s.Hit(D::Crash, 32, 0.6f, 0.18f, -0.2f, 0.3f);
    s.gain = 0.581f;
    return s;
}

// Coffee-shop bossa: electric-piano comping, a walking bass, rim clave and a marimba tune.
Song Tunes::Shop() {
    Song s("shop", 104, 8);
    const int ep = s.AddTrack(Instruments::ElectricPiano(), 0.3f, -0.2f, 0.25f);
    const int melody = s.AddTrack(Instruments::Marimba(), 0.5f, 0.25f, 0.25f, 0.12f);
    const int bass = s.AddTrack(Instruments::RoundBass(), 0.34f, 0.0f, 0.03f);
    s.Line(melody, 0,
           "D5:1 F5:0.5 A5:1 G5:0.5 F5:1 | D5:2 Bb4:1 D5:1 | Eb5:1 G5:0.5 Bb5:1 A5:0.5 G5:1 | F5:2 Eb5:1 C5:1 |"
           "F5:1 A5:0.5 C6:1 A5:0.5 F5:1 | B5:1 A5:0.5 G5:0.5 F5:1 D5:1 | Eb5:1 D5:0.5 C5:0.5 Bb4:1 G4:1 |"
           "A4:2 C5:1 Eb5:1");
    const auto chords = Bars("Bbmaj7 Gm7 Cm7 F7 Dm7 G7 Cm7 F7");
    for (int bar = 0; bar < 8; ++bar) {
        const float b = bar * 4.0f;
        const std::string& c = chords[static_cast<std::size_t>(bar)];
        for (float at : {0.0f, 1.5f, 2.5f}) s.Pad(ep, b + at, 0.7f, c, 3, 0.5f);
        Walk(s, bass, b, c, 2, "0:1.5 2:0.5 2:1.5 0+:0.5", 0.8f);
    }
    s.Pattern(D::Rim, 0, 8, "x..x..x...x..x..", 0.3f, 0.25f, 0.1f);
    s.Pattern(D::Shaker, 0, 8, "xoooxoooxoooxooo", 0.18f, -0.3f);
    s.Pattern(D::Kick, 0, 8, "x.....x.x.....x.", 0.36f);
    s.Pattern(D::Brush, 0, 8, "....x.......x...", 0.2f, 0.1f, 0.2f);
    s.gain = 0.639f;
    return s;
}

// A folk tune among trees: finger-picked guitar, a flute, birds and a soft shaker.
Song Tunes::WhisperingWoods() {
    Song s("Whispering Woods", 96, 8);
    s.swing = 0.12f;
    s.reverb.roomSize = 0.75f;
    const int guitar = s.AddTrack(Instruments::Guitar(), 0.5f, -0.25f, 0.2f);
    const int flute = s.AddTrack(Instruments::Flute(), 0.45f, 0.2f, 0.35f, 0.15f);
    const int pad = s.AddTrack(Instruments::WarmPad(), 0.12f, 0.0f, 0.4f);
    const int birds = s.AddTrack(Instruments::Whistle(), 0.12f, 0.6f, 0.5f, 0.3f);
    const int bass = s.AddTrack(Instruments::RoundBass(), 0.26f, 0.0f, 0.05f);
    s.Line(flute, 0,
           "B4:1.5 A4:0.5 G4:1 D5:1 | A4:2 F#4:1 A4:1 | G4:1.5 F#4:0.5 E4:1 B4:1 | G4:3 r:1 |"
           "B4:1 D5:1 G5:1.5 F#5:0.5 | E5:1.5 D5:0.5 C5:1 E5:1 | D5:1 C5:0.5 B4:0.5 A4:1 C5:1 | D5:2 A4:1 F#4:1");
    const auto chords = Bars("G D Em C G C Am D");
    for (int bar = 0; bar < 8; ++bar) {
        const float b = bar * 4.0f;
        const std::string& c = chords[static_cast<std::size_t>(bar)];
        s.Arp(guitar, b, 4, c, 3, 0.5f, "02123212", 0.6f, 1.0f);
        s.Pad(pad, b, 4, c, 3, 0.5f);
        Walk(s, bass, b, c, 2, "0:2 2:2", 0.6f);
    }
    // Birdsong in the branches.
    s.Line(birds, 7.0f, "G6:0.125 B6:0.125 G6:0.25", 0.5f);
    s.Line(birds, 22.5f, "D7:0.125 B6:0.125 D7:0.125 r:0.125 A6:0.25", 0.4f);
    s.Line(birds, 29.0f, "E6:0.25 G6:0.125 E6:0.125", 0.45f);
    s.Pattern(D::Shaker, 0, 8, "x.o.x.o.x.o.x.oo", 0.21f, 0.35f);
    s.Pattern(D::Kick, 0, 8, "x.......x.......", 0.28f);
    s.Pattern(D::Brush, 0, 8, "....x.......x...", 0.18f, -0.1f, 0.2f);
    s.gain = 0.442f;
    return s;
}

// An island in the sun: ukulele strums, a marimba tune, log drums and congas.
Song Tunes::MoaiIsland() {
    Song s("Moai Island", 108, 16);
    const int uke = s.AddTrack(Instruments::Ukulele(), 0.36f, -0.3f, 0.15f);
    const int melody = s.AddTrack(Instruments::Marimba(), 0.55f, 0.15f, 0.2f, 0.1f);
    const int sparkle = s.AddTrack(Instruments::Kalimba(), 0.2f, 0.5f, 0.3f, 0.2f);
    const int bass = s.AddTrack(Instruments::RoundBass(), 0.32f, 0.0f, 0.03f);
    s.Line(melody, 0,
           "C5:0.5 A4:0.5 C5:1 F5:1 E5:0.5 C5:0.5 | D5:1.5 C5:0.5 Bb4:1 D5:1 | C5:0.5 A4:0.5 F4:1 A4:1 C5:1 |"
           "G4:3 r:1 | A4:0.5 C5:0.5 F5:1 G5:1 A5:1 | F5:1 D5:1 F5:1.5 D5:0.5 | E5:1 G5:1 E5:1 C5:1 | F5:3 r:1 |"
           "A5:1 G5:0.5 F5:0.5 D5:2 | F5:1 D5:0.5 C5:0.5 Bb4:2 | A4:0.5 C5:0.5 F5:1 A5:1.5 G5:0.5 | G5:2 E5:2 |"
           "D5:1 F5:1 A5:1 D6:1 | C6:1 Bb5:0.5 A5:0.5 F5:2 | G5:1 A5:0.5 G5:0.5 E5:1 C5:1 | G5:2 E5:1 C5:1");
    const auto chords = Bars("F Bb F C F Bb C F Dm Bb F C Dm Bb C C");
    for (int bar = 0; bar < 16; ++bar) {
        const float b = bar * 4.0f;
        const std::string& c = chords[static_cast<std::size_t>(bar)];
        Strum(s, uke, b, 0.9f, c, 4, 0.7f);
        Strum(s, uke, b + 1.0f, 0.4f, c, 4, 0.45f);
        Strum(s, uke, b + 1.5f, 0.9f, c, 4, 0.6f, true);
        Strum(s, uke, b + 2.5f, 0.9f, c, 4, 0.6f, true);
        Strum(s, uke, b + 3.5f, 0.4f, c, 4, 0.5f, true);
        Walk(s, bass, b, c, 2, "0:1.5 2:0.5 0+:1 2:1", 0.75f);
        if (bar % 4 == 3) s.Arp(sparkle, b + 2.0f, 2, c, 6, 0.25f, "2101", 0.45f);
    }
    s.Pattern(D::LogDrum, 0, 16, "x..x..x...x.x...", 0.4f, -0.1f, 0.1f);
    s.Pattern(D::CongaHigh, 0, 16, "..o...o...o..oo.", 0.3f, 0.4f, 0.1f);
    s.Pattern(D::CongaLow, 0, 16, "o.......o.......", 0.35f, 0.3f, 0.1f);
    s.Pattern(D::Shaker, 0, 16, "x.o.x.o.x.o.x.o.", 0.16f, -0.4f);
    s.gain = 0.630f;
    return s;
}

// Desert heat: a drone, an oud in the Phrygian dominant mode and a goblet-drum rhythm.
Song Tunes::GoldenDunes() {
    Song s("Golden Dunes", 92, 8);
    s.reverb.roomSize = 0.85f;
    const int oud = s.AddTrack(Instruments::Oud(), 0.55f, 0.15f, 0.25f, 0.12f);
    const int drone = s.AddTrack(Instruments::Drone(), 0.14f, 0.0f, 0.3f);
    const int choir = s.AddTrack(Instruments::Choir(), 0.14f, -0.25f, 0.45f);
    const int flute = s.AddTrack(Instruments::Shakuhachi(), 0.22f, -0.4f, 0.4f, 0.2f);
    s.Line(oud, 0,
           "E4:0.5 F4:0.5 G#4:1 A4:0.5 G#4:0.5 F4:1 | E4:3 r:1 | G#4:0.5 A4:0.5 B4:1 C5:0.5 B4:0.5 A4:0.5 G#4:0.5 |"
           "A4:2 G#4:1 F4:1 | E5:1 D5:0.5 C5:0.5 B4:1 A4:1 | C5:0.5 B4:0.5 A4:0.5 G#4:0.5 A4:2 |"
           "G#4:0.5 F4:0.5 E4:0.5 F4:0.5 G#4:1 B4:1 | A4:0.5 G#4:0.5 F4:1 E4:2");
    // The oud's quick repeated notes between phrases.
    s.Line(oud, 6.0f, "E4:0.25 E4:0.25 E4:0.25 E4:0.25", 0.45f);
    s.Line(oud, 22.0f, "B3:0.25 B3:0.25 E4:0.5", 0.45f);
    s.Line(flute, 16.0f, "B5:2 C6:1 B5:1 | G#5:4", 0.5f);
    // The drone changes hands halfway, the two crossing over, so it never swells at the seam.
    s.Note(drone, 0, 17, Score::Midi("E2"), 0.7f);
    s.Note(drone, 16, 17, Score::Midi("E2"), 0.7f);
    s.Note(drone, 0, 17, Score::Midi("B2"), 0.5f);
    s.Note(drone, 16, 17, Score::Midi("B2"), 0.5f);
    const auto chords = Bars("E E F E Dm F E E");
    for (int bar = 0; bar < 8; ++bar) s.Pad(choir, bar * 4.0f, 4, chords[static_cast<std::size_t>(bar)], 3, 0.5f);
    s.Pattern(D::Doum, 0, 8, "x.......x.......", 0.6f, 0.0f, 0.15f);
    s.Pattern(D::Tek, 0, 8, "..x...x.....x...", 0.35f, 0.2f, 0.15f);
    s.Pattern(D::Tek, 0, 8, "...g.......g.g.g", 0.25f, -0.2f, 0.1f, 1.1f);
    s.Pattern(D::Shaker, 0, 8, "oooooooooooooooo", 0.10f, 0.4f);
    s.gain = 0.851f;
    return s;
}

// A quiet valley of bamboo: koto patterns, a breathy flute bending into its notes, wood blocks.
Song Tunes::BambooValley() {
    Song s("Bamboo Valley", 84, 8);
    s.reverb.roomSize = 0.82f;
    const int koto = s.AddTrack(Instruments::Koto(), 0.45f, -0.2f, 0.25f, 0.1f);
    const int flute = s.AddTrack(Instruments::Shakuhachi(), 0.42f, 0.2f, 0.4f, 0.18f);
    const int pad = s.AddTrack(Instruments::WarmPad(), 0.12f, 0.0f, 0.4f);
    const int bass = s.AddTrack(Instruments::RoundBass(), 0.22f, 0.0f, 0.05f);
    s.Line(flute, 0,
           "A4:2 B4:1 A4:1 | F#4:1.5 E4:0.5 D4:2 | E4:1 F#4:1 A4:1.5 B4:0.5 | A4:4 |"
           "D5:2 B4:1 A4:1 | B4:1 A4:0.5 F#4:0.5 E4:2 | F#4:1 A4:1 E4:1 D4:1 | E4:4");
    const auto chords = Bars("Dsus2 Bm7 Gmaj7 Asus4 Dsus2 Bm7 Gmaj7 Asus2");
    for (int bar = 0; bar < 8; ++bar) {
        const float b = bar * 4.0f;
        const std::string& c = chords[static_cast<std::size_t>(bar)];
        s.Arp(koto, b, 4, c, 4, 0.5f, bar % 2 ? "3210.123" : "0123.210", 0.55f, 1.5f);
        s.Pad(pad, b, 4, c, 3, 0.45f);
        Walk(s, bass, b, c, 2, "0:3 0:1", 0.55f);
    }
    s.Pattern(D::WoodBlock, 0, 8, "x.........o.....", 0.22f, 0.35f, 0.2f);
    s.Pattern(D::WoodBlock, 0, 8, "......g.......g.", 0.16f, -0.35f, 0.2f, 1.35f);
    s.Pattern(D::Taiko, 0, 8, "x...............", 0.28f, 0.0f, 0.2f);
    s.Hit(D::Chime, 15.0f, 0.6f, 0.12f, 0.5f, 0.5f);
    s.Hit(D::Chime, 31.0f, 0.6f, 0.12f, -0.5f, 0.5f, 1.12f);
    s.gain = 0.571f;
    return s;
}

// Ice and still water: glass and music-box arpeggios that echo, strings, a high whistle.
Song Tunes::FrozenFjord() {
    Song s("Frozen Fjord", 76, 8);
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
    s.Line(whistle, 0,
           "E5:2 A5:1 G5:1 | E5:3 C5:1 | D5:1 E5:1 G5:2 | D5:4 | E5:2 A5:1 B5:1 | C6:2 B5:1 A5:1 |"
           "F5:2 A5:1 G5:1 | G#5:4");
    const auto chords = Bars("Am7 Fmaj7 C G Am7 Fmaj7 Dm7 E");
    for (int bar = 0; bar < 8; ++bar) {
        const float b = bar * 4.0f;
        const std::string& c = chords[static_cast<std::size_t>(bar)];
        s.Arp(glass, b, 4, c, 4, 0.5f, "01234321", 0.5f);
        s.Pad(strings, b, 4, c, 3, 0.5f);
        Walk(s, bass, b, c, 2, "0:4", 0.5f);
    }
    s.Note(bell, 0, 4, Score::Midi("A5"), 0.5f);
    s.Note(bell, 16, 4, Score::Midi("E6"), 0.45f);
    s.Hit(D::Chime, 10.0f, 0.5f, 0.1f, 0.6f, 0.6f, 1.2f);
    s.Hit(D::Chime, 27.0f, 0.5f, 0.1f, -0.6f, 0.6f, 0.9f);
    // Ice settling far off.
    s.Pattern(D::Taiko, 0, 8, "x.......", 0.16f, 0.0f, 0.5f, 0.8f);
    s.gain = 0.482f;
    return s;
}

// Fire and drive: a growling bass, taiko and toms, brass stabs and a lead in harmonic minor.
Song Tunes::EmberVolcano() {
    Song s("Ember Volcano", 132, 16);
    s.reverb.roomSize = 0.6f;
    const int lead = s.AddTrack(Instruments::SynthLead(), 0.3f, 0.1f, 0.15f, 0.15f);
    const int bass = s.AddTrack(Instruments::SawBass(), 0.29f, 0.0f, 0.02f);
    const int brass = s.AddTrack(Instruments::Brass(), 0.22f, -0.3f, 0.2f);
    const int pad = s.AddTrack(Instruments::DarkPad(), 0.14f, 0.3f, 0.3f);
    s.Line(lead, 0,
           "D5:1.5 E5:0.5 F5:1 A5:1 | G5:0.5 F5:0.5 E5:1 D5:2 | F5:1.5 G5:0.5 A5:1 Bb5:1 | A5:1 G5:1 E5:2 |"
           "D5:1.5 E5:0.5 F5:1 A5:1 | D6:1 C6:0.5 Bb5:0.5 A5:2 | G5:1 F5:1 D5:1 F5:1 | E5:2 C#5:2 |"
           "Bb5:1 A5:0.5 G5:0.5 D5:2 | F5:1 G5:0.5 F5:0.5 D5:2 | A5:1 D6:1 C6:1 A5:1 | C#6:2 A5:2 |"
           "G5:1 Bb5:1 D6:1 Bb5:1 | C6:1 Bb5:0.5 A5:0.5 F5:2 | E5:1 G5:1 A5:1 C#6:1 | E6:2 A5:2");
    const auto chords = Bars("Dm Dm Bb C Dm Dm Bb A Gm Bb Dm A Gm Bb A A");
    for (int bar = 0; bar < 16; ++bar) {
        const float b = bar * 4.0f;
        const std::string& c = chords[static_cast<std::size_t>(bar)];
        Walk(s, bass, b, c, 2, "0:0.5 0 0+ 0 0 0 0+ 0", 0.8f);
        s.Pad(brass, b, 0.6f, c, 4, 0.7f);
        s.Pad(brass, b + 1.5f, 0.4f, c, 4, 0.55f);
        s.Pad(pad, b, 4, c, 3, 0.5f);
    }
    s.Pattern(D::Kick, 0, 16, "x...x...x...x.x.", 0.56f);
    s.Pattern(D::Snare, 0, 16, "....x.......x...", 0.42f, 0.0f, 0.12f);
    s.Pattern(D::HatClosed, 0, 16, "x.x.x.x.x.x.x.x.", 0.20f, 0.3f);
    s.Pattern(D::Taiko, 0, 16, "x.........x.....", 0.4f, -0.1f, 0.2f);
    for (int bar : {7, 15}) {
        const float b = bar * 4.0f + 2.0f;
        s.Hit(D::TomHigh, b, 0.8f, 0.4f, 0.3f, 0.15f);
        s.Hit(D::TomHigh, b + 0.5f, 0.7f, 0.4f, 0.2f, 0.15f);
        s.Hit(D::TomLow, b + 1.0f, 0.8f, 0.45f, -0.2f, 0.15f);
        s.Hit(D::TomLow, b + 1.5f, 0.9f, 0.45f, -0.3f, 0.15f);
    }
    s.Hit(D::Crash, 0, 0.7f, 0.2f, 0.2f, 0.3f);
    s.Hit(D::Crash, 32, 0.7f, 0.2f, -0.2f, 0.3f);
    s.gain = 0.618f;
    return s;
}

// Fog over still water: a low clarinet, muted plucks, brushes with a lazy swing, frogs.
Song Tunes::MistyMarsh() {
    Song s("Misty Marsh", 84, 8);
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
    s.Line(clarinet, 0,
           "B3:1 D4:0.5 F#4:1.5 E4:1 | G4:1.5 F#4:0.5 E4:2 | D4:0.5 E4:0.5 F#4:1 B4:1 A4:1 |"
           "F#4:2 E4:1 C#4:1 | B3:1 D4:0.5 F#4:1.5 A4:1 | B4:1.5 A4:0.5 G4:2 | E4:1 G4:1 F#4:1 E4:1 |"
           "C#4:2 A#3:2");
    const auto chords = Bars("Bm Em Bm F#7 Bm G Em F#7");
    for (int bar = 0; bar < 8; ++bar) {
        const float b = bar * 4.0f;
        const std::string& c = chords[static_cast<std::size_t>(bar)];
        s.Arp(plucks, b, 4, c, 3, 0.5f, ".1.2.1.2", 0.55f);
        s.Pad(pad, b, 4, c, 3, 0.45f);
        Walk(s, bass, b, c, 2, "0:1 2:1 0+:1 1:1", 0.65f);
    }
    s.Pattern(D::Brush, 0, 8, "o.g.o.g.o.g.o.g.", 0.22f, 0.2f, 0.2f);
    s.Pattern(D::Rim, 0, 8, "....x.......x...", 0.16f, -0.2f, 0.25f);
    s.Hit(D::Croak, 7.5f, 0.7f, 0.3f, 0.6f, 0.3f);
    s.Hit(D::Croak, 8.0f, 0.6f, 0.25f, 0.6f, 0.3f, 1.1f);
    s.Hit(D::Croak, 21.0f, 0.7f, 0.3f, -0.6f, 0.3f, 0.85f);
    s.Hit(D::Drip, 13.5f, 0.5f, 0.12f, 0.3f, 0.5f, 0.45f);
    s.Hit(D::Drip, 28.5f, 0.5f, 0.12f, -0.4f, 0.5f, 0.5f);
    s.gain = 0.851f;
    return s;
}

// High and serene: harp arpeggios, a soft choir, bells and a flute in the Lydian mode.
Song Tunes::CloudTemple() {
    Song s("Cloud Temple", 90, 8);
    s.reverb.roomSize = 0.95f;
    s.reverb.damping = 0.25f;
    const int harp = s.AddTrack(Instruments::Harp(), 0.42f, -0.25f, 0.35f, 0.1f);
    const int choir = s.AddTrack(Instruments::Choir(), 0.2f, 0.1f, 0.5f);
    const int flute = s.AddTrack(Instruments::Flute(), 0.38f, 0.25f, 0.45f, 0.2f);
    const int bell = s.AddTrack(Instruments::Bell(), 0.2f, 0.4f, 0.5f, 0.2f);
    const int bass = s.AddTrack(Instruments::RoundBass(), 0.21f, 0.0f, 0.1f);
    s.Line(flute, 0,
           "C5:1 E5:1 A5:2 | B5:1.5 A5:0.5 G5:1 D5:1 | E5:2 G5:1 A5:1 | B4:4 | A5:1 B5:1 C6:2 |"
           "D6:1 B5:1 G5:2 | A5:1.5 G5:0.5 E5:1 C5:1 | D5:4");
    const auto chords = Bars("Fmaj7 G Am7 Em7 Fmaj7 G Fmaj7 G");
    for (int bar = 0; bar < 8; ++bar) {
        const float b = bar * 4.0f;
        const std::string& c = chords[static_cast<std::size_t>(bar)];
        s.Arp(harp, b, 4, c, 3, 0.5f, "01234321", 0.5f, 1.5f);
        s.Pad(choir, b, 4, c, 4, 0.45f);
        Walk(s, bass, b, c, 2, "0:4", 0.5f);
    }
    s.Note(bell, 0, 3, Score::Midi("F5"), 0.5f);
    s.Note(bell, 16, 3, Score::Midi("C6"), 0.45f);
    s.Note(bell, 24, 3, Score::Midi("B5"), 0.35f);
    s.Pattern(D::TomLow, 0, 8, "x...............", 0.15f, 0.0f, 0.4f, 0.8f);
    s.Hit(D::Chime, 15.0f, 0.55f, 0.12f, 0.5f, 0.6f);
    s.Hit(D::Chime, 31.0f, 0.55f, 0.12f, -0.5f, 0.6f, 1.2f);
    s.gain = 0.369f;
    return s;
}

// Caves of crystal: music-box arpeggios ringing in echoes, a kalimba tune and falling drops.
Song Tunes::CrystalCaverns() {
    Song s("Crystal Caverns", 100, 8);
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
    s.Line(kalimba, 0,
           "B5:1 G5:0.5 E5:0.5 F#5:1 G5:1 | E5:2 G5:1 E5:1 | D5:1 G5:0.5 B5:0.5 A5:1 G5:1 | F#5:3 r:1 |"
           "B5:1 E6:0.5 D6:0.5 B5:1 G5:1 | A5:1 G5:1 E5:2 | C6:1 B5:0.5 A5:0.5 E5:1 A5:1 | D#6:2 B5:2");
    const auto chords = Bars("Em C G D Em C Am B");
    for (int bar = 0; bar < 8; ++bar) {
        const float b = bar * 4.0f;
        const std::string& c = chords[static_cast<std::size_t>(bar)];
        s.Arp(box, b, 4, c, 5, 0.5f, "01234231", 0.45f);
        s.Pad(pad, b, 4, c, 3, 0.45f);
        Walk(s, bass, b, c, 2, "0:2 0:1.5 2:0.5", 0.6f);
    }
    // Drops from the ceiling, here and there.
    const float drops[][3] = {{1.75f, 1.0f, 0.5f},  {5.5f, 1.3f, -0.4f}, {9.25f, 0.85f, 0.2f}, {14.0f, 1.5f, -0.6f},
                              {17.5f, 1.1f, 0.6f},  {21.75f, 0.9f, -0.2f}, {26.5f, 1.4f, 0.4f}, {30.25f, 1.2f, -0.5f}};
    for (const auto& d : drops) s.Hit(D::Drip, d[0], 0.6f, 0.16f, d[2], 0.6f, d[1]);
    s.Pattern(D::Kick, 0, 8, "x.......x.......", 0.32f, 0.0f, 0.3f, 0.9f);
    s.Pattern(D::Shaker, 0, 8, "..o...o...o...o.", 0.13f, 0.3f, 0.3f);
    s.gain = 0.526f;
    return s;
}

// Ruins under falling stars: an arpeggiated synth, strings, brass and big drums in C minor.
Song Tunes::StarfallRuins() {
    Song s("Starfall Ruins", 120, 16);
    s.reverb.roomSize = 0.85f;
    s.echoBeats = 0.75f;
    s.echo.feedback = 0.3f;
    const int arp = s.AddTrack(Instruments::Arp(), 0.22f, -0.25f, 0.2f, 0.3f);
    const int strings = s.AddTrack(Instruments::StringPad(), 0.18f, 0.25f, 0.4f);
    const int brass = s.AddTrack(Instruments::Brass(), 0.34f, 0.05f, 0.25f, 0.08f);
    const int stars = s.AddTrack(Instruments::MusicBox(), 0.2f, 0.5f, 0.45f, 0.35f);
    const int bass = s.AddTrack(Instruments::SawBass(), 0.22f, 0.0f, 0.03f);
    s.Line(brass, 0,
           "G4:1.5 C5:0.5 Eb5:2 | Eb5:0.5 C5:0.5 Ab4:1 C5:2 | G5:1.5 F5:0.5 Eb5:1 Bb4:1 | D5:3 r:1 |"
           "G4:1.5 C5:0.5 Eb5:1 G5:1 | Ab5:1 G5:0.5 F5:0.5 Eb5:2 | F5:1 Eb5:1 C5:1 Ab4:1 | B4:2 D5:2 |"
           "C5:1 Eb5:1 Ab5:2 | Bb5:1 Ab5:0.5 G5:0.5 F5:2 | G5:1 Bb5:1 D5:1 G5:1 | Eb5:2 C5:2 |"
           "Ab5:1.5 G5:0.5 F5:1 Eb5:1 | D5:1 Eb5:1 F5:1 Bb5:1 | B5:2 G5:1 D5:1 | G5:2 F5:1 D5:1");
    const auto chords = Bars("Cm Ab Eb Bb Cm Ab Fm G Ab Bb Gm Cm Ab Bb G G");
    for (int bar = 0; bar < 16; ++bar) {
        const float b = bar * 4.0f;
        const std::string& c = chords[static_cast<std::size_t>(bar)];
        s.Arp(arp, b, 4, c, 4, 0.25f, "01232101", 0.5f);
        s.Pad(strings, b, 4, c, 3, 0.5f);
        Walk(s, bass, b, c, 2, "0:1 0+:0.5 0:0.5 0:1 0+:0.5 0:0.5", 0.7f);
        // A star falls every fourth bar.
        if (bar % 4 == 3) s.Line(stars, b + 2.0f, "G6:0.333 Eb6:0.333 C6:0.333 G5:1", 0.5f);
    }
    s.Pattern(D::Kick, 0, 16, "x...x...x...x...", 0.52f);
    s.Pattern(D::Snare, 0, 16, "....x.......x...", 0.4f, 0.0f, 0.2f);
    s.Pattern(D::HatClosed, 0, 16, "..x...x...x...x.", 0.21f, 0.3f);
    s.Pattern(D::Taiko, 0, 16, "x.......", 0.35f, -0.1f, 0.3f);
    s.Hit(D::Crash, 0, 0.7f, 0.2f, 0.3f, 0.4f);
    s.Hit(D::Crash, 32, 0.7f, 0.2f, -0.3f, 0.4f);
    s.gain = 0.598f;
    return s;
}

}  // namespace loglark_content
