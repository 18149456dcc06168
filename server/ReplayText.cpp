/*
 * Reduces a replay to its canonical text while picking out the version, data hash and end frame,
 * and checks players' names. ReadReplay first refuses unprintable bytes, then goes line by line:
 * each line passes through Canonical, joins the result if anything is left of it, and is read by
 * where it stands, as first line, header or event. ValidName walks its text with NextCodePoint, so
 * it counts code points, not bytes.
 */
#include "server/ReplayText.h"

#include <charconv>
#include <vector>

namespace loglark_server {

namespace {

bool Space(char c) { return c == ' ' || c == '\t'; }

// The line without its comment, its words joined by single spaces.
std::string Canonical(std::string_view line) {
    // A # starts a comment wherever it stands, even inside a word: "a  b#c" becomes "a b".
    if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::string out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && Space(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !Space(line[i])) ++i;
        if (i > start) {
            if (!out.empty()) out += ' ';
            out.append(line.substr(start, i - start));
        }
    }
    return out;
}

// Decodes one UTF-8 sequence at `s[i]`; -1 when it is not valid (overlong forms, surrogates and
// values past U+10FFFF included).
long NextCodePoint(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    // The lead byte sets these three: how many bytes follow, its own bits of the value, and the
    // least value that needs this length. For C3 A9, extra is 1 and cp is 3, then (3 << 6) | 0x29
    // gives 0xE9.
    int extra = 0;
    long cp = 0, min = 0;
    if (c < 0x80) {
        ++i;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1, cp = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2, cp = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3, cp = c & 0x07, min = 0x10000;
    } else {
        return -1;
    }
    // The last byte needed is s[i + extra], so a sequence cut off by the end is refused before it
    // is read.
    if (i + static_cast<std::size_t>(extra) >= s.size()) return -1;
    for (int k = 1; k <= extra; ++k) {
        const unsigned char d = byte(i + static_cast<std::size_t>(k));
        if ((d & 0xC0) != 0x80) return -1;
        cp = (cp << 6) | (d & 0x3F);
    }
    // `min` catches overlong forms: C0 80 decodes to 0, which is below 0x80.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

}  // namespace

std::optional<ReplaySummary> ReadReplay(std::string_view text, std::string& error) {
    // The byte order mark has to go first, as the loop below refuses every byte from 0x80 up.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\n' && c != '\r' && c != '\t') || u == 0x7F || u >= 0x80) {
            error = "the replay holds bytes that are not printable text";
            return std::nullopt;
        }
    }
    ReplaySummary r;
    bool first = true, inEvents = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t nl = text.find('\n', pos);
        std::string_view raw = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        const std::string line = Canonical(raw);
        if (line.empty()) continue;
        // Header and event lines that are not read below go in too, so a change to any word
        // outside a comment changes the canonical text.
        r.canonical += line;
        r.canonical += '\n';
        if (first) {
            // Canonical leaves no space at the end of a line, so a match that includes the space
            // shows that another word follows.
            if (line.rfind("loglark-replay ", 0) != 0) {
                error = "not a Loglark replay: it does not start with \"loglark-replay\"";
                return std::nullopt;
            }
            first = false;
            continue;
        }
        if (!inEvents) {
            if (line == "events")
                inEvents = true;
            else if (line.rfind("version ", 0) == 0)
                r.version = line.substr(8);
            else if (line.rfind("data ", 0) == 0)
                r.dataHash = line.substr(5);
            continue;
        }
        // The last such line decides: one with a negative or malformed number, as in "end 5 6",
        // clears a frame read before it.
        if (line.rfind("end ", 0) == 0) {
            std::int64_t n = 0;
            const std::string_view v = std::string_view(line).substr(4);
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            if (ec == std::errc() && p == v.data() + v.size() && n >= 0)
                r.endFrame = n;
            else
                r.endFrame.reset();
        }
    }
    if (first) {
        error = "not a Loglark replay: it is empty";
        return std::nullopt;
    }
    error.clear();
    return r;
}

bool ValidName(std::string_view name, std::string& error) {
    std::size_t i = 0, count = 0;
    while (i < name.size()) {
        const long cp = NextCodePoint(name, i);
        if (cp < 0) {
            error = "the name is not valid UTF-8";
            return false;
        }
        if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) {
            error = "the name holds a control character";
            return false;
        }
        ++count;
    }
    // Counted in code points: 24 characters of three bytes each, 72 bytes in all, still pass.
    if (count == 0 || count > 24) {
        error = "the name has 1 to 24 characters";
        return false;
    }
    error.clear();
    return true;
}

}  // namespace loglark_server
