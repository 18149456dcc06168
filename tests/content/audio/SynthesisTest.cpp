// The toolkit's pieces where a fault would be heard: notes in tune, ends at silence, names
// read right, loops folding their tails into their starts.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "content/audio/AudioBuffer.h"
#include "content/audio/Envelope.h"
#include "content/audio/Instruments.h"
#include "content/audio/Score.h"
#include "content/audio/Song.h"

namespace loglark_content {
namespace {

// The strongest frequency near `expected` (a fine scan of the correlation with a sine).
double PitchOf(const std::vector<float>& s, int rate, double expected, std::size_t from, std::size_t to) {
    double best = 0.0, bestF = 0.0;
    for (double cents = -60.0; cents <= 60.0; cents += 0.5) {
        const double f = expected * std::exp2(cents / 1200.0);
        double re = 0.0, im = 0.0;
        for (std::size_t i = from; i < to; ++i) {
            const double ph = 2.0 * std::numbers::pi * f * static_cast<double>(i) / rate;
            re += s[i] * std::cos(ph);
            im += s[i] * std::sin(ph);
        }
        const double m = re * re + im * im;
        if (m > best) {
            best = m;
            bestF = f;
        }
    }
    return bestF;
}

TEST(Synthesis, NotesOfEveryKindAreInTune) {
    const int rate = 48000;
    struct Case {
        const char* name;
        Instrument instrument;
        const char* note;
    } cases[] = {
        {"guitar", Instruments::Guitar(), "A4"},  {"guitar high", Instruments::Guitar(), "E6"},
        {"harp low", Instruments::Harp(), "C3"},  {"marimba", Instruments::Marimba(), "G5"},
        {"flute", Instruments::Flute(), "D5"},    {"pad", Instruments::WarmPad(), "C4"},
        {"bass", Instruments::RoundBass(), "A2"}, {"brass", Instruments::Brass(), "F4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Instrument in = c.instrument;
        in.vibratoCents = 0.0f;  // measure the note itself
        in.glideSemitones = 0.0f;
        in.unison = 1;  // detuned voices would blur the measure
        const double f = Instrument::Frequency(static_cast<float>(Score::Midi(c.note)));
        const auto s = in.Render(static_cast<float>(f), 0.6f, 0.8f, rate, 7);
        const double measured = PitchOf(s, rate, f, rate / 10, rate / 2);
        EXPECT_NEAR(1200.0 * std::log2(measured / f), 0.0, 5.0) << measured << " Hz for " << f;
    }
}

TEST(Synthesis, EnvelopesAndNotesStartAndEndOnSilence) {
    const Envelope e(0.01f, 0.2f, 0.5f, 0.1f);
    EXPECT_FLOAT_EQ(e.Value(0.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(e.Value(0.01f, 1.0f), 1.0f);
    EXPECT_NEAR(e.Value(0.6f, 1.0f), 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(e.Value(1.1f, 1.0f), 0.0f);
    EXPECT_GT(e.Value(1.05f, 1.0f), 0.0f);
    // A note let go before its attack is done falls from where it got to, never jumping.
    EXPECT_LT(e.Value(0.0051f, 0.005f), e.Value(0.005f, 1.0f) + 1e-4f);
    for (const Instrument& in :
         {Instruments::SawBass(), Instruments::Bell(), Instruments::Koto(), Instruments::Choir()}) {
        const auto s = in.Render(220.0f, 0.3f, 1.0f, 48000, 3);
        EXPECT_LT(std::abs(s.front()), 1e-3f);
        EXPECT_EQ(s.back(), 0.0f);
        // The last millisecond has faded right down.
        for (std::size_t i = s.size() - 48; i < s.size(); ++i) ASSERT_LT(std::abs(s[i]), 0.01f);
    }
}

TEST(Synthesis, NoteAndChordNames) {
    EXPECT_EQ(Score::Midi("C4"), 60);
    EXPECT_EQ(Score::Midi("A4"), 69);
    EXPECT_EQ(Score::Midi("F#3"), 54);
    EXPECT_EQ(Score::Midi("Bb2"), 46);
    EXPECT_EQ(Score::Midi("Cb4"), 59);
    EXPECT_EQ(Score::Midi("B#3"), 60);
    EXPECT_EQ(Score::Chord("Em7", 4), (std::vector<int>{64, 67, 71, 74}));
    EXPECT_EQ(Score::Chord("Bbmaj7", 3), (std::vector<int>{58, 62, 65, 69}));
    EXPECT_EQ(Score::Chord("F#7", 3), (std::vector<int>{54, 58, 61, 64}));
    const auto line = Score::Parse("E5 D5:0.5 C5 r:2 | C4+E4+G4:4");
    ASSERT_EQ(line.size(), 5u);
    EXPECT_FLOAT_EQ(line[2].beat, 1.5f);  // C5 keeps the half beat
    EXPECT_FLOAT_EQ(line[2].beats, 0.5f);
    EXPECT_TRUE(line[3].midi.empty());
    EXPECT_EQ(line[4].midi, (std::vector<int>{60, 64, 67}));
    EXPECT_FLOAT_EQ(Score::Length(line), 8.0f);
    for (const char* bad : {"H4", "C", "C#x", "E5:0", "E5:-1", "E5:fast", "C4++E4"})
        EXPECT_THROW(Score::Parse(bad), std::invalid_argument) << bad;
    EXPECT_THROW(Score::Chord("Cblues", 4), std::invalid_argument);
    EXPECT_EQ(Score::Midi("G9"), 127);
    EXPECT_THROW(Score::Midi("A9"), std::invalid_argument);
}

TEST(Synthesis, ALoopFoldsWhatRingsPastItsEndIntoItsStart) {
    AudioBuffer loop(1000, 100, true);
    AudioBuffer once(1000, 100, false);
    const std::vector<float> sound(30, 1.0f);
    loop.AddMono(90, sound, 1.0f, 0.0f);
    once.AddMono(90, sound, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(loop.left()[95], 1.0f);
    EXPECT_FLOAT_EQ(loop.left()[15], 1.0f);  // 90 + 25 wraps to 15
    EXPECT_FLOAT_EQ(loop.left()[25], 0.0f);
    EXPECT_FLOAT_EQ(once.left()[15], 0.0f);  // a one-shot just stops
    loop.AddMono(-5, sound, 1.0f, 1.0f);     // before the start: from the end
    EXPECT_FLOAT_EQ(loop.right()[96], 1.0f + std::numbers::sqrt2_v<float>);
    EXPECT_FLOAT_EQ(loop.left()[96], 1.0f);  // hard right adds nothing on the left
}

TEST(Synthesis, ASongOfNotesCrossingItsEndLoopsAsIfPlayedTwice) {
    Song s("probe", 120, 2);
    s.echoBeats = 0.5f;
    const int lead = s.AddTrack(Instruments::Flute(), 0.5f, 0.3f, 0.5f, 0.5f);
    const int pad = s.AddTrack(Instruments::WarmPad(), 0.3f, -0.3f, 0.5f);
    s.Line(lead, 6.0f, "E5:1 G5:2");  // rings over the end into the start
    s.Note(pad, 7.0f, 3.0f, 48);
    s.Hit(Drums::Kind::Crash, 7.5f, 0.8f, 0.3f, 0.0f, 0.5f);
    const AudioBuffer once = s.Render(8000);
    const AudioBuffer twice = s.Repeated(2).Render(8000);
    ASSERT_EQ(twice.frames(), 2 * once.frames());
    float worst = 0.0f;
    for (std::size_t i = 0; i < twice.frames(); ++i)
        worst = std::max(worst, std::abs(twice.left()[i] - once.left()[i % once.frames()]));
    EXPECT_LT(worst, 1e-3f);
    // And the start really holds the tail: the first beat is not silent.
    float start = 0.0f;
    for (std::size_t i = 0; i < 4000; ++i) start = std::max(start, std::abs(once.left()[i]));
    EXPECT_GT(start, 0.05f);
}

}  // namespace
}  // namespace loglark_content
