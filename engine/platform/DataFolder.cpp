/*
 * Finds the folder for the player's data and tells whether a path names one of the files kept
 * there. Current returns the override, read under gMutex, or falls back to Default, which works
 * the folder out from the environment again on each call. IsPlayerFile uses only its arguments and
 * the disk.
 */
#include "engine/platform/DataFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "engine/platform/AdSettings.h"
#include "engine/platform/InstalledApps.h"
#include "engine/platform/LocalGameService.h"
#include "engine/platform/LocalNotifications.h"

namespace engine {

namespace {
std::mutex gMutex;
std::filesystem::path gOverride;

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // No HOME (started by a service manager, say): ask the user database.
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    // Success with a null `found` means the user has no entry. pw_dir points into `buf`; the
    // returned path copies the text.
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir && *found->pw_dir)
        return found->pw_dir;
    return {};
}
}  // namespace

std::filesystem::path DataFolder::Default() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        std::filesystem::path p(xdg);
        if (p.is_absolute()) return p / "loglark";
    }
    const std::filesystem::path home = HomeFolder();
    if (home.empty()) throw std::runtime_error("no home folder for the player's data: set HOME or use --data-dir");
    return home / ".local" / "share" / "loglark";
}

void DataFolder::SetOverride(const std::filesystem::path& folder) {
    std::lock_guard lock(gMutex);
    gOverride = folder.empty() ? folder : std::filesystem::absolute(folder);
}

bool DataFolder::IsPlayerFile(const std::filesystem::path& folder, const std::filesystem::path& file) {
    auto sameFolder = [](const std::filesystem::path& a, const std::filesystem::path& b) {
        struct stat sa {
        }, sb{};
        // Device and inode identify a folder through links and different spellings. An empty path
        // stands for the working folder, as in the parent of "trace.txt"; a folder that does not
        // exist matches nothing.
        return ::stat(a.empty() ? "." : a.c_str(), &sa) == 0 && ::stat(b.empty() ? "." : b.c_str(), &sb) == 0 &&
               S_ISDIR(sa.st_mode) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    };
    if (folder.empty() || file.empty()) return false;
    const std::filesystem::path parent = file.parent_path();
    // Directly inside the service's folder, any file name counts.
    if (sameFolder(parent, folder / LocalGameService::kDataFolder)) return true;
    if (!sameFolder(parent, folder)) return false;
    // With what follows them: "-wal", ".tmp", ".damaged-<time>" ...
    const std::string name = file.filename().string();
    // Matched as prefixes, so "prefs" also covers "prefs-wal" and "prefs.tmp".
    for (const char* kept : {"prefs", LocalGameService::kDataFolder, LocalGameService::kSettingsFile,
                             LocalNotifications::kStoreFile, AdSettings::kFileName, InstalledApps::kFileName})
        if (name.starts_with(kept)) return true;
    return false;
}

std::filesystem::path DataFolder::Current() {
    {
        std::lock_guard lock(gMutex);
        if (!gOverride.empty()) return gOverride;
    }
    return Default();
}

}  // namespace engine
