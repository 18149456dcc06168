#pragma once
// Score: note and chord names as the tunes are written.
//
//   Score::Midi("F#4")          -> 66          (C4 is 60; sharps '#', flats 'b')
//   Score::Chord("Em7", 4)      -> {64, 67, 71, 74}
//   Score::Parse("E5 D5:0.5 C5:0.5 r:2 C4+E4+G4:4")
//       -> notes with beats; a length carries on to the next token until another is given;
//          'r' is a rest and '+' joins the pitches of a chord.
// A name that cannot be read is std::invalid_argument naming it.

#include <string_view>
#include <vector>

namespace loglark_content {

class Score {
public:
    struct Event {
        float beat = 0.0f;      // from the start of the line
        float beats = 1.0f;     // length
        std::vector<int> midi;  // empty for a rest
    };

    static int Midi(std::string_view name);
    // Chord names: a root (C, F#, Bb ...) then one of "", "m", "7", "m7", "maj7", "sus2",
    // "sus4", "dim", "aug", "add9", "m9", "6", "m6", "5"; the root is placed in `octave`.
    static std::vector<int> Chord(std::string_view name, int octave);
    static std::vector<Event> Parse(std::string_view line);
    // Total beats of a parsed line.
    static float Length(const std::vector<Event>& events);
};

}  // namespace loglark_content
