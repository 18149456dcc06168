#pragma once
// Reading the small hand-made and saved text files of the data folder: lines of tab-separated
// fields (service state, scheduled notices) and settings-style lines with `#` comments
// (game-service.txt, installed-apps.txt).
//
//   const auto f = textfields::SplitTabs(line);
//   if (f.size() != 2 || !textfields::ParseNumber(f[1], time)) ...  // a damaged line
//
//   textfields::ForEachSettingLine(text, [&](int number, std::string_view line) { ... });

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace engine::textfields {

// Without the spaces, tabs and line ends around it.
inline std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\f\v");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\f\v");
    return s.substr(first, last - first + 1);
}

// Text of a file, as a message may show it: control bytes and bytes that are not UTF-8 as
// escapes (\t, \n, \r, \xNN; " and \ get a backslash), and at most `maxChars` characters,
// then "...". A line of a hostile file cannot then clear a terminal or fill a log.
inline std::string Shown(std::string_view s, std::size_t maxChars = 60) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < s.size(); ++chars) {
        if (chars == maxChars) return out + "...";
        const auto u = static_cast<unsigned char>(s[i]);
        // A whole UTF-8 sequence of 2 to 4 bytes passes as it is, but for the C1 controls
        // (U+0080 to U+009F), which some terminals obey.
        const std::size_t len = u >= 0xC2 && u <= 0xDF   ? 2
                                : u >= 0xE0 && u <= 0xEF ? 3
                                : u >= 0xF0 && u <= 0xF4 ? 4
                                                         : 1;
        bool whole = len > 1 && i + len <= s.size() && !(u == 0xC2 && static_cast<unsigned char>(s[i + 1]) < 0xA0);
        for (std::size_t k = 1; whole && k < len; ++k) whole = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
        if (whole) {
            out.append(s.substr(i, len));
            i += len;
            continue;
        }
        switch (u) {
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            default:
                if (u >= 0x20 && u < 0x7F) {
                    out += static_cast<char>(u);
                } else {
                    out += "\\x";
                    out += kHex[u >> 4];
                    out += kHex[u & 15];
                }
        }
        ++i;
    }
    return out;
}

// Shown in quotes.
inline std::string Quote(std::string_view s, std::size_t maxChars = 60) { return "\"" + Shown(s, maxChars) + "\""; }

// The fields between tabs; a line without a tab is one field, an empty line one empty field.
inline std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> parts;
    while (true) {
        const auto tab = line.find('\t');
        parts.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return parts;
        line.remove_prefix(tab + 1);
    }
}

// The whole of `s` as a number of T; false (out unspecified) for an empty field, anything after
// the number, or a value out of T's range.
template <class T>
bool ParseNumber(std::string_view s, T& out) {
    if (s.empty()) return false;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size();
}

// onLine(number, line) for each line that holds anything once its `#` comment and the white
// space around it are gone; lines count from 1, and a UTF-8 byte order mark at the start is
// skipped.
template <class OnLine>
void ForEachSettingLine(std::string_view text, OnLine onLine) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int number = 0;
    while (!text.empty()) {
        ++number;
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        line = Trim(line.substr(0, line.find('#')));
        if (!line.empty()) onLine(number, line);
    }
}

}  // namespace engine::textfields
