/*
 * Plays back input events from a text script or from steps added in code. Parse cuts the text into
 * lines, reads a time in seconds or an '@' frame number from each, and lets ParseEvent turn the
 * rest into one or two events, which become steps in mSteps. The first bad line stops the parse
 * with a message and yields no script. Pump then walks the steps with mNext and queues those that
 * are due on Input, strictly in list order, so a step that is not due holds back all behind it.
 */
#include "engine/input/ScriptedInput.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/FileText.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/FloatChars.h"

namespace engine {

namespace {

// Slack on the clock comparison, far below a frame, so that float steps that sum to a
// hair under a scripted time do not slip a frame.
constexpr double kTimeSlack = 1e-4;

// The words are views into the line, so they last only as long as the text given to Parse. No word
// is ever empty, which lets Parse look at the first character of one without a test.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The number must fill the whole word, so "1.5s" fails, and infinities and NaN are refused.
bool ParseDouble(std::string_view s, double& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [p, ec] = FromChars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// A value too large for 64 bits fails like a malformed one. The test for an empty word also
// catches a lone '@', whose number part is empty.
bool ParseInt(std::string_view s, std::int64_t& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

struct LineError {
    std::string message;
};

// One line's events (a tap or a key press gives two).
std::vector<InputEvent> ParseEvent(const std::vector<std::string_view>& w, LineError& err) {
    using T = InputEvent::Type;
    // Needs at least two words, which Parse checks first. An empty result means failure, so every
    // accepted verb has to return at least one event.
    const std::string_view verb = w[1];
    auto fail = [&](std::string m) {
        err.message = std::move(m);
        return std::vector<InputEvent>{};
    };

    if (verb == "down" || verb == "up" || verb == "move" || verb == "cancel" || verb == "tap") {
        // The count includes the time and the verb: "0.5 tap 100 200" has 4 words and "0.5 tap 100
        // 200 finger 2" has 6.
        if (w.size() != 4 && w.size() != 6)
            return fail("'" + std::string(verb) + "' takes x y, then optionally 'finger N' or 'button N'");
        double x, y;
        // A position is kept as floats: one beyond their range would become infinite.
        if (!ParseDouble(w[2], x) || !ParseDouble(w[3], y) || std::fabs(x) > FLT_MAX || std::fabs(y) > FLT_MAX)
            return fail("position '" + std::string(w[2]) + " " + std::string(w[3]) + "' is not two numbers");
        // Without a suffix the event belongs to the left mouse button.
        int pointer = InputEvent::kMouseLeft;
        if (w.size() == 6) {
            std::int64_t n;
            // The upper bound also keeps the narrowing to int below from losing anything.
            if (!ParseInt(w[5], n) || n < 0 || n > 1000000)
                return fail("'" + std::string(w[5]) + "' is not a finger or button number");
            if (w[4] == "finger") {
                pointer = static_cast<int>(n);
            } else if (w[4] == "button") {
                if (n > 2) return fail("mouse buttons are 0, 1 and 2, not " + std::to_string(n));
                if (verb == "move") return fail("'move' follows the mouse, not a button");
                // Buttons map to negative pointer ids: 0, 1 and 2 become -1, -2 and -3.
                pointer = -1 - static_cast<int>(n);
            } else {
                return fail("expected 'finger' or 'button', found '" + std::string(w[4]) + "'");
            }
        }
        if (verb == "cancel" && pointer < 0) return fail("'cancel' needs a finger");
        const Vector2 p{static_cast<float>(x), static_cast<float>(y)};
        // Both events get the same time and are queued by the same Pump. For a finger, Input then
        // shows Began in that frame and puts Ended off to the next.
        if (verb == "tap") return {{T::PointerDown, pointer, p}, {T::PointerUp, pointer, p}};
        const T type = verb == "down"   ? T::PointerDown
                       : verb == "up"   ? T::PointerUp
                       : verb == "move" ? T::PointerMove
                                        : T::PointerCancel;
        return {{type, pointer, p}};
    }
    if (verb == "key" || verb == "keydown" || verb == "keyup") {
        if (w.size() != 3) return fail("'" + std::string(verb) + "' takes one key name");
        const auto key = KeyCodeFromName(w[2]);
        if (!key) return fail("unknown key '" + std::string(w[2]) + "'");
        if (verb == "keydown") return {InputEvent::KeyDownEvent(*key)};
        if (verb == "keyup") return {InputEvent::KeyUpEvent(*key)};
        // Both edges fall in one frame, so GetKeyDown and GetKeyUp read true there while GetKey
        // reads false; use keydown and keyup to hold a key.
        return {InputEvent::KeyDownEvent(*key), InputEvent::KeyUpEvent(*key)};
    }
    if (verb == "focus") {
        if (w.size() != 3 || (w[2] != "lost" && w[2] != "gained")) return fail("'focus' takes 'lost' or 'gained'");
        return {InputEvent::Focus(w[2] == "gained")};
    }
    if (verb == "quit") {
        if (w.size() != 2) return fail("'quit' takes nothing more");
        return {InputEvent::QuitEvent()};
    }
    return fail("unknown event '" + std::string(verb) + "'");
}

}  // namespace

std::optional<ScriptedInput> ScriptedInput::Parse(std::string_view text, std::string_view sourceName,
                                                  std::string& error) {
    ScriptedInput script;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // Times and frames are each kept in rising order, equal values allowed, but not compared with
    // each other. With "2.0 ..." followed by "@10 ...", the second waits for the two seconds even
    // if frame 10 has passed.
    double lastTime = 0.0;
    std::int64_t lastFrame = 0;
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        ++lineNo;
        const std::size_t nl = text.find('\n', pos);
        std::string_view raw = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        std::string_view line = raw;
        // A '#' cuts the line wherever it stands, even inside a word. The uncut text stays in raw
        // for the error message, and blank lines still count towards lineNo.
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string_view> w = Words(line);
        if (w.empty()) continue;
        auto fail = [&](const std::string& m) {
            error = std::string(sourceName) + ":" + std::to_string(lineNo) + ": " + m + " (line: '" + std::string(raw) +
                    "')";
            return std::nullopt;
        };
        if (w.size() < 2) return fail("expected a time and an event");
        Step step;
        step.line = lineNo;
        if (w[0][0] == '@') {
            step.byFrame = true;
            if (!ParseInt(w[0].substr(1), step.frame) || step.frame < 0)
                return fail("frame '" + std::string(w[0]) + "' is not '@' and a frame number");
            if (step.frame < lastFrame)
                return fail("frame " + std::to_string(step.frame) + " comes before the previous frame " +
                            std::to_string(lastFrame));
            lastFrame = step.frame;
        } else {
            if (!ParseDouble(w[0], step.time) || step.time < 0)
                return fail("time '" + std::string(w[0]) + "' is not a number of seconds");
            if (step.time < lastTime)
                return fail("time " + std::string(w[0]) + " comes before the previous time " +
                            std::to_string(lastTime));
            lastTime = step.time;
        }
        LineError err;
        const std::vector<InputEvent> events = ParseEvent(w, err);
        if (events.empty()) return fail(err.message);
        for (const InputEvent& e : events) {
            step.event = e;
            script.mSteps.push_back(step);
        }
    }
    error.clear();
    return script;
}

std::optional<ScriptedInput> ScriptedInput::LoadFile(const std::string& path, std::string& error) {
    std::string text;
    switch (FileText::Read(path, text)) {
        case FileText::Status::CannotOpen: error = path + ": cannot open the input script"; return std::nullopt;
        case FileText::Status::CannotRead: error = path + ": cannot read the input script"; return std::nullopt;
        case FileText::Status::Read: break;
    }
    return Parse(text, path, error);
}

// Appends without checking the order: a step for second 1 added after one for second 3 is not
// queued before second 3.
void ScriptedInput::Add(double time, const InputEvent& event) {
    Step s;
    s.time = time;
    s.event = event;
    mSteps.push_back(s);
}

void ScriptedInput::AddAtFrame(std::int64_t frame, const InputEvent& event) {
    Step s;
    s.byFrame = true;
    s.frame = frame;
    s.event = event;
    mSteps.push_back(s);
}

void ScriptedInput::Pump() {
    const double now = Time::unscaledTime();
    const std::int64_t frame = Time::frameCount();
    // One call may queue many steps, so a long frame catches up on everything that fell due in it.
    while (mNext < mSteps.size()) {
        const Step& s = mSteps[mNext];
        // With the slack, a step at 0.5 is already due when the clock reads 0.49995. Frame numbers
        // are exact and need none.
        const bool due = s.byFrame ? s.frame <= frame : s.time <= now + kTimeSlack;
        if (!due) break;
        Input::QueueEvent(s.event);
        ++mNext;
    }
}

}  // namespace engine
