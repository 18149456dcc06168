/*
 * Turns the text of a hand-written settings file into entries and warnings. Load reads the file
 * and hands its text to Parse, which stores each key in lower case; Get and LineOf lower the key
 * they are asked for, so a plain comparison ignores case. A bad or repeated line costs a warning,
 * not the rest of the file.
 */
#include "engine/platform/SettingsFile.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/FolderFile.h"
#include "engine/platform/TextFields.h"

namespace engine {

namespace {

using textfields::Trim;

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for a negative char, hence the cast.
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
    textfields::ForEachSettingLine(text, [&](int number, std::string_view line) {
        const auto eq = line.find('=');
        // Without "=" the whole line stands in as the key; the test below rejects it whatever it
        // holds.
        const std::string_view key = eq == std::string_view::npos ? line : Trim(line.substr(0, eq));
        const std::string where = name + ":" + std::to_string(number) + ": ";
        if (eq == std::string_view::npos || !IsKey(key)) {
            s.mWarnings.push_back(where + textfields::Quote(line) + " is not \"key = value\"; line ignored");
            return;
        }
        // Only the first "=" splits: "a = b=c" gives the value "b=c", and "a =" is an entry with
        // an empty value.
        Entry e{Lower(key), std::string(Trim(line.substr(eq + 1))), number};
        // A repeat overwrites the entry in place, so a key occurs once and the first match in Get
        // is the only one.
        auto same = std::find_if(s.mEntries.begin(), s.mEntries.end(), [&](const Entry& o) { return o.key == e.key; });
        if (same != s.mEntries.end()) {
            s.mWarnings.push_back(where + textfields::Quote(e.key) + " was already given on line " +
                                  std::to_string(same->line) + "; this line wins");
            *same = std::move(e);
        } else {
            s.mEntries.push_back(std::move(e));
        }
    });
    return s;
}

SettingsFile SettingsFile::Load(const std::filesystem::path& path) {
    std::string error;
    const std::optional<std::string> text = FolderFile::Read(path, FolderFile::kSettingsMaxBytes, &error);
    if (!text) {
        SettingsFile s;
        s.mName = path.string();
        // An empty error means there is no such file, which is no cause for a warning.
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
