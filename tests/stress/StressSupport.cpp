/*
 * Runs the game as a child process, then reads what it left behind in two independent ways: the
 * SQLite store and the trace. ReadStore turns the store's rows into typed text, and
 * SavedProgress::FromStore picks the progress out of them. Trace lines go from TraceLines, one at
 * a time and in order, through Apply or ApplyWanted into Take, which builds up the same
 * SavedProgress. Both sides must therefore spell and add up values alike, because tests compare
 * them with ==. A GameProcess starts in its constructor and is reaped once, after which mDone and
 * mStatus answer for it.
 */
#include "tests/stress/StressSupport.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "engine/platform/TextFields.h"
#include "game/rules/Const.h"
#include "tests/support/SourceTree.h"

extern char** environ;

namespace loglark_stress {

std::string GameExe() { return LOGLARK_EXE; }

std::string SourceDir() { return loglark_test::SourceDir(); }

long long EnvNumber(const char* name, long long fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    const long long n = std::strtoll(v, &end, 10);
    // The whole value has to be a number: "12x" stops at the x and throws instead of quietly
    // running with 12.
    if (*end != '\0') throw std::invalid_argument(std::string(name) + " wants a whole number, not \"" + v + "\"");
    return n;
}

namespace {

// An exit code stays as it is and a signal becomes negative, so exit 2 gives 2 and SIGKILL gives
// -9. The last value lies outside both ranges.
int DecodeStatus(int raw) {
    if (WIFEXITED(raw)) return WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) return -WTERMSIG(raw);
    return -1000;
}

}  // namespace

GameProcess::GameProcess(const std::vector<std::string>& args, const fs::path& out, const fs::path& err,
                         const std::vector<std::string>& environment) {
    // The environment of this process, with `environment`'s variables set over it (LD_PRELOAD
    // is added to, not replaced: the sanitizer builds preload libraries of their own).
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    for (const std::string& set : environment) {
        // The name keeps its '=', so setting TMPDIR cannot match a longer name such as TMPDIR2.
        const std::string name = set.substr(0, set.find('=') + 1);
        auto it = std::find_if(env.begin(), env.end(), [&](const std::string& e) { return e.rfind(name, 0) == 0; });
        // For LD_PRELOAD the new library goes first: a.so set over an inherited b.so gives
        // "LD_PRELOAD=a.so:b.so".
        if (it == env.end())
            env.push_back(set);
        else if (name == "LD_PRELOAD=")
            *it = set + ":" + it->substr(name.size());
        else
            *it = set;
    }
    // These pointers lead into the strings of `env`, so they are taken only once that list is
    // complete; adding to it later could move the strings. The closing null marks the end for
    // posix_spawn.
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    std::vector<std::string> all;
    all.push_back(GameExe());
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // posix_spawn returns its error number instead of setting errno, which is why `rc` itself goes
    // to strerror below.
    const int rc = posix_spawn(&mPid, argv[0], &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) throw std::runtime_error("cannot start " + all[0] + ": " + std::strerror(rc));
}

GameProcess::~GameProcess() {
    // A child that is still running must not outlive its test. The check on the pid matters
    // because kill with -1 would signal every process this user may signal.
    if (!mDone && mPid > 0) Kill();
}

bool GameProcess::Poll(int* status) {
    // Once reaped, the pid may be given to another process, so neither waitpid nor kill is called
    // with it again.
    if (!mDone) {
        int raw = 0;
        // WNOHANG makes waitpid return 0 while the child runs, so this never blocks.
        const pid_t r = ::waitpid(mPid, &raw, WNOHANG);
        if (r == mPid) {
            mDone = true;
            mStatus = DecodeStatus(raw);
        }
    }
    if (mDone && status) *status = mStatus;
    return mDone;
}

int GameProcess::Kill() {
    // A child that has ended but is not yet reaped ignores the signal, and Wait then returns its
    // own status rather than -9.
    if (!mDone) ::kill(mPid, SIGKILL);
    return Wait();
}

int GameProcess::Wait() {
    while (!mDone) {
        int raw = 0;
        // A wait interrupted by a signal fails with EINTR and is simply tried again by the loop.
        const pid_t r = ::waitpid(mPid, &raw, 0);
        if (r == mPid) {
            mDone = true;
            mStatus = DecodeStatus(raw);
        } else if (r < 0 && errno != EINTR) {
            throw std::runtime_error(std::string("waitpid: ") + std::strerror(errno));
        }
    }
    return mStatus;
}

namespace {

// One file as it is. The store is opened for writing as the game opens it (its log is read, never
// folded in); the last good copy only for reading, as the game reads it.
StoreSnapshot ReadFile(const fs::path& file, bool copy) {
    StoreSnapshot s;
    // Opening without the create flag fails on a missing file, so that case is settled first and
    // counts as an empty store, not an error.
    if (!fs::exists(file)) {
        s.integrity = "ok";  // no file: a player who never saved anything
        s.fresh = true;
        return s;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, copy ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails; it carries the message and must
        // still be closed.
        s.error = "cannot open " + file.string() + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return s;
    }
    // Read the file as the killed process left it: the log stays a log, and its index lives in
    // this process's memory rather than in a shared-memory file beside it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // This has to come before the first query: SQLite keeps the log's index in memory only if
    // exclusive locking is set before the log is first read.
    if (!copy) sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    auto query = [&](const char* sql, auto&& row) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        // `rc` goes back to SQLITE_OK after each row, so the loop ends with SQLITE_DONE or with an
        // error. Only the first error is kept, as later ones often follow from it.
        while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
            row(st);
            rc = SQLITE_OK;
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE && s.error.empty()) s.error = std::string(sql) + ": " + sqlite3_errmsg(db);
    };
    auto text = [](sqlite3_stmt* st, int col) {
        // The text is fetched before its length, because sqlite3_column_bytes then gives the size
        // of that same text. A NULL column becomes an empty string.
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
        return std::string(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(st, col)));
    };
    query("PRAGMA integrity_check", [&](sqlite3_stmt* st) {
        // A damaged file can give several rows. They are joined, so only a single "ok" makes the
        // snapshot sound.
        if (!s.integrity.empty()) s.integrity += "; ";
        s.integrity += text(st, 0);
    });
    // The store's own rule: a file with no layout at all (no objects, no marks) is a store not
    // yet started, as a kill in the first moments leaves it; it holds nothing of its own.
    int objects = 0, appId = 0, version = 0;
    query("SELECT count(*) FROM sqlite_schema", [&](sqlite3_stmt* st) { objects = sqlite3_column_int(st, 0); });
    query("PRAGMA application_id", [&](sqlite3_stmt* st) { appId = sqlite3_column_int(st, 0); });
    query("PRAGMA user_version", [&](sqlite3_stmt* st) { version = sqlite3_column_int(st, 0); });
    // A failed query leaves its number at 0, so without the check on the error an unreadable file
    // would pass for a new one.
    s.fresh = s.error.empty() && objects == 0 && appId == 0 && version == 0;
    if (s.error.empty() && !s.fresh) {
        query("SELECT key, typeof(value), value FROM prefs", [&](sqlite3_stmt* st) {
            std::string type = text(st, 1);
            if (type == "integer") type = "int";
            s.rows[text(st, 0)] = type + " " + text(st, 2);
        });
    }
    sqlite3_close(db);
    return s;
}

}  // namespace

StoreSnapshot ReadStore(const fs::path& file) {
    StoreSnapshot s = ReadFile(file, false);
    // The store's rule for a new store: the last good copy beside it takes its place at the next
    // start (a kill while a damaged file was being replaced leaves the file new, or gone). A copy
    // that does not read well is set aside there, and the store starts with nothing.
    const fs::path copy = file.string() + ".last-good";
    // Only a sound, empty store gives way to the copy; a damaged one is returned as it is, for the
    // caller to see. `fresh` stays true beside `fromCopy`.
    if (s.ok() && s.fresh && fs::is_regular_file(copy)) {
        const StoreSnapshot c = ReadFile(copy, true);
        if (c.ok() && !c.fresh) {
            s.rows = c.rows;
            s.fromCopy = true;
        }
    }
    return s;
}

namespace {

using engine::textfields::SplitTabs;

// The value of the `key=value` field among a trace line's fields (after the frame and event).
std::optional<std::string_view> Find(const std::vector<std::string_view>& parts, std::string_view key) {
    for (std::size_t i = 2; i < parts.size(); ++i) {
        const std::string_view p = parts[i];
        // The '=' must follow the key at once, so "hid" does not match "hidden=50". The view
        // returned points into the caller's line and lives no longer than it.
        if (p.size() > key.size() && p.substr(0, key.size()) == key && p[key.size()] == '=')
            return p.substr(key.size() + 1);
    }
    return std::nullopt;
}

std::optional<long long> Field(const std::vector<std::string_view>& parts, std::string_view key) {
    const auto value = Find(parts, key);
    if (!value) return std::nullopt;
    // A missing field gives an empty optional, but a field whose value does not start with a
    // number makes stoll throw.
    return std::stoll(std::string(*value));
}

std::string TextField(const std::vector<std::string_view>& parts, std::string_view key) {
    return std::string(Find(parts, key).value_or(std::string_view{}));
}

std::optional<long long> IntRow(const StoreSnapshot& store, std::string_view key) {
    const auto it = store.rows.find(std::string(key));
    if (it == store.rows.end()) return std::nullopt;
    if (it->second.rfind("int ", 0) != 0) return std::nullopt;  // another type reads as the default
    return std::stoll(it->second.substr(4));
}

}  // namespace

bool SavedProgress::Apply(const std::string& line) {
    const auto parts = SplitTabs(line);
    if (parts.size() < 2) return false;
    return Take(parts, parts[1]);
}

bool SavedProgress::ApplyWanted(const std::string& line) {
    const auto parts = SplitTabs(line);
    if (parts.size() < 2) return false;
    if (parts[1] != "unsaved") return Take(parts, parts[1]);
    // An unsaved line names its event in `what` and carries that event's usual fields, so
    // "unsaved", "what=coins", "value=0", "hidden=50" is taken as a coins line.
    const auto what = Find(parts, "what");
    return what && Take(parts, *what);
}

bool SavedProgress::Take(const std::vector<std::string_view>& parts, std::string_view event) {
    if (event == "coins") {
        const auto value = Field(parts, "value"), hidden = Field(parts, "hidden");
        if (!value || !hidden) return false;
        // The store holds the wallet as one total, so the two parts are added to compare with it:
        // value=12 and hidden=50 give 62. Each later line replaces the figure.
        coins = *value + *hidden;
        return true;
    }
    if (event == "highscore" || event == "bestmap") {
        const auto value = Field(parts, "value");
        if (!value) return false;
        (event == "highscore" ? highScore : bestMap) = *value;
        return true;
    }
    if (event == "own") {
        const auto id = Field(parts, "id");
        if (!id) return false;
        // The text must match what FromStore builds, such as "character 7". Ownership only grows
        // here, and a repeated line changes nothing.
        owned.insert(TextField(parts, "kind") + " " + std::to_string(*id));
        return true;
    }
    return false;
}

SavedProgress SavedProgress::FromStore(const StoreSnapshot& store) {
    using loglark::Const;
    SavedProgress p;
    p.coins = IntRow(store, Const::Key_PPK_COINS);
    p.highScore = IntRow(store, Const::Key_HighScore);
    p.bestMap = IntRow(store, Const::Key_BestMap);
    const struct {
        std::string_view prefix;
        const char* kind;
    } kinds[] = {{Const::Key_CharHasKey, "character"}, {Const::Key_LightItem_HasKey, "item"}};
    for (const auto& [key, value] : store.rows) {
        for (const auto& k : kinds) {
            if (key.size() <= k.prefix.size() || key.compare(0, k.prefix.size(), k.prefix) != 0) continue;
            const std::string id = key.substr(k.prefix.size());
            // Only digits may follow the prefix; a longer key that merely starts the same way is
            // not an ownership row.
            if (id.find_first_not_of("0123456789") != std::string::npos) continue;
            // The type is compared along with the number, so the same value stored as text or as a
            // real does not count as owned.
            if (value == "int " + std::to_string(Const::INT_HAS)) p.owned.insert(std::string(k.kind) + " " + id);
        }
    }
    return p;
}

std::string SavedProgress::Describe() const {
    auto num = [](const std::optional<long long>& v) { return v ? std::to_string(*v) : std::string("unsaved"); };
    std::string s =
        "coins " + num(coins) + ", high score " + num(highScore) + ", best map " + num(bestMap) + ", owned {";
    bool first = true;
    for (const auto& o : owned) {
        s += (first ? "" : ", ") + o;
        first = false;
    }
    return s + "}";
}

std::vector<std::string> TraceLines(const fs::path& file, int* partial) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream buf;
    buf << in.rdbuf();
    const std::string text = buf.str();
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t nl = text.find('\n', at);
        if (nl == std::string::npos) {
            // The count is added to, not set, so a caller can total several files but must start
            // it at 0. For "a\nb" the result is "a" and one partial line.
            if (partial) ++*partial;
            break;
        }
        lines.push_back(text.substr(at, nl - at));
        at = nl + 1;
    }
    return lines;
}

long long TraceFrame(const std::string& line) { return std::stoll(line.substr(0, line.find('\t'))); }

void CopyFolder(const fs::path& from, const fs::path& to) {
    // The target is emptied first: fs::copy reports an error for files that already exist, and
    // leftovers would mix with the copied player's files.
    fs::remove_all(to);
    fs::create_directories(to);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
}

std::set<std::string> FileNames(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code ec;
    // With the error code passed in, a folder that cannot be opened gives an empty set instead of
    // an exception.
    for (const auto& e : fs::directory_iterator(folder, ec)) names.insert(e.path().filename().string());
    return names;
}

}  // namespace loglark_stress
