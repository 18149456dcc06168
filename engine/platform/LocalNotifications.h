#pragma once
// LocalNotifications: the platform's scheduler of local notifications, on the desktop. A
// request has an id, a title, a text, a small icon and the moment it fires (the one wall
// clock's Now() plus its delay). Scheduling under an id replaces what that id held; requests
// are cancelled by id or all at once. They outlive the process in a store file of the data
// folder (notifications.txt), so the next start, and --list-notifications, see them.
//
//   LocalNotifications::Schedule(2, "Little Lark misses you!", "A free present ...", "isn_icon",
//                                std::chrono::hours(24));
//   LocalNotifications::Pump();   // once a frame: shows what came due
//
// While the game runs, a request that comes due is shown and removed. Desktop mode shows it
// through the desktop's notification service (`notify-send <title> <text>`, started with
// posix_spawnp and an argument vector, never a shell); a missing service is a log line, not
// an error. Record mode (the default: headless runs, tests) shows nothing and keeps what it
// would have shown in shown().
//
// A delay of zero or less has nothing left to announce: the request is not kept (what its id
// held is cancelled all the same). Requests that came due while the game was not running are
// dropped when the store is read: the player is back, there is nothing to remind of. A store
// that cannot be read in part keeps its good lines (each bad one is a warning); one that cannot
// be written keeps the requests in memory and is written again at the next change.
//
// Main thread only.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/WallClock.h"

namespace engine {

class LocalNotifications {
public:
    struct Request {
        int id = 0;
        std::string title;
        std::string text;
        std::string smallIcon;
        WallClock::time_point fireAt;
    };
    enum class Mode { Record, Desktop };

    static constexpr const char* kStoreFile = "notifications.txt";

    // The store; empty (the default) keeps the requests in memory alone. Read at the next use.
    static void SetStoreFile(std::filesystem::path file);
    static std::filesystem::path storeFile();

    // Replaces the request `id` held; true when a request is now pending under it.
    static bool Schedule(int id, std::string title, std::string text, std::string smallIcon, WallClock::duration delay);
    static void Cancel(int id);
    static void CancelAll();

    // Pending requests, soonest first.
    static std::vector<Request> Pending();
    static std::optional<Request> Find(int id);

    // Shows and removes the requests due at WallClock::Now().
    static void Pump();

    static void SetMode(Mode mode);
    static Mode mode();
    // Requests shown in Record mode, in order.
    static std::vector<Request> shown();
    // The program Desktop mode runs ("notify-send"), looked up on PATH.
    static void SetNotifier(std::string program);
    // Waits for every notifier started; true when all exited with status 0.
    static bool WaitForNotifiers();

    // Reads a store file without taking it up (--list-notifications): its requests due after
    // `now`, soonest first; problems go to `warnings`.
    static std::vector<Request> ReadStore(const std::filesystem::path& file, WallClock::time_point now,
                                          std::vector<std::string>* warnings);

    // One line of the listing: "<local time>\t<id>\t<title>\t<text>", the time as
    // 2024-06-01T16:08:37+09:00 in the wall clock's zone.
    static std::string Describe(const Request& r);

    // Memory only, Record mode, nothing pending or shown, the default notifier (tests).
    static void Reset();
};

}  // namespace engine
