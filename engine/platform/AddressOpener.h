#pragma once
// Opens an address with the system: only the store's "market://details?id=<package>" links and
// "https://" pages; anything else is refused and logged.
//
// Desktop mode runs `xdg-open <address>` (posix_spawnp with an argument vector, never a shell),
// turning a market link into the store's web page for that package. Record mode (the default,
// for headless runs and tests) opens nothing and keeps the addresses in recorded().

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AddressOpener {
public:
    enum class Mode { Record, Desktop };
    static void SetMode(Mode mode);
    static Mode mode();

    // True when the address was accepted and handed to the system (or recorded).
    static bool Open(std::string_view address);
    // Accepted addresses in Record mode, as given.
    static std::vector<std::string> recorded();
    static void ClearRecorded();

    // What the desktop opens for an address; nullopt when it is refused.
    static std::optional<std::string> DesktopAddress(std::string_view address);
    // The store's web page for a package id; nullopt when it is not a valid package id.
    static std::optional<std::string> StorePage(std::string_view packageId);
    static bool IsPackageId(std::string_view packageId);

    // The program Desktop mode runs, looked up on PATH ("xdg-open").
    static void SetLauncher(std::string program);
    // Waits for every launched program; true when all of them exited with status 0.
    static bool WaitForLaunches();

    // Record mode, nothing recorded, the default launcher (tests).
    static void Reset();
};

}  // namespace engine
