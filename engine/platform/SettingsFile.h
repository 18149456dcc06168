#pragma once
// A settings file of the player's data folder, written by hand (game-service.txt, the ads'
// settings): one "key = value" a line, "#" starts a comment, blanks around keys and values do
// not count, keys are case-insensitive.
//
//   # how the local game service answers a sign-in
//   signin = hang
//
// A line that is not "key = value" is skipped with a warning naming the file and line; a key
// given twice keeps its last value (with a warning). No file is no settings, and no warning.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SettingsFile {
public:
    struct Entry {
        std::string key;  // lower case
        std::string value;
        int line = 0;
    };

    // `name` is what warnings call the file.
    static SettingsFile Parse(std::string_view text, const std::string& name);
    // A file that cannot be read gives no settings and one warning.
    static SettingsFile Load(const std::filesystem::path& path);

    std::optional<std::string> Get(std::string_view key) const;
    // The line a key was given on (0 when it was not), for warnings about its value.
    int LineOf(std::string_view key) const;
    const std::vector<Entry>& entries() const { return mEntries; }
    const std::vector<std::string>& warnings() const { return mWarnings; }
    const std::string& name() const { return mName; }

private:
    std::string mName;
    std::vector<Entry> mEntries;
    std::vector<std::string> mWarnings;
};

}  // namespace engine
