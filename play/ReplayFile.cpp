/*
 * Reads a replay from its line-based text and writes the same kinds of line back. Parse moves
 * through three stages: the format line, header lines up to `events`, then input events up to an
 * optional `end`. It checks the header itself, leaves the events to ScriptedInput, and afterwards
 * holds the parsed steps against the frame limits. HeaderText, EventLine and EndLine produce what
 * Parse accepts, so a change to the format has to be made on both sides. A failed parse gives no
 * partial result, just a message with the source name and line.
 */
#include "play/ReplayFile.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <vector>

#include "engine/core/FileText.h"
#include "engine/math/FloatChars.h"
#include "engine/platform/WallClock.h"
#include "game/rules/Const.h"
#include "game/rules/GameSetting.h"

namespace loglark_play {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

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

// The whole word has to be used up: "12x" fails, as do an empty word, a leading plus sign and a
// value too large for T. A minus sign fails for an unsigned T.
template <class T>
bool Number(std::string_view s, T& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

// Takes "1280x720" and refuses "1280x", because Number does not accept the empty second half. Both
// sides must be from 1 to 16384.
bool Size(std::string_view s, int& w, int& h) {
    const auto x = s.find('x');
    if (x == std::string_view::npos) return false;
    return Number(s.substr(0, x), w) && Number(s.substr(x + 1), h) && w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

// Capital letters are refused because the data hash is later compared as text, where case would
// matter.
bool IsHex16(std::string_view s) {
    if (s.size() != 16) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// A touch is tested first and names its finger. Mouse button 0 is written with no suffix, so a
// plain press stays short.
std::string Pointer(const engine::InputEvent& e) {
    if (e.isTouch()) return " finger " + std::to_string(e.pointerId);
    if (e.mouseButton() > 0) return " button " + std::to_string(e.mouseButton());
    return "";
}

std::string Coordinate(float v) {
    char buf[32];
    auto [end, ec] = engine::ToChars(buf, buf + sizeof buf, v);  // shortest form that reads back the same
    (void)ec;
    return std::string(buf, end);
}

// The digits are checked beforehand because from_chars would also accept capitals. Sixteen of them
// fill 64 bits exactly, so the value cannot overflow.
bool Hex64(std::string_view s, std::uint64_t& out) {
    if (s.size() != 16) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out, 16);
    return ec == std::errc() && p == s.data() + s.size();
}

std::string Hex64Text(std::uint64_t v) {
    // Sixteen digits and the terminating zero.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// "prefix" followed by an id in plain decimal (what Const::KeyWithId makes).
bool IdKey(std::string_view key, std::string_view prefix) {
    if (key.size() <= prefix.size() || key.substr(0, prefix.size()) != prefix) return false;
    const std::string_view id = key.substr(prefix.size());
    // Leading zeros and more than four digits are refused: after the prefix, "7" passes, while
    // "07" and "12345" do not. Each id therefore has one spelling, which lets the duplicate check
    // in Parse work on the text of the key.
    if (id.size() > 4 || (id.size() > 1 && id[0] == '0')) return false;
    for (char c : id)
        if (c < '0' || c > '9') return false;
    return true;
}

// A stored moment as the game writes it: no blanks, nothing but what dates are made of.
bool MomentText(std::string_view s) {
    if (s.empty() || s.size() > 40) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '+' ||
              c == ':' || c == '.'))
            return false;
    return true;
}

}  // namespace

// The list of stored values a replay may set, with the range for each. Fixed keys are compared
// whole, and families of keys by prefix and id. A key that matches nothing gives no rule, and
// Parse then rejects the file. For a text rule the two bounds carry no meaning.
std::optional<StartRule> StartRuleFor(std::string_view key) {
    using loglark::Const;
    constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();
    auto range = [](std::int64_t lo, std::int64_t hi) { return StartRule{false, lo, hi}; };
    // A wallet, a score, a count of progress: anything an int holds that is not negative.
    if (key == Const::Key_PPK_COINS || key == Const::Key_HighScore) return range(0, kIntMax);
    if (key == Const::Key_BestMap) return range(loglark::GameSetting::BestMap_Base, loglark::GameSetting::ConceptMax);
    if (key == Const::Key_CURRENT_CHARACTER_KEY || key == Const::Key_Current_LightItem) return range(1, 9999);
    if (key == Const::Key_AchievementsGained) return range(0, 9999);
    if (key == Const::Key_NextRewardTime) return StartRule{true, 0, 0};
    if (IdKey(key, Const::Key_CharHasKey) || IdKey(key, Const::Key_LightItem_HasKey) ||
        IdKey(key, Const::Key_AchievementsComplete))
        return range(0, 1);
    if (IdKey(key, Const::Key_CharAdsOpen)) return range(0, 9999);
    if (IdKey(key, Const::Key_AchievementsValue)) return range(0, kIntMax);
    return std::nullopt;
}

std::optional<ReplayFile> ReplayFile::Parse(std::string_view text, std::string_view sourceName, std::string& error) {
    // A UTF-8 byte order mark is dropped first; left in, it would become part of the first word
    // and the format line would not be recognised.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    ReplayFile file;
    ReplayHeader& h = file.header;
    // The events go to ScriptedInput with every other line blanked, so its line numbers are the file's.
    std::string eventText;
    // Holds plain header keys as well as pairs such as "keep preloaded", which serves both to
    // catch duplicates and to find missing lines.
    std::set<std::string, std::less<>> seen;
    bool magic = false, inEvents = false;
    int endLine = 0;
    int lineNo = 0;
    std::size_t pos = 0;
    std::string_view raw;
    // Reads lineNo and raw at the moment of the call, so both must describe the offending line by
    // then. The quoted text is left out when raw is blank.
    auto fail = [&](const std::string& what) {
        error = std::string(sourceName) + ":" + std::to_string(lineNo) + ": " + what;
        if (!Trim(raw).empty()) error += " (line: '" + std::string(Trim(raw)) + "')";
        return std::nullopt;
    };
    while (pos < text.size()) {
        ++lineNo;
        const std::size_t nl = text.find('\n', pos);
        raw = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        // A last line without a newline is still handled: pos jumps to the end of the text and the
        // loop stops after it.
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        std::string_view line = raw;
        // The comment is cut from the copy used to classify and read the line; raw keeps it for
        // messages and for the event text.
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string_view> w = Words(line);
        if (w.empty()) {
            eventText += '\n';
            continue;
        }
        // Blank and comment lines have already been passed over, so those may still follow the end
        // line.
        if (endLine != 0) return fail("nothing may follow the end line (line " + std::to_string(endLine) + ")");
        if (inEvents) {
            if (w[0] == "end") {
                std::int64_t n = 0;
                if (w.size() != 2 || !Number(w[1], n) || n < 0) return fail("'end' takes the number of frames run");
                if (n > kMaxFrames)
                    return fail("the end, frame " + std::string(w[1]) + ", is past the longest a recording runs (" +
                                std::to_string(kMaxFrames) + " frames, a week at 60 a second)");
                file.endFrame = n;
                endLine = lineNo;
                eventText += '\n';
            } else {
                // The untouched line is handed on, comment included; its content is not judged
                // until ScriptedInput parses it.
                eventText.append(raw);
                eventText += '\n';
            }
            continue;
        }
        // Each path that continues the loop adds exactly one newline to eventText. A new branch
        // has to keep to that, or the line numbers in event errors would shift.
        eventText += '\n';
        if (!magic) {
            int format = 0;
            if (w[0] != kMagic) return fail("not a Loglark replay: it does not start with \"loglark-replay\"");
            if (w.size() != 2 || !Number(w[1], format) || format < 1)
                return fail("expected the format number after \"loglark-replay\"");
            if (format != kFormatVersion && format != kRunStartFormat)
                return fail("replay format " + std::to_string(format) + " is not a format this game reads (" +
                            std::to_string(kFormatVersion) + " or " + std::to_string(kRunStartFormat) + ")");
            // From here on, the presence of h.start marks the format: it admits the random, keep
            // and store lines, and HeaderText picks the format number by it.
            if (format == kRunStartFormat) h.start.emplace();
            magic = true;
            continue;
        }
        const std::string key(w[0]);
        if (key == "events") {
            if (w.size() != 1) return fail("'events' stands alone on its line");
            // Header lines may come in any order, so completeness can be judged only here. The
            // scene, start map and accept lines are optional and leave the header's defaults when
            // absent.
            for (const char* required : {"version", "data", "seed", "clock", "size", "lang"})
                if (!seen.count(required)) return fail(std::string("the header lacks its '") + required + "' line");
            // The random line is required with a run's start, while keep and store lines may be
            // missing.
            if (h.start && !seen.count("random"))
                return fail("a format 2 replay starts from a run's state: the header lacks its 'random' line");
            inEvents = true;
            continue;
        }
        if (key == "random" || key == "keep" || key == "store") {
            if (!h.start)
                return fail("'" + key + "' belongs to a run's start, which only a format " +
                            std::to_string(kRunStartFormat) + " replay holds");
            if (w.size() != 3) return fail("'" + key + "' takes two values");
            RunStart& start = *h.start;
            if (key == "random") {
                if (!seen.insert(key).second) return fail("'random' is given twice");
                if (!Hex64(w[1], start.randomState) || !Hex64(w[2], start.randomIncrement) ||
                    start.randomIncrement % 2 == 0)
                    return fail("'random' is the stream's state and its odd increment, 16 hexadecimal digits each");
                continue;
            }
            const std::string name(w[1]);
            // The name is part of the entry, so many store lines can stand side by side, while the
            // same one twice is an error even if the values agree.
            if (!seen.insert(key + " " + name).second) return fail("'" + key + " " + name + "' is given twice");
            if (key == "keep") {
                if (name == "preloaded") {
                    int on = 0;
                    if (!Number(w[2], on) || (on != 0 && on != 1)) return fail("'keep preloaded' is 0 or 1");
                    start.preloaded = on == 1;
                    continue;
                }
                if (name != "grab-branch") return fail("unknown kept value '" + name + "'");
                if (!Number(w[2], start.grabBranch) || start.grabBranch < -1 || start.grabBranch > 999)
                    return fail("'keep grab-branch' is a branch variant, -1 to 999");
                continue;
            }
            const auto rule = StartRuleFor(name);
            // Keys outside StartRuleFor's list are refused, so a file cannot bring in arbitrary
            // stored values.
            if (!rule) return fail("'" + name + "' is no stored value a run starts from");
            if (rule->text) {
                if (!MomentText(w[2])) return fail("'" + name + "' holds a stored moment");
                start.texts.emplace_back(name, std::string(w[2]));
            } else {
                // Read as 64 bits and then held against the rule, so that 3000000000 for a value
                // bounded by int fails the range test instead of being cut down.
                std::int64_t n = 0;
                if (!Number(w[2], n) || n < rule->min || n > rule->max)
                    return fail("'" + name + "' is a whole number from " + std::to_string(rule->min) + " to " +
                                std::to_string(rule->max) + ": more than a player can hold");
                start.ints.emplace_back(name, n);
            }
            continue;
        }
        // The remaining header lines are a key and one word, so a value containing a blank is
        // refused here.
        if (w.size() != 2) return fail("'" + key + "' takes one value");
        if (!seen.insert(key).second) return fail("'" + key + "' is given twice");
        const std::string_view v = w[1];
        if (key == "version") {
            h.gameVersion = std::string(v);
        } else if (key == "data") {
            if (!IsHex16(v)) return fail("the data hash is 16 lower-case hexadecimal digits");
            h.dataHash = std::string(v);
        } else if (key == "seed") {
            if (!Number(v, h.seed)) return fail("the seed is a whole number");
        } else if (key == "clock") {
            std::string why;
            const auto moment = engine::WallClock::Parse(v, &why);
            if (!moment) return fail("the clock is a moment such as 2024-05-31T16:08:37+09:00: " + why);
            // The header counts whole seconds since 1970 in UTC, with any fraction dropped. The
            // offset is kept beside it so that ClockText can give the local time again.
            h.clock = std::chrono::duration_cast<std::chrono::seconds>(moment->utc.time_since_epoch()).count();
            h.utcOffset = static_cast<int>(moment->utcOffset.count());
        } else if (key == "size") {
            if (!Size(v, h.width, h.height)) return fail("the size is WIDTHxHEIGHT in pixels");
        } else if (key == "lang") {
            if (!Number(v, h.language) || h.language < 0 || h.language > 1000)
                return fail("'lang' is a system-language number");
        } else if (key == "scene") {
            h.scene = std::string(v);
        } else if (key == "start-map") {
            // Zero is not accepted, because the absence of the line is what stands for it;
            // HeaderText leaves the line out in that case.
            if (!Number(v, h.startMap) || h.startMap < 1 || h.startMap > 10) return fail("the start map is 1 to 10");
        } else if (key == "autoplay-accept") {
            int on = 0;
            if (!Number(v, on) || (on != 0 && on != 1)) return fail("'autoplay-accept' is 0 or 1");
            h.autoplayAccept = on == 1;
        } else {
            return fail("unknown header line '" + key + "'");
        }
    }
    raw = {};
    if (lineNo == 0) lineNo = 1;
    if (!magic) return fail("empty file: not a Loglark replay");
    if (!inEvents) return fail("the file ends before its 'events' line");

    std::string scriptError;
    // Parsed in one go after the loop. The blanked header lines let the parser's own messages
    // point at the right place in the file.
    auto script = engine::ScriptedInput::Parse(eventText, sourceName, scriptError);
    if (!script) {
        error = scriptError;
        return std::nullopt;
    }
    for (const auto& step : script->steps()) {
        // Points fail at the event's own line, which is available again only through the step.
        lineNo = step.line;
        if (!step.byFrame) return fail("a replay's events are numbered by frame ('@N'), not timed");
        if (step.frame > kMaxFrames)
            return fail("an event at frame " + std::to_string(step.frame) + " is past the longest a recording runs (" +
                        std::to_string(kMaxFrames) + " frames, a week at 60 a second)");
        // An event on the end frame itself is accepted: with `end 100`, one at frame 100 passes
        // and one at 101 is refused.
        if (file.endFrame && step.frame > *file.endFrame)
            return fail("an event at frame " + std::to_string(step.frame) + " comes after the end, frame " +
                        std::to_string(*file.endFrame));
    }
    // Moved in after the checks have passed; the script is not used again.
    file.events = std::move(*script);
    error.clear();
    return file;
}

// The two read failures get messages with the path but no line number, as no text has been looked
// at yet. The path also serves as the source name in Parse's errors.
std::optional<ReplayFile> ReplayFile::Load(const std::string& path, std::string& error) {
    std::string text;
    switch (engine::FileText::Read(path, text)) {
        case engine::FileText::Status::CannotOpen: error = path + ": cannot open the replay"; return std::nullopt;
        case engine::FileText::Status::CannotRead: error = path + ": cannot read the replay"; return std::nullopt;
        case engine::FileText::Status::Read: break;
    }
    return Parse(text, path, error);
}

std::string ReplayFile::HeaderText(const ReplayHeader& h) {
    std::string s;
    // Whether the header holds a run's start decides the format number, matching what Parse
    // expects to find below it.
    s += std::string(kMagic) + " " + std::to_string(h.start ? kRunStartFormat : kFormatVersion) + "\n";
    s += "version " + h.gameVersion + "\n";
    s += "data " + h.dataHash + "\n";
    s += "seed " + std::to_string(h.seed) + "\n";
    s += "clock " + ClockText(h.clock, h.utcOffset) + "\n";
    s += "size " + std::to_string(h.width) + "x" + std::to_string(h.height) + "\n";
    s += "lang " + std::to_string(h.language) + "\n";
    // Lines for default values are left out. Parse treats them as optional, so the header reads
    // back the same without them.
    if (!h.scene.empty()) s += "scene " + h.scene + "\n";
    if (h.startMap != 0) s += "start-map " + std::to_string(h.startMap) + "\n";
    if (h.autoplayAccept) s += "autoplay-accept 1\n";
    if (h.start) {
        const RunStart& r = *h.start;
        s += "random " + Hex64Text(r.randomState) + " " + Hex64Text(r.randomIncrement) + "\n";
        s += "keep grab-branch " + std::to_string(r.grabBranch) + "\n";
        s += std::string("keep preloaded ") + (r.preloaded ? "1" : "0") + "\n";
        // Whole numbers come first and moments second, each list in its own order. Parse sorts
        // them back into the two lists by the rule of the key, so nothing on the line has to tell
        // them apart.
        for (const auto& [key, value] : r.ints) s += "store " + key + " " + std::to_string(value) + "\n";
        for (const auto& [key, value] : r.texts) s += "store " + key + " " + value + "\n";
    }
    s += "events\n";
    return s;
}

std::string ReplayFile::EventLine(std::int64_t frame, const engine::InputEvent& e) {
    using T = engine::InputEvent::Type;
    std::string s = "@" + std::to_string(frame) + " ";
    // Formatted for every event, but used by pointer events alone; keys, focus changes and quit
    // carry no position.
    const std::string at = Coordinate(e.position.x) + " " + Coordinate(e.position.y);
    switch (e.type) {
        case T::PointerDown: return s + "down " + at + Pointer(e);
        case T::PointerUp: return s + "up " + at + Pointer(e);
        case T::PointerCancel: return s + "cancel " + at + Pointer(e);
        case T::PointerMove:
            // A mouse move belongs to no button.
            return s + "move " + at + (e.isTouch() ? Pointer(e) : "");
        case T::KeyDown: return s + "keydown " + std::string(engine::KeyCodeName(e.key));
        case T::KeyUp: return s + "keyup " + std::string(engine::KeyCodeName(e.key));
        case T::FocusGained: return s + "focus gained";
        case T::FocusLost: return s + "focus lost";
        case T::Quit: return s + "quit";
    }
    // Reached only by a type without a case above; the line then holds just the frame number.
    return s;
}

std::string ReplayFile::EndLine(std::int64_t frames) { return "end " + std::to_string(frames); }

// The offset is added first, so the text shows local time followed by that offset.
std::string ReplayFile::ClockText(std::int64_t utcSeconds, int utcOffset) {
    // Days to a civil date (proleptic Gregorian), after Howard Hinnant's days_from_civil inverse.
    const std::int64_t local = utcSeconds + utcOffset;
    // Rounds down for moments before 1970 too, where plain division would round towards zero: one
    // second before the epoch gives day -1 and 86399 seconds, which is 23:59:59 of the day before.
    std::int64_t days = local >= 0 ? local / 86400 : (local - 86399) / 86400;
    const std::int64_t secs = local - days * 86400;
    // Counts the days from 1 March of year 0 instead of 1 January 1970. With years beginning in
    // March, the leap day is the last day of its year and does not disturb the month arithmetic.
    days += 719468;
    // An era is 400 years, or 146097 days, after which the calendar repeats. The adjustment for
    // negative days makes this round down, so doe is from 0 to 146096.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t doe = days - era * 146097;
    // Takes the leap days out before dividing by 365, which gives a year from 0 to 399 within the
    // era. For 1 January 1970, doe is 135080 and the year comes to 369.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months are counted from March as 0, with 153 days to five months. Going on with 1 January
    // 1970, doy is 306, so mp is 10, the day is 1 and the month is 10 - 9 = 1.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the March-based year before, so one is added: 369 + 4 * 400 +
    // 1 = 1970.
    const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    // The sign is printed separately, so hours and minutes come from the absolute value: an offset
    // of -12600 seconds reads "-03:30".
    const int off = utcOffset < 0 ? -utcOffset : utcOffset;
    char buf[160];
    std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lld%c%02d:%02d", static_cast<long long>(year),
                  static_cast<long long>(month), static_cast<long long>(day), static_cast<long long>(secs / 3600),
                  static_cast<long long>(secs / 60 % 60), static_cast<long long>(secs % 60), utcOffset < 0 ? '-' : '+',
                  off / 3600, off / 60 % 60);
    return buf;
}

}  // namespace loglark_play
