/*
 * Picks the data folder in a fixed order: the override, an absolute XDG_DATA_HOME, HOME, then the
 * user database. Nothing but the override is remembered, so a call without one reads the
 * environment again.
 */
#include "engine/platform/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <vector>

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
    // The call can return 0 with found left null when the user has no entry. pw_dir points into
    // buf, and the returned path copies it before buf is freed.
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir &&
        *found->pw_dir)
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
    // An empty path must stay empty, as Current takes that to mean no override.
    gOverride = folder.empty() ? folder : std::filesystem::absolute(folder);
}

std::filesystem::path DataFolder::Current() {
    {
        std::lock_guard lock(gMutex);
        if (!gOverride.empty()) return gOverride;
    }
    return Default();
}

}  // namespace engine
