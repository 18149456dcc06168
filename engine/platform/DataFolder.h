#pragma once
// Where the player's data lives: the preference store, the installed-apps settings file and
// anything else kept between runs.
//
// $XDG_DATA_HOME/loglark, or ~/.local/share/loglark when that is unset, empty or not absolute
// (as the XDG base-directory rules say); --data-dir DIR replaces it.

#include <filesystem>

namespace engine {

class DataFolder {
public:
    // The platform's folder for this user. Throws std::runtime_error when there is no home
    // folder to put it in.
    static std::filesystem::path Default();
    // The folder from --data-dir (made absolute now, so a later change of the working folder
    // does not move it); an empty path goes back to the default.
    static void SetOverride(const std::filesystem::path& folder);
    // The override if there is one, else the default.
    static std::filesystem::path Current();

    // Whether `file` names one of the files the game keeps in `folder`: the store and its
    // companions (every name starting "prefs"), the settings, the notices, the service's folder
    // and what is in it. `file` counts as in `folder` when its own folder is the same folder on
    // disk, however either is spelt. Output the player asks for (a trace, a recording, a
    // picture) must never replace one of them.
    static bool IsPlayerFile(const std::filesystem::path& folder, const std::filesystem::path& file);
};

}  // namespace engine
