/*
 * Reads note names, chord names and whole lines of notes into MIDI numbers and beats. Notes and
 * chords share one reader for the root, which returns the pitch class and the characters used, so
 * the caller goes on from there with the octave or the chord kind. A line is cut into tokens laid
 * end to end in time, each of its pitches read as a note name. Text that does not fit ends in
 * std::invalid_argument quoting it. Nothing is kept between calls.
 */
#include "content/audio/Score.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace loglark_content {

namespace {

int PitchClass(char letter) {
    switch (letter) {
        case 'C': return 0;
        case 'D': return 2;
        case 'E': return 4;
        case 'F': return 5;
        case 'G': return 7;
        case 'A': return 9;
        case 'B': return 11;
        default: return -1;
    }
}

// The root's pitch class and how many characters it took.
std::pair<int, std::size_t> Root(std::string_view name) {
    if (name.empty()) return {-1, 0};
    int pc = PitchClass(name[0]);
    if (pc < 0) return {-1, 0};
    std::size_t used = 1;
    if (name.size() > 1 && name[1] == '#') {
        ++pc;
        ++used;
    } else if (name.size() > 1 && name[1] == 'b') {
        --pc;
        ++used;
    }
    // Adding 12 keeps the remainder from going negative: Cb gives -1 and wraps to 11, B# gives 12
    // and wraps to 0.
    return {(pc + 12) % 12, used};
}

[[noreturn]] void Bad(std::string_view what, std::string_view name) {
    throw std::invalid_argument(std::string(what) + " \"" + std::string(name) + "\"");
}

}  // namespace

int Score::Midi(std::string_view name) {
    const auto [pc, used] = Root(name);
    if (pc < 0) Bad("not a note name:", name);
    // Cb and B# cross the octave line: count from the letter's own octave.
    const int letter = PitchClass(name[0]);
    // The wrapped pitch class would put these an octave off. Cb4 is 60 + 0 - 1 = 59, just under
    // C4, and B#4 is 60 + 11 + 1 = 72, the same key as C5.
    const int shift = used > 1 ? (name[1] == '#' ? 1 : -1) : 0;
    std::string_view digits = name.substr(used);
    int octave = 0;
    bool negative = false;
    if (!digits.empty() && digits[0] == '-') {
        negative = true;
        digits.remove_prefix(1);
    }
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), octave);
    // The whole rest must be digits: "C" has none and "C4x" stops early, so both are refused.
    if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size()) Bad("not a note name:", name);
    if (negative) octave = -octave;
    const int midi = 12 * (octave + 1) + letter + shift;
    if (midi < 0 || midi > 127) Bad("note out of range:", name);
    return midi;
}

// Unlike Midi, this uses the wrapped pitch class, so the root stays inside `octave`: Cb in octave
// 4 is 71, not 59. Higher steps may pass into the next octave, and the results are not held to
// 0..127.
std::vector<int> Score::Chord(std::string_view name, int octave) {
    const auto [pc, used] = Root(name);
    if (pc < 0) Bad("not a chord name:", name);
    const std::string_view kind = name.substr(used);
    std::vector<int> steps;
    if (kind.empty())
        steps = {0, 4, 7};
    else if (kind == "m")
        steps = {0, 3, 7};
    else if (kind == "7")
        steps = {0, 4, 7, 10};
    else if (kind == "m7")
        steps = {0, 3, 7, 10};
    else if (kind == "maj7")
        steps = {0, 4, 7, 11};
    else if (kind == "sus2")
        steps = {0, 2, 7};
    else if (kind == "sus4")
        steps = {0, 5, 7};
    else if (kind == "dim")
        steps = {0, 3, 6};
    else if (kind == "aug")
        steps = {0, 4, 8};
    else if (kind == "add9")
        steps = {0, 4, 7, 14};
    else if (kind == "m9")
        steps = {0, 3, 7, 10, 14};
    else if (kind == "6")
        steps = {0, 4, 7, 9};
    else if (kind == "m6")
        steps = {0, 3, 7, 9};
    else if (kind == "5")
        steps = {0, 7, 12};
    else
        Bad("unknown chord:", name);
    std::vector<int> out;
    for (int s : steps) out.push_back(12 * (octave + 1) + pc + s);
    return out;
}

std::vector<Score::Event> Score::Parse(std::string_view line) {
    std::vector<Event> out;
    // Both carry from token to token: "E5 D5:0.5 C5" starts its notes at beats 0, 1 and 1.5, and
    // C5 also lasts 0.5.
    float beat = 0.0f;
    float beats = 1.0f;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\n' || line[i] == '|')) ++i;
        if (i >= line.size()) break;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\n' && line[j] != '|') ++j;
        const std::string_view token = line.substr(i, j - i);
        i = j;
        std::string_view pitch = token;
        if (const auto colon = token.find(':'); colon != std::string_view::npos) {
            pitch = token.substr(0, colon);
            const std::string text(token.substr(colon + 1));
            try {
                std::size_t used = 0;
                beats = std::stof(text, &used);
                // The negated comparison refuses NaN as well as zero and negative lengths. Bad's
                // own exception is a std::logic_error too, so it passes through the catch below
                // and is thrown again with the same text.
                if (used != text.size() || !(beats > 0.0f)) Bad("bad length in", token);
            } catch (const std::logic_error&) {
                Bad("bad length in", token);
            }
        }
        Event e;
        e.beat = beat;
        e.beats = beats;
        if (pitch != "r") {
            std::size_t k = 0;
            // `<=` lets an empty last piece through to Midi, which refuses it: "C4+" is an error
            // rather than a plain C4.
            while (k <= pitch.size()) {
                const std::size_t plus = pitch.find('+', k);
                const std::string_view one = pitch.substr(k, plus == std::string_view::npos ? pitch.npos : plus - k);
                e.midi.push_back(Midi(one));
                if (plus == std::string_view::npos) break;
                k = plus + 1;
            }
        }
        out.push_back(std::move(e));
        beat += beats;
    }
    return out;
}

// Parse lays events end to end, so the last one, rest or note, is also where the line ends.
float Score::Length(const std::vector<Event>& events) {
    return events.empty() ? 0.0f : events.back().beat + events.back().beats;
}

}  // namespace loglark_content
