#include "engine/platform/SettingsFile.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/TextFile.h"

namespace engine {

namespace {

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\f\v");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\f\v");
    return s.substr(first, last - first + 1);
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool IsKey(std::string_view key) {
    if (key.empty()) return false;
    return std::all_of(key.begin(), key.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
    });
}

}  // namespace

SettingsFile SettingsFile::Parse(std::string_view text, const std::string& name) {
    SettingsFile s;
    s.mName = name;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int number = 0;
    while (!text.empty()) {
        ++number;
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        const auto eq = line.find('=');
        const std::string_view key = eq == std::string_view::npos ? line : Trim(line.substr(0, eq));
        const std::string where = name + ":" + std::to_string(number) + ": ";
        if (eq == std::string_view::npos || !IsKey(key)) {
            s.mWarnings.push_back(where + "\"" + std::string(line) + "\" is not \"key = value\"; line ignored");
            continue;
        }
        Entry e{Lower(key), std::string(Trim(line.substr(eq + 1))), number};
        auto same = std::find_if(s.mEntries.begin(), s.mEntries.end(), [&](const Entry& o) { return o.key == e.key; });
        if (same != s.mEntries.end()) {
            s.mWarnings.push_back(where + "\"" + e.key + "\" was already given on line " + std::to_string(same->line) +
                                  "; this line wins");
            *same = std::move(e);
        } else {
            s.mEntries.push_back(std::move(e));
        }
    }
    return s;
}

SettingsFile SettingsFile::Load(const std::filesystem::path& path) {
    std::string error;
    const std::optional<std::string> text = TextFile::Read(path, &error);
    if (!text) {
        SettingsFile s;
        s.mName = path.string();
        if (!error.empty()) s.mWarnings.push_back(error + "; its settings are not used");
        return s;
    }
    return Parse(*text, path.string());
}

std::optional<std::string> SettingsFile::Get(std::string_view key) const {
    const std::string k = Lower(key);
    for (const Entry& e : mEntries)
        if (e.key == k) return e.value;
    return std::nullopt;
}

int SettingsFile::LineOf(std::string_view key) const {
    const std::string k = Lower(key);
    for (const Entry& e : mEntries)
        if (e.key == k) return e.line;
    return 0;
}

}  // namespace engine
