/*
 * Keeps timed notices in one process-wide State, soonest first, and mirrors them in a
 * tab-separated store file. The calls that read or change the pending list go through
 * EnsureLoaded, which reads the file on first use, and changes end in Save, which rewrites the
 * whole file. Pump has to be called regularly: it takes the due notices off the front and either
 * records them or passes them to the browser or a notifier program. The state has no lock, so
 * calls must not overlap between threads.
 */
#include "engine/platform/LocalNotifications.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "engine/core/Log.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif
#include "engine/platform/FolderFile.h"
#include "engine/platform/TextFields.h"

// Declared outside the namespace, where it names the C library's variable; the notifier program is
// started with this environment.
extern char** environ;

namespace engine {

namespace {

// Must match the first line of a store exactly. Changing it makes existing stores unreadable, and
// their requests are dropped.
constexpr std::string_view kHeader = "loglark-notifications 1";
constexpr const char* kDefaultNotifier = "notify-send";

using Request = LocalNotifications::Request;

struct State {
    std::filesystem::path file;
    bool loaded = false;
    // The last write failed, so memory holds changes the file lacks. Cancel uses it to retry, and
    // Save to warn once per run of failures.
    bool dirty = false;
    // Sorted by fireAt with each id at most once; Pump relies on the order and looks no further
    // than the first request that is not due.
    std::vector<Request> requests;
    LocalNotifications::Mode mode = LocalNotifications::Mode::Record;
    std::vector<Request> shown;
    std::string notifier = kDefaultNotifier;
    // Notifier processes started and not yet waited for.
    std::vector<pid_t> children;
    bool warnedMissing = false;
};

State& S() {
    static State s;
    return s;
}

// Keeps a field on one line and free of tabs, which separate the fields. The backslash is doubled
// so that Unescape can tell a real one from an escape. '\r' is escaped too, because Parse strips
// one from the end of a line.
std::string Escape(std::string_view s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    return out;
}

// Reverses Escape. Returns false for a lone backslash at the end or an unknown escape; out then
// holds only the part read so far.
bool Unescape(std::string_view s, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i >= s.size()) return false;
        switch (s[i]) {
            case '\\': out += '\\'; break;
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            default: return false;
        }
    }
    return true;
}

std::int64_t ToMillis(WallClock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

// False for a moment the clock cannot hold (about 292 years either side of 1970).
bool FromMillis(std::int64_t ms, WallClock::time_point& out) {
    using std::chrono::milliseconds;
    // The limits are the clock's own range cut down to whole milliseconds. With nanosecond ticks
    // kMost is 9223372036854; a larger number would overflow in the conversion below.
    constexpr std::int64_t kMost = std::chrono::duration_cast<milliseconds>(WallClock::duration::max()).count();
    constexpr std::int64_t kLeast = std::chrono::duration_cast<milliseconds>(WallClock::duration::min()).count();
    if (ms > kMost || ms < kLeast) return false;
    out = WallClock::time_point(std::chrono::duration_cast<WallClock::duration>(milliseconds(ms)));
    return true;
}

using textfields::ParseNumber;
using textfields::SplitTabs;

// The store's requests; `due` gets those at or before `now`.
std::vector<Request> Parse(std::string_view text, const std::string& name, WallClock::time_point now,
                           std::vector<Request>* due, std::vector<std::string>& warnings) {
    std::vector<Request> out;
    int number = 0;
    bool headerSeen = false;
    while (!text.empty()) {
        ++number;
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without a final newline the rest of the text is the last line, and the empty view ends
        // the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!headerSeen) {
            headerSeen = true;
            if (line != kHeader) {
                warnings.push_back(name + ":1: not a notification store (\"" + std::string(kHeader) +
                                   "\" expected); its requests are dropped");
                return out;
            }
            continue;
        }
        if (line.empty()) continue;
        const auto f = SplitTabs(line);
        Request r;
        std::int64_t ms = 0;
        // The order matters: the field count is tested before any field is read, and ms is parsed
        // before FromMillis uses it.
        const bool ok = f.size() == 5 && ParseNumber(f[0], r.id) && ParseNumber(f[1], ms) && FromMillis(ms, r.fireAt) &&
                        Unescape(f[2], r.smallIcon) && Unescape(f[3], r.title) && Unescape(f[4], r.text);
        if (!ok) {
            warnings.push_back(name + ":" + std::to_string(number) + ": unreadable request skipped");
            continue;
        }
        // The last line for an id wins, whichever list the earlier one went to. If id 7 stands
        // first with a future time and then with a past one, it ends up in due alone.
        std::erase_if(out, [&](const Request& o) { return o.id == r.id; });
        if (due) std::erase_if(*due, [&](const Request& o) { return o.id == r.id; });
        if (r.fireAt <= now) {
            // Without a due list, past requests are left out silently.
            if (due) due->push_back(std::move(r));
        } else {
            out.push_back(std::move(r));
        }
    }
    return out;
}

// Stable, so notices for the same moment keep the order in which they were scheduled; the file
// keeps that order too.
void SortBySoonest(std::vector<Request>& v) {
    std::stable_sort(v.begin(), v.end(), [](const Request& a, const Request& b) { return a.fireAt < b.fireAt; });
}

void Save() {
    State& s = S();
    // Without a store file the notices live in memory and there is nothing to retry.
    if (s.file.empty()) {
        s.dirty = false;
        return;
    }
    std::string text = std::string(kHeader) + "\n";
    for (const Request& r : s.requests)
        text += std::to_string(r.id) + "\t" + std::to_string(ToMillis(r.fireAt)) + "\t" + Escape(r.smallIcon) + "\t" +
                Escape(r.title) + "\t" + Escape(r.text) + "\n";
    std::string error;
    // Not synced: a request lost to a power cut is made again at the next start.
    if (FolderFile::Write(s.file, text, &error, false)) {
        s.dirty = false;
    } else {
        // dirty is still set from an earlier failure when the trouble goes on, so the warning is
        // not repeated until a write has succeeded in between.
        if (!s.dirty) Log::Warning(error + "; the notices are kept in memory and written again at the next change");
        s.dirty = true;
    }
}

void EnsureLoaded() {
    State& s = S();
    if (s.loaded) return;
    // Set before reading, so a failed read is not tried again on each call; SetStoreFile or Reset
    // clears it.
    s.loaded = true;
    if (s.file.empty()) return;
    std::string error;
    const std::optional<std::string> text = FolderFile::Read(s.file, FolderFile::kStateMaxBytes, &error);
    if (!text) {
        // No text and no error: start with an empty list and say nothing.
        if (error.empty()) return;
        // Kept aside, not written over at the next change.
        std::string why;
        const std::filesystem::path aside = FolderFile::SetAside(s.file.parent_path(), s.file.filename(), &why);
        Log::Warning(error + "; no notice is pending" +
                     (aside.empty() ? " (" + why + ")" : "; the file is kept as " + aside.string()));
        return;
    }
    std::vector<std::string> warnings;
    std::vector<Request> due;
    s.requests = Parse(*text, s.file.string(), WallClock::Now(), &due, warnings);
    for (const std::string& w : warnings) Log::Warning(w);
    for (const Request& r : due)
        Log::Info("notice " + std::to_string(r.id) + " came due while the game was closed; dropped");
    SortBySoonest(s.requests);
    // Writes the cleaned list back, so that skipped lines and past notices are not reported again
    // at the next start.
    if (!warnings.empty() || !due.empty()) Save();
}

void ReapFinished() {
    State& s = S();
    std::erase_if(s.children, [](pid_t pid) {
        int status = 0;
        // With WNOHANG, 0 means still running, and that child stays in the list. A finished child
        // or an error gives another value and is removed. Without this call finished notifiers
        // would stay behind as zombies.
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

#if defined(__EMSCRIPTEN__)
// The browser's notifications, where the player has allowed them; false otherwise.
// The body is JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(int, loglark_notify, (const char* title, const char* text), {
    if (typeof Notification === "undefined" || Notification.permission !== "granted") return 0;
    new Notification(UTF8ToString(title), {body: UTF8ToString(text)});
    // clang-format on
    return 1;
});
#endif

// Starts the notifier without waiting for it, so the game does not stop. The request has already
// left the pending list; if it cannot be shown, it is not tried again.
void ShowOnDesktop(const Request& r) {
    State& s = S();
#if defined(__EMSCRIPTEN__)
    if (loglark_notify(r.title.c_str(), r.text.c_str()))
        Log::Info("notice " + std::to_string(r.id) + " shown: " + r.title);
    else
        Log::Info("notice " + std::to_string(r.id) +
                  " not shown (the browser does not allow notifications): " + r.title);
    return;
#endif
    ReapFinished();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Gives the child an empty standard input, so it cannot read from the game's terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::string program = s.notifier;
    std::string appName = "--app-name=Loglark";
    std::string endOfOptions = "--";
    // Copies, because argv needs writable char pointers; they must live until posix_spawnp
    // returns.
    std::string title = r.title;
    std::string text = r.text;
    // "--" first: a text that starts with '-' is a text, not an option.
    char* argv[] = {program.data(), appName.data(), endOfOptions.data(), title.data(), text.data(), nullptr};
    pid_t pid = 0;
    // Searches PATH and returns the error number itself instead of setting errno. Zero does not
    // tell how the program ends; WaitForNotifiers looks at that.
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        if (!s.warnedMissing)
            Log::Warning("no desktop notification service (" + program + ": " +
                         std::error_code(rc, std::generic_category()).message() + "); notices are not shown");
        s.warnedMissing = true;
        return;
    }
    s.children.push_back(pid);
    Log::Info("notice " + std::to_string(r.id) + " shown: " + r.title);
}

}  // namespace

// Drops the requests in memory without writing them; the next call that needs the list reads the
// new file.
void LocalNotifications::SetStoreFile(std::filesystem::path file) {
    State& s = S();
    s.file = std::move(file);
    s.loaded = false;
    s.dirty = false;
    s.requests.clear();
}

std::filesystem::path LocalNotifications::storeFile() { return S().file; }

// Replaces any request with the same id. A delay of zero or less still removes the old one: with
// id 7 pending, a call for 7 with no delay leaves nothing pending and returns false.
bool LocalNotifications::Schedule(int id, std::string title, std::string text, std::string smallIcon,
                                  WallClock::duration delay) {
    EnsureLoaded();
    State& s = S();
    std::erase_if(s.requests, [&](const Request& r) { return r.id == id; });
    const bool kept = delay > WallClock::duration::zero();
    if (kept) {
        s.requests.push_back({id, std::move(title), std::move(text), std::move(smallIcon), WallClock::Now() + delay});
        SortBySoonest(s.requests);
    } else {
        Log::Info("notice " + std::to_string(id) + " is already due; nothing to schedule");
    }
    Save();
    return kept;
}

void LocalNotifications::Cancel(int id) {
    EnsureLoaded();
    State& s = S();
    // The erase stands first so that it runs in any case. With nothing erased, a save that failed
    // earlier is still retried.
    if (std::erase_if(s.requests, [&](const Request& r) { return r.id == id; }) > 0 || s.dirty) Save();
}

void LocalNotifications::CancelAll() {
    EnsureLoaded();
    State& s = S();
    s.requests.clear();
    Save();
}

std::vector<Request> LocalNotifications::Pending() {
    EnsureLoaded();
    return S().requests;
}

std::optional<Request> LocalNotifications::Find(int id) {
    EnsureLoaded();
    for (const Request& r : S().requests)
        if (r.id == id) return r;
    return std::nullopt;
}

void LocalNotifications::Pump() {
    EnsureLoaded();
    State& s = S();
    // The usual frame ends here: with the list sorted, the first request decides whether anything
    // is due.
    if (s.requests.empty() || s.requests.front().fireAt > WallClock::Now()) {
        if (!s.children.empty()) ReapFinished();
        return;
    }
    const WallClock::time_point now = WallClock::Now();
    std::vector<Request> due;
    // No step in the loop header, as erase returns the next request. At second 5, requests for
    // seconds 3, 5 and 9 give two due and leave the third.
    for (auto it = s.requests.begin(); it != s.requests.end() && it->fireAt <= now;) {
        due.push_back(std::move(*it));
        it = s.requests.erase(it);
    }
    Save();
    for (const Request& r : due) {
        if (s.mode == Mode::Desktop)
            ShowOnDesktop(r);
        else
            s.shown.push_back(r);
    }
}

void LocalNotifications::SetMode(Mode mode) { S().mode = mode; }

LocalNotifications::Mode LocalNotifications::mode() { return S().mode; }

std::vector<Request> LocalNotifications::shown() { return S().shown; }

void LocalNotifications::SetNotifier(std::string program) {
    S().notifier = program.empty() ? kDefaultNotifier : std::move(program);
    // A new program gets a warning of its own if it cannot be started.
    S().warnedMissing = false;
}

// Blocks until the listed children have ended. True means each exited with 0, or that there were
// none; children already removed by ReapFinished are not counted.
bool LocalNotifications::WaitForNotifiers() {
    State& s = S();
    bool allOk = true;
    for (pid_t pid : s.children) {
        int status = 0;
        if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) allOk = false;
    }
    s.children.clear();
    return allOk;
}

// Works on the given file alone: the shared state is not touched, nothing is written back, and
// requests at or before now are missing from the result.
std::vector<Request> LocalNotifications::ReadStore(const std::filesystem::path& file, WallClock::time_point now,
                                                   std::vector<std::string>* warnings) {
    std::vector<std::string> local;
    std::vector<std::string>& w = warnings ? *warnings : local;
    std::string error;
    const std::optional<std::string> text = FolderFile::Read(file, FolderFile::kStateMaxBytes, &error);
    if (!text) {
        if (!error.empty()) w.push_back(error);
        return {};
    }
    std::vector<Request> requests = Parse(*text, file.string(), now, nullptr, w);
    SortBySoonest(requests);
    return requests;
}

std::string LocalNotifications::Describe(const Request& r) {
    using namespace std::chrono;
    // The offset is the one in force when the notice fires, not today's. For 23:30 UTC and an
    // offset of 19800 seconds the result is 05:00:00+05:30 on the next day.
    const seconds offset = WallClock::UtcOffsetAt(r.fireAt);
    const auto local = floor<seconds>(r.fireAt) + offset;
    const auto day = floor<days>(local);
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{local - day};
    const long off = static_cast<long>(offset.count());
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02ld:%02ld:%02ld%c%02ld:%02ld", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long>(time.hours().count()), static_cast<long>(time.minutes().count()),
                  static_cast<long>(time.seconds().count()), off < 0 ? '-' : '+', std::labs(off) / 3600,
                  std::labs(off) % 3600 / 60);
    return std::string(buf) + "\t" + std::to_string(r.id) + "\t" + Escape(r.title) + "\t" + Escape(r.text);
}

void LocalNotifications::Reset() {
    // Comes first, because the process ids are lost with the old state. The store file itself
    // stays as it is.
    WaitForNotifiers();
    S() = State{};
}

}  // namespace engine
