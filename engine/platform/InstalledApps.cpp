/*
 * Answers whether a package id is listed in the player's settings file. Each question takes the
 * mutex, has Refresh read the file again, then looks in a set parsed from it; when path and text
 * are unchanged, the set is used as it is. An edit to the file therefore shows at the next
 * question.
 */
#include "engine/platform/InstalledApps.h"

#include <mutex>
#include <optional>
#include <set>

#include "engine/core/Log.h"
#include "engine/platform/AddressOpener.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FolderFile.h"
#include "engine/platform/TextFields.h"

namespace engine {

namespace {

// Held by the public methods; FileNow, Parse and Refresh expect it to be held already and must not
// lock it again.
std::mutex gMutex;
std::filesystem::path gFile;
// What the list was made from: the file is read on every question (it is small and asked
// about rarely), and parsed again only when its text differs.
bool gLoaded = false;
std::filesystem::path gLoadedPath;
std::optional<std::string> gLoadedText;  // nullopt: there was no readable file
std::set<std::string, std::less<>> gInstalled;

std::filesystem::path FileNow() {
    if (!gFile.empty()) return gFile;
    try {
        return DataFolder::Current() / InstalledApps::kFileName;
    } catch (const std::exception&) {
        return {};  // no data folder: nothing can be installed
    }
}

void Parse(const std::filesystem::path& path, std::string_view text) {
    textfields::ForEachSettingLine(text, [&](int number, std::string_view line) {
        if (!AddressOpener::IsPackageId(line)) {
            Log::Warning(path.string() + ":" + std::to_string(number) + ": " + textfields::Quote(line) +
                         " is not a package id; line ignored");
            return;
        }
        gInstalled.emplace(line);
    });
}

void Refresh() {
    const std::filesystem::path path = FileNow();
    std::optional<std::string> text;
    std::string error;
    if (!path.empty()) text = FolderFile::Read(path, FolderFile::kSettingsMaxBytes, &error);
    // A missing file compares equal too, as nullopt with nullopt, so an unchanged file or a
    // lasting error gives its warnings once and not at each question.
    if (gLoaded && path == gLoadedPath && text == gLoadedText) return;
    gLoaded = true;
    gLoadedPath = path;
    gLoadedText = text;
    // Parse only adds, so ids taken off the list have to go first.
    gInstalled.clear();
    if (!error.empty()) Log::Warning(error + "; no other app counts as installed");
    if (text) Parse(path, *text);
}

}  // namespace

bool InstalledApps::IsInstalled(std::string_view packageId) {
    std::lock_guard lock(gMutex);
    Refresh();
    return gInstalled.find(packageId) != gInstalled.end();
}

std::vector<std::string> InstalledApps::List() {
    std::lock_guard lock(gMutex);
    Refresh();
    return {gInstalled.begin(), gInstalled.end()};
}

void InstalledApps::SetListFile(std::filesystem::path file) {
    std::lock_guard lock(gMutex);
    gFile = std::move(file);
    // Makes the next question parse the file again, even if path and text match.
    gLoaded = false;
}

std::filesystem::path InstalledApps::listFile() {
    std::lock_guard lock(gMutex);
    return FileNow();
}

void InstalledApps::Reset() {
    std::lock_guard lock(gMutex);
    gFile.clear();
    gLoaded = false;
    gLoadedPath.clear();
    gLoadedText.reset();
    gInstalled.clear();
}

}  // namespace engine
