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
