/*
 * Checks an address and then, by mode, either records it or starts a launcher program on it. Open
 * first passes the address through DesktopAddress, which turns a market link into a store page or
 * accepts a well-formed https address; a nullopt ends the call with a warning. The mode, launcher,
 * recorded list and child pids are shared state under gMutex. The checks touch none of it, so they
 * run before the lock is taken. A launched child stays in gChildren until a later launch or
 * WaitForLaunches collects it.
 */
#include "engine/platform/AddressOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
// A page opens an address in a new tab, with no hold on this one.
// The body is JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(int, loglark_open_in_tab, (const char* address), {
    return window.open(UTF8ToString(address), "_blank", "noopener,noreferrer") !== undefined ? 1 : 0;
});
// clang-format on
#endif

extern char** environ;

namespace engine {

namespace {

constexpr const char* kDefaultLauncher = "xdg-open";
constexpr std::string_view kMarketDetails = "market://details?id=";
constexpr std::string_view kStorePage = "https://play.google.com/store/apps/details?id=";

// Guards the variables below. It is not recursive, so a function holding it must not call another
// that locks it.
std::mutex gMutex;
AddressOpener::Mode gMode = AddressOpener::Mode::Record;
std::vector<std::string> gRecorded;
std::string gLauncher = kDefaultLauncher;
std::vector<pid_t> gChildren;

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// The characters an address may carry (RFC 3986): no spaces, quotes, controls or non-ASCII, so
// what reaches the opener is exactly one well-formed address.
bool IsAddressChar(char c) {
    if (std::isalnum(static_cast<unsigned char>(c))) return true;
    // strchr also finds the terminating zero of its string, so '\0' has to be ruled out
    // separately.
    return std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr && c != '\0';
}

bool IsHttpsAddress(std::string_view a) {
    constexpr std::string_view scheme = "https://";
    if (!StartsWithNoCase(a, scheme)) return false;
    for (char c : a)
        if (!IsAddressChar(c)) return false;
    const std::string_view rest = a.substr(scheme.size());
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // A host is required; "user@" parts are refused, since they hide the real host from a reader.
    if (authority.empty() || authority.find('@') != std::string_view::npos) return false;
    const std::string_view host = authority.substr(0, authority.find(':'));
    // ":8080" is a non-empty authority with an empty host, so the host needs its own test.
    if (host.empty()) return false;
    // Narrower than IsAddressChar: brackets pass there but not here, so "[::1]" is refused.
    for (char c : host)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
    if (const auto colon = authority.find(':'); colon != std::string_view::npos) {
        // The host ended at the first colon, so a second one lands in the port: "a:1:2" gives
        // "1:2" and fails the digit test.
        const std::string_view port = authority.substr(colon + 1);
        if (port.empty() || port.size() > 5) return false;
        for (char c : port)
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// The caller must hold gMutex.
void ReapFinished() {
    for (auto it = gChildren.begin(); it != gChildren.end();) {
        int status = 0;
        // With WNOHANG, 0 means still running. The pid (finished) and -1 (cannot be waited for)
        // both end our interest in the child.
        if (waitpid(*it, &status, WNOHANG) != 0)
            it = gChildren.erase(it);
        else
            ++it;
    }
}

}  // namespace

void AddressOpener::SetMode(Mode mode) {
    std::lock_guard lock(gMutex);
    gMode = mode;
}

AddressOpener::Mode AddressOpener::mode() {
    std::lock_guard lock(gMutex);
    return gMode;
}

bool AddressOpener::IsPackageId(std::string_view id) {
    // Dot-separated segments, each a letter followed by letters, digits or underscores.
    if (id.empty() || id.size() > 255) return false;
    // True while the next character must begin a segment: "a..b" fails at the second dot, "a.1b"
    // at the digit, and "a." at the final return.
    bool segmentStart = true;
    for (char c : id) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '.') {
            if (segmentStart) return false;
            segmentStart = true;
        } else if (segmentStart) {
            if (!std::isalpha(u)) return false;
            segmentStart = false;
        } else if (!std::isalnum(u) && c != '_') {
            return false;
        }
    }
    return !segmentStart;
}

std::optional<std::string> AddressOpener::StorePage(std::string_view packageId) {
    if (!IsPackageId(packageId)) return std::nullopt;
    // A valid id holds only letters, digits, dots and underscores, so it needs no escaping in the
    // query.
    return std::string(kStorePage) + std::string(packageId);
}

std::optional<std::string> AddressOpener::DesktopAddress(std::string_view address) {
    // The whole remainder must be a package id, so a link with further parameters
    // ("...id=a.b&x=1") is refused.
    if (StartsWithNoCase(address, kMarketDetails)) return StorePage(address.substr(kMarketDetails.size()));
    if (IsHttpsAddress(address)) return std::string(address);
    return std::nullopt;
}

bool AddressOpener::Open(std::string_view address) {
    const std::optional<std::string> target = DesktopAddress(address);
    if (!target) {
        Log::Warning("refused to open the address \"" + std::string(address) +
                     "\": only market://details?id=<package> and https:// addresses are opened");
        return false;
    }
    std::lock_guard lock(gMutex);
    if (gMode == Mode::Record) {
        gRecorded.emplace_back(address);
        Log::Info("address recorded: " + std::string(address));
        return true;
    }

#if defined(__EMSCRIPTEN__)
    loglark_open_in_tab(target->c_str());
    Log::Info("opening " + *target);
    return true;
#endif
    // Collects earlier children first, so finished ones do not pile up as zombies.
    ReapFinished();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child reads an empty input instead of sharing ours.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // argv wants mutable characters, so both strings are local copies that outlive the spawn call.
    std::string program = gLauncher;
    std::string argument = *target;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The error number is returned, not left in errno. Zero means the program was started; how it
    // ends shows only in its exit status.
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Log::Warning("cannot open \"" + *target + "\": running " + program +
                     " failed: " + std::error_code(rc, std::generic_category()).message());
        return false;
    }
    gChildren.push_back(pid);
    Log::Info("opening " + *target);
    return true;
}

std::vector<std::string> AddressOpener::recorded() {
    std::lock_guard lock(gMutex);
    return gRecorded;
}

void AddressOpener::ClearRecorded() {
    std::lock_guard lock(gMutex);
    gRecorded.clear();
}

void AddressOpener::SetLauncher(std::string program) {
    std::lock_guard lock(gMutex);
    gLauncher = program.empty() ? kDefaultLauncher : std::move(program);
}

bool AddressOpener::WaitForLaunches() {
    std::lock_guard lock(gMutex);
    bool allOk = true;
    for (pid_t pid : gChildren) {
        int status = 0;
        // Blocks with gMutex held. A failure does not stop the loop, so the remaining children are
        // still waited for; one killed by a signal counts as failed.
        if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) allOk = false;
    }
    gChildren.clear();
    return allOk;
}

void AddressOpener::Reset() {
    // Must come before the lock, since WaitForLaunches takes gMutex itself.
    WaitForLaunches();
    std::lock_guard lock(gMutex);
    gMode = Mode::Record;
    gRecorded.clear();
    gLauncher = kDefaultLauncher;
}

}  // namespace engine
