#include "play/ReplayFile.h"

#include <charconv>
#include <cstdio>
#include <chrono>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "engine/math/FloatChars.h"
#include "engine/platform/WallClock.h"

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

template <class T>
bool Number(std::string_view s, T& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

bool Size(std::string_view s, int& w, int& h) {
    const auto x = s.find('x');
    if (x == std::string_view::npos) return false;
    return Number(s.substr(0, x), w) && Number(s.substr(x + 1), h) && w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

bool IsHex16(std::string_view s) {
    if (s.size() != 16) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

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

}  // namespace

std::optional<ReplayFile> ReplayFile::Parse(std::string_view text, std::string_view sourceName, std::string& error) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    ReplayFile file;
    ReplayHeader& h = file.header;
    // The events go to ScriptedInput with every other line blanked, so its line numbers are the file's.
    std::string eventText;
    std::set<std::string, std::less<>> seen;
    bool magic = false, inEvents = false;
    int endLine = 0;
    int lineNo = 0;
    std::size_t pos = 0;
    std::string_view raw;
    auto fail = [&](const std::string& what) {
        error = std::string(sourceName) + ":" + std::to_string(lineNo) + ": " + what;
        if (!Trim(raw).empty()) error += " (line: '" + std::string(Trim(raw)) + "')";
        return std::nullopt;
    };
    while (pos < text.size()) {
        ++lineNo;
        const std::size_t nl = text.find('\n', pos);
        raw = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        std::string_view line = raw;
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string_view> w = Words(line);
        if (w.empty()) {
            eventText += '\n';
            continue;
        }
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
                eventText.append(raw);
                eventText += '\n';
            }
            continue;
        }
        eventText += '\n';
        if (!magic) {
            int format = 0;
            if (w[0] != kMagic) return fail("not a Loglark replay: it does not start with \"loglark-replay\"");
            if (w.size() != 2 || !Number(w[1], format) || format < 1) return fail("expected the format number after \"loglark-replay\"");
            if (format != kFormatVersion)
                return fail("replay format " + std::to_string(format) + " is not the format this game reads (" +
                            std::to_string(kFormatVersion) + ")");
            magic = true;
            continue;
        }
        const std::string key(w[0]);
        if (key == "events") {
            if (w.size() != 1) return fail("'events' stands alone on its line");
            for (const char* required : {"version", "data", "seed", "clock", "size", "lang"})
                if (!seen.count(required)) return fail(std::string("the header lacks its '") + required + "' line");
            inEvents = true;
            continue;
        }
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
            h.clock = std::chrono::duration_cast<std::chrono::seconds>(moment->utc.time_since_epoch()).count();
            h.utcOffset = static_cast<int>(moment->utcOffset.count());
        } else if (key == "size") {
            if (!Size(v, h.width, h.height)) return fail("the size is WIDTHxHEIGHT in pixels");
        } else if (key == "lang") {
            if (!Number(v, h.language) || h.language < 0 || h.language > 1000) return fail("'lang' is a system-language number");
        } else if (key == "scene") {
            h.scene = std::string(v);
        } else if (key == "start-map") {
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
    auto script = engine::ScriptedInput::Parse(eventText, sourceName, scriptError);
    if (!script) {
        error = scriptError;
        return std::nullopt;
    }
    for (const auto& step : script->steps()) {
        lineNo = step.line;
        if (!step.byFrame) return fail("a replay's events are numbered by frame ('@N'), not timed");
        if (step.frame > kMaxFrames)
            return fail("an event at frame " + std::to_string(step.frame) + " is past the longest a recording runs (" +
                        std::to_string(kMaxFrames) + " frames, a week at 60 a second)");
        if (file.endFrame && step.frame > *file.endFrame)
            return fail("an event at frame " + std::to_string(step.frame) + " comes after the end, frame " +
                        std::to_string(*file.endFrame));
    }
    file.events = std::move(*script);
    error.clear();
    return file;
}

std::optional<ReplayFile> ReplayFile::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the replay";
        return std::nullopt;
    }
    std::ostringstream buf;
    buf << in.rdbuf();
    if (in.bad()) {
        error = path + ": cannot read the replay";
        return std::nullopt;
    }
    return Parse(buf.str(), path, error);
}

std::string ReplayFile::HeaderText(const ReplayHeader& h) {
    std::string s;
    s += std::string(kMagic) + " " + std::to_string(kFormatVersion) + "\n";
    s += "version " + h.gameVersion + "\n";
    s += "data " + h.dataHash + "\n";
    s += "seed " + std::to_string(h.seed) + "\n";
    s += "clock " + ClockText(h.clock, h.utcOffset) + "\n";
    s += "size " + std::to_string(h.width) + "x" + std::to_string(h.height) + "\n";
    s += "lang " + std::to_string(h.language) + "\n";
    if (!h.scene.empty()) s += "scene " + h.scene + "\n";
    if (h.startMap != 0) s += "start-map " + std::to_string(h.startMap) + "\n";
    if (h.autoplayAccept) s += "autoplay-accept 1\n";
    s += "events\n";
    return s;
}

std::string ReplayFile::EventLine(std::int64_t frame, const engine::InputEvent& e) {
    using T = engine::InputEvent::Type;
    std::string s = "@" + std::to_string(frame) + " ";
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
    return s;
}

std::string ReplayFile::EndLine(std::int64_t frames) { return "end " + std::to_string(frames); }

std::string ReplayFile::ClockText(std::int64_t utcSeconds, int utcOffset) {
    // Days to a civil date (proleptic Gregorian), after Howard Hinnant's days_from_civil inverse.
    const std::int64_t local = utcSeconds + utcOffset;
    std::int64_t days = local >= 0 ? local / 86400 : (local - 86399) / 86400;
    const std::int64_t secs = local - days * 86400;
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t doe = days - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    const int off = utcOffset < 0 ? -utcOffset : utcOffset;
    char buf[160];
    std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lld%c%02d:%02d", static_cast<long long>(year),
                  static_cast<long long>(month), static_cast<long long>(day), static_cast<long long>(secs / 3600),
                  static_cast<long long>(secs / 60 % 60), static_cast<long long>(secs % 60), utcOffset < 0 ? '-' : '+',
                  off / 3600, off / 60 % 60);
    return buf;
}

}  // namespace loglark_play
