#pragma once
// Which other apps are installed. The desktop has no package manager to ask, so the list comes
// from the settings file installed-apps.txt in the data folder: one package id a line, "#"
// starts a comment. It is read again whenever the file's text changes; no file means nothing is
// installed, and so does a file that cannot be read. Lines that are not package ids are
// skipped with a warning naming the file and line.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class InstalledApps {
public:
    static constexpr const char* kFileName = "installed-apps.txt";

    static bool IsInstalled(std::string_view packageId);
    // Every installed package id, sorted.
    static std::vector<std::string> List();

    // The file to read; empty goes back to <DataFolder::Current()>/installed-apps.txt.
    static void SetListFile(std::filesystem::path file);
    static std::filesystem::path listFile();

    // Forgets the file and what was read (tests).
    static void Reset();
};

}  // namespace engine
