#include "engine/prefs/PrefsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/math/FloatChars.h"
#include "engine/platform/FolderFile.h"
#include "engine/prefs/PrefsError.h"

namespace engine {

namespace {

// "LLRK": marks the file as ours, so that another program's database is not taken for one.
constexpr int kApplicationId = 0x4C4C524B;
constexpr int kLayoutVersion = 1;
// Compared verbatim with the stored text: any other layout is not a store this code wrote.
constexpr const char* kTableSql =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL, "
    "CHECK (typeof(value) IN ('integer', 'real', 'text')), "
    "CHECK (typeof(value) <> 'integer' OR value BETWEEN -2147483648 AND 2147483647)) STRICT, WITHOUT ROWID";

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string ErrnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Renames without ever replacing an existing file; false with errno set on failure.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#if defined(__EMSCRIPTEN__)
    // The browser's file system has neither renameat2 nor links, and one page owns the folder.
    if (::access(to.c_str(), F_OK) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
#else
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // File systems without RENAME_NOREPLACE: link fails on an existing target just the same.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
#endif
}

// Whether anything (a file, a link, a folder) is at `p`; never follows a link.
bool Exists(const std::filesystem::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0;
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%SZ", &utc);
    return buf;
}

bool SameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof fb) == 0;  // keeps -0.0 apart from 0.0
    }
    return a == b;
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string ColumnText(sqlite3_stmt* st, int col) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    return std::string(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(st, col)));
}

// A row's value as the cache holds it, or nullopt with `why` when this code cannot use it.
std::optional<PrefValue> Decode(sqlite3_stmt* st, int col, const std::string& key, std::string& why) {
    switch (sqlite3_column_type(st, col)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 v = sqlite3_column_int64(st, col);
            if (v >= INT_MIN && v <= INT_MAX) return PrefValue(static_cast<int>(v));
            why = "the integer under key " + Quoted(key) + " is out of range";
            return std::nullopt;
        }
        case SQLITE_FLOAT: {
            const double v = sqlite3_column_double(st, col);
            if (!std::isfinite(v) || std::fabs(v) <= FLT_MAX) return PrefValue(static_cast<float>(v));
            why = "the number under key " + Quoted(key) + " is out of range";
            return std::nullopt;
        }
        case SQLITE_TEXT: return PrefValue(ColumnText(st, col));
        default: why = "the value under key " + Quoted(key) + " has no known type"; return std::nullopt;
    }
}

// A whole number held exactly by `v`, if it is one within the int range.
std::optional<int> WholeNumber(double v) {
    if (!std::isfinite(v) || v != std::trunc(v) || v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
}

// A text that is a number and nothing else (spaces around it aside).
std::optional<int> WholeNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    const char* end = text.data() + text.size();
    long long whole = 0;
    if (auto [at, ec] = std::from_chars(text.data(), end, whole); ec == std::errc() && at == end) {
        if (whole < INT_MIN || whole > INT_MAX) return std::nullopt;
        return static_cast<int>(whole);
    }
    double number = 0;
    if (auto [at, ec] = FromChars(text.data(), end, number); ec == std::errc() && at == end) return WholeNumber(number);
    return std::nullopt;
}

std::string Describe(const PrefValue& v) {
    if (const int* i = std::get_if<int>(&v)) return "the whole number " + std::to_string(*i);
    if (const float* f = std::get_if<float>(&v)) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(*f));
        return std::string("the number ") + buf;
    }
    const std::string& s = std::get<std::string>(v);
    return "the text " + Quoted(s.size() > 40 ? s.substr(0, 40) + "..." : s);
}

}  // namespace

PrefsStore::PrefsStore() = default;

PrefsStore::PrefsStore(const std::filesystem::path& folder) : mFolder(folder), mFile(folder / kFileName) {
    std::string why;
    if (!FolderFile::MakeFolder(mFolder, &why)) throw PrefsError(mFolder, "cannot create the data folder: " + why);
    Lock(mFolder);
    CheckRegularFiles();

    std::string reason;
    Found found;
    if (OpenDatabase(reason, found) == OpenResult::Damaged) {
        // What can be read of a store of ours is carried over; another program's file only kept.
        Rebuild(reason, !found.foreign, false);
        return;
    }
    if (found.fresh) {
        RestoreFromCopy();
        if (mLayoutDue && mDirty.empty()) WriteLayout();  // a new player
        return;
    }
    if (!ProbeWrite()) {
        // A header that marks the file read-only is damage: the values move to a new file. Any
        // other refusal (a read-only log, a full disk) is the medium's; the store runs on in
        // memory and tries again with every change.
        if (HeaderSaysReadOnly()) {
            Rebuild("its header marks it read-only", true, true);
            return;
        }
        Fail(mLastError, "nothing can be saved for now: changes are kept in memory and tried again with each one");
    }
}

bool PrefsStore::Finish() {
    if (!mFrames.empty()) {
        Log::Warning(mFile.string() + ": closed with a preference transaction open; its changes are dropped");
        while (!mFrames.empty()) Rollback();
    }
    if (mDb && unsavedCount() > 0) WriteDirty();
    return unsavedCount() == 0;
}

PrefsStore::~PrefsStore() {
    Finish();
    // Folds the log into the file (syncing both) so that the next start reads one file; a
    // failure here loses nothing, the log stays and is read next time.
    if (mDb && sqlite3_exec(mDb, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr) == SQLITE_OK &&
        unsavedCount() == 0 && mCopyStale)
        MakeCopy();
    CloseDatabase();
    if (mLockFd >= 0) ::close(mLockFd);  // closing drops the flock
}

void PrefsStore::Lock(const std::filesystem::path& folder) {
    const std::filesystem::path lockPath = folder / kLockName;
    // Never through a link, never a FIFO: the file is cut and written in place below.
    std::string why;
    mLockFd = FolderFile::OpenInPlace(folder, kLockName, &why);
    if (mLockFd < 0) throw PrefsError({}, why);
    if (::flock(mLockFd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        char pid[32] = {};
        const ssize_t n = ::pread(mLockFd, pid, sizeof pid - 1, 0);
        ::close(mLockFd);
        mLockFd = -1;
        if (err == EWOULDBLOCK) {
            // The other process wrote its number and a line end; anything else is not shown.
            std::string_view number(pid, n > 0 ? static_cast<std::size_t>(n) : 0);
            while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.remove_suffix(1);
            const bool digits = !number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos;
            const std::string who = digits ? " (process " + std::string(number) + ")" : "";
            throw PrefsError(mFile, "the data folder is in use by another Loglark" + who +
                                        "; only one may run on a data folder at a time");
        }
        throw PrefsError(lockPath, "cannot lock the data folder: " + ErrnoText(err));
    }
    // For the message above, in the process that is refused.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(mLockFd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(mLockFd, pid.data(), pid.size(), 0);
    }
}

void PrefsStore::CheckRegularFiles() {
    // SQLite would follow a link, and hang on a pipe: such a thing is not touched at all.
    for (const std::string suffix : {"", "-wal", "-shm", "-journal"}) {
        const std::filesystem::path p = mFile.string() + suffix;
        struct stat st {};
        if (::lstat(p.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            Abandon(p.filename().string() + " is not a regular file; it is left alone");
    }
}

PrefsStore::OpenResult PrefsStore::OpenDatabase(std::string& reason, Found& found) {
    int rc = sqlite3_open_v2(mFile.c_str(), &mDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                             nullptr);
    if (rc != SQLITE_OK) {
        const std::string msg = mDb ? sqlite3_errmsg(mDb) : sqlite3_errstr(rc);
        Abandon("cannot open: " + msg);
    }
    sqlite3_extended_result_codes(mDb, 1);
    // Closing would otherwise copy the log into the file, which must not happen to a file
    // found damaged: it is moved aside exactly as it was. A sound store checkpoints on Close.
    sqlite3_db_config(mDb, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Exclusive before the first read: the flock already makes us the only user, and SQLite
    // then keeps the WAL index in memory instead of a shared-memory file.
    sqlite3_exec(mDb, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    // The table's CHECKs are for other writers. Ours are typed by their bindings, and every row
    // is checked as it is loaded, naming its key; left on, the checks would cost every write an
    // ephemeral table (for the IN list) and make the integrity check report a bad value without
    // saying where.
    sqlite3_exec(mDb, "PRAGMA ignore_check_constraints=ON", nullptr, nullptr, nullptr);

    // Nothing below writes to the file until it has been found to be ours and sound, so a
    // damaged file is moved aside exactly as it was found.
    auto query = [&](const char* sql, auto&& row) -> int {
        sqlite3_stmt* st = nullptr;
        int r = sqlite3_prepare_v2(mDb, sql, -1, &st, nullptr);
        while (r == SQLITE_OK && (r = sqlite3_step(st)) == SQLITE_ROW) {
            row(st);
            r = SQLITE_OK;
        }
        sqlite3_finalize(st);
        return r == SQLITE_DONE ? SQLITE_OK : r;
    };
    auto failed = [&](int r, const char* what) -> bool {
        if (r == SQLITE_OK) return false;
        const std::string msg = std::string(what) + ": " + sqlite3_errmsg(mDb);
        if (!IsDamage(r)) Abandon(msg);
        reason = msg;
        return true;
    };

    int appId = 0, version = 0, objects = 0;
    std::string tableSql;
    bool hasTable = false;
    if (failed(query("PRAGMA application_id", [&](sqlite3_stmt* st) { appId = sqlite3_column_int(st, 0); }),
               "reading") ||
        failed(query("PRAGMA user_version", [&](sqlite3_stmt* st) { version = sqlite3_column_int(st, 0); }),
               "reading") ||
        failed(query("SELECT type, name, sql FROM sqlite_schema",
                     [&](sqlite3_stmt* st) {
                         ++objects;
                         const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                         const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
                         const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
                         if (type && name && std::strcmp(type, "table") == 0 && std::strcmp(name, "prefs") == 0) {
                             hasTable = true;
                             tableSql = sql ? sql : "";
                         }
                     }),
               "reading"))
        return OpenResult::Damaged;

    found.fresh = objects == 0 && appId == 0 && version == 0;
    if (!found.fresh) {
        if (appId != kApplicationId) {
            found.foreign = true;
            reason = "not a Loglark preference store";
            return OpenResult::Damaged;
        }
        if (version > kLayoutVersion)
            Abandon("written by a newer version of Loglark (layout " + std::to_string(version) +
                    "); it is left untouched");
        if (version != kLayoutVersion || !hasTable || tableSql != kTableSql) {
            found.foreign = true;
            reason = "unknown layout";
            return OpenResult::Damaged;
        }
    }

    std::string integrity;
    if (failed(query("PRAGMA integrity_check(20)",
                     [&](sqlite3_stmt* st) {
                         if (!integrity.empty()) integrity += "; ";
                         integrity += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                     }),
               "reading"))
        return OpenResult::Damaged;
    if (integrity != "ok") {
        reason = "integrity check: " + integrity;
        return OpenResult::Damaged;
    }
    // Before the switch to the log below, which writes to the file.
    if (!found.fresh && LoadRows(reason, found) == OpenResult::Damaged) return OpenResult::Damaged;
    if (!found.badRows.empty()) {
        for (const std::string& b : found.badRows) reason += (reason.empty() ? "" : "; ") + b;
        return OpenResult::Damaged;
    }

    std::string mode;
    rc = query("PRAGMA journal_mode=WAL",
               [&](sqlite3_stmt* st) { mode = reinterpret_cast<const char*>(sqlite3_column_text(st, 0)); });
    if (failed(rc, "switching to write-ahead logging")) return OpenResult::Damaged;
    if (mode != "wal") Abandon("cannot switch to write-ahead logging (journal mode " + mode + ")");
    // A commit reaches the operating system, not the medium: enough for a killed process, and
    // no fsync on the game thread. Sync() and checkpoints sync.
    sqlite3_exec(mDb, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_exec(mDb, ("PRAGMA wal_autocheckpoint=" + std::to_string(kLogPagesBeforeCheckpoint)).c_str(), nullptr,
                 nullptr, nullptr);

    if (found.fresh) {
        // Written by the caller: alone, or with the values the store starts with.
        mLayoutDue = true;
        SyncFolder(mFolder);  // the new file's name must survive a power cut too
        // The first safe point folds the new layout into the file, so that the file has its
        // size early, while there is room: on a disk that fills later, copying the log in then
        // overwrites pages and needs none.
        mUnsynced = true;
        return OpenResult::Ok;
    }
    Prepare();
    return OpenResult::Ok;
}

namespace {

std::string LayoutSql() {
    return std::string(kTableSql) + "; PRAGMA application_id=" + std::to_string(kApplicationId) +
           "; PRAGMA user_version=" + std::to_string(kLayoutVersion) + ";";
}

}  // namespace

void PrefsStore::WriteLayout() {
    const std::string sql = "BEGIN IMMEDIATE; " + LayoutSql() + " COMMIT;";
    char* err = nullptr;
    if (sqlite3_exec(mDb, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string msg = err ? err : sqlite3_errmsg(mDb);
        sqlite3_free(err);
        Abandon("cannot create the store: " + msg);
    }
    mLayoutDue = false;
    Prepare();
}

PrefsStore::OpenResult PrefsStore::LoadRows(std::string& reason, Found& found) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(mDb, "SELECT key, value FROM prefs", -1, &st, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        std::string key = ColumnText(st, 0);
        std::string why;
        if (auto value = Decode(st, 1, key, why))
            mCache.insert_or_assign(std::move(key), std::move(*value));
        else
            found.badRows.push_back(std::move(why));
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        const std::string msg = std::string("reading the values: ") + sqlite3_errmsg(mDb);
        if (!IsDamage(rc)) Abandon(msg);
        reason = msg;
        return OpenResult::Damaged;
    }
    return OpenResult::Ok;
}

PrefRows PrefsStore::Salvage() {
    PrefRows rows;
    if (!mDb) return rows;
    // Read only, past the checks that stop at the first sign of damage (a file shorter than its
    // header says is refused outright otherwise).
    sqlite3_exec(mDb, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
    int appId = 0;
    std::string tableSql;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(mDb, "PRAGMA application_id", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        appId = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    st = nullptr;
    if (sqlite3_prepare_v2(mDb, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", -1, &st,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        tableSql = ColumnText(st, 0);
    sqlite3_finalize(st);
    // Only a store of ours: another program's file is kept, never taken for one.
    if (appId == kApplicationId && tableSql == kTableSql) {
        // From both ends of the table: a bad page in the middle hides only the rows on it.
        for (const char* sql : {"SELECT key, value FROM prefs", "SELECT key, value FROM prefs ORDER BY key DESC"}) {
            st = nullptr;
            if (sqlite3_prepare_v2(mDb, sql, -1, &st, nullptr) == SQLITE_OK) {
                while (sqlite3_step(st) == SQLITE_ROW) {
                    std::string key = ColumnText(st, 0);
                    std::string why;
                    if (auto value = Decode(st, 1, key, why)) rows.emplace(std::move(key), std::move(*value));
                }
            }
            sqlite3_finalize(st);
        }
    }
    sqlite3_exec(mDb, "PRAGMA writable_schema=OFF", nullptr, nullptr, nullptr);
    return rows;
}

std::optional<PrefRows> PrefsStore::ReadCopy(std::string& reason) const {
    const std::filesystem::path copy = copyFile();
    struct stat st {};
    if (::lstat(copy.c_str(), &st) != 0) return std::nullopt;
    if (!S_ISREG(st.st_mode)) {
        reason = copy.filename().string() + " is not a regular file";
        return std::nullopt;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr) != SQLITE_OK) {
        reason = std::string("cannot open the last good copy: ") + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return std::nullopt;
    }
    PrefRows rows;
    bool ok = true;
    auto query = [&](const char* sql, auto&& row) {
        sqlite3_stmt* q = nullptr;
        int r = sqlite3_prepare_v2(db, sql, -1, &q, nullptr);
        while (ok && r == SQLITE_OK && (r = sqlite3_step(q)) == SQLITE_ROW) {
            row(q);
            r = SQLITE_OK;
        }
        sqlite3_finalize(q);
        if (r != SQLITE_DONE && ok) {
            ok = false;
            reason = std::string("the last good copy cannot be read: ") + sqlite3_errmsg(db);
        }
    };
    int appId = 0;
    std::string tableSql;
    query("PRAGMA application_id", [&](sqlite3_stmt* q) { appId = sqlite3_column_int(q, 0); });
    query("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'",
          [&](sqlite3_stmt* q) { tableSql = ColumnText(q, 0); });
    if (ok && (appId != kApplicationId || tableSql != kTableSql)) {
        ok = false;
        reason = "the last good copy is not a store of this layout";
    }
    std::string integrity;
    if (ok) query("PRAGMA integrity_check(20)", [&](sqlite3_stmt* q) { integrity += ColumnText(q, 0); });
    if (ok && integrity != "ok") {
        ok = false;
        reason = "the last good copy fails its integrity check: " + integrity;
    }
    if (ok)
        query("SELECT key, value FROM prefs", [&](sqlite3_stmt* q) {
            std::string key = ColumnText(q, 0), why;
            if (auto value = Decode(q, 1, key, why)) rows.emplace(std::move(key), std::move(*value));
        });
    sqlite3_close(db);
    if (!ok) return std::nullopt;
    return rows;
}

bool PrefsStore::ProbeWrite() {
    // Rewrites a header field with its own value: a write like any other, and nothing changes.
    char* err = nullptr;
    const std::string sql = "PRAGMA user_version=" + std::to_string(kLayoutVersion);
    if (sqlite3_exec(mDb, sql.c_str(), nullptr, nullptr, &err) == SQLITE_OK) {
        mUnsynced = true;
        return true;
    }
    mLastError = err ? err : sqlite3_errmsg(mDb);
    sqlite3_free(err);
    return false;
}

bool PrefsStore::HeaderSaysReadOnly() const {
    const int fd = ::open(mFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return false;
    unsigned char header[20] = {};
    const ssize_t n = ::pread(fd, header, sizeof header, 0);
    ::close(fd);
    // Byte 18 is the file's write version: above 2, SQLite will only read it.
    return n == static_cast<ssize_t>(sizeof header) && std::memcmp(header, "SQLite format 3", 16) == 0 &&
           header[18] > 2;
}

void PrefsStore::Rebuild(const std::string& reason, bool fromFile, bool readableInPlace) {
    PrefRows rows = fromFile ? Salvage() : PrefRows{};
    const std::size_t fromStore = rows.size();
    std::string copyReason;
    std::size_t fromCopy = 0;
    if (auto copy = ReadCopy(copyReason))
        for (auto& [key, value] : *copy) fromCopy += rows.emplace(key, std::move(value)).second ? 1 : 0;
    if (!copyReason.empty()) Log::Warning(mFile.string() + ": " + copyReason);

    CloseDatabase();
    const std::filesystem::path kept = MoveAside(mFile, reason);
    if (kept.empty()) {
        const std::string why = "cannot move the damaged store aside: " + ErrnoText(errno);
        if (!readableInPlace) Abandon(why);
        // It still reads: the game plays on with its values, and saving fails until it can move.
        std::string again;
        Found found;
        if (OpenDatabase(again, found) == OpenResult::Damaged) Abandon(why);
        Fail(why, "nothing can be saved for now: changes are kept in memory and tried again with each one");
        return;
    }
    mCache.clear();
    std::string again;
    Found fresh;
    if (OpenDatabase(again, fresh) == OpenResult::Damaged || !fresh.fresh)
        Abandon("a fresh store cannot be started: " + (again.empty() ? std::string("the file came back") : again));

    PrefsNotice notice;
    notice.damagedFile = kept;
    notice.reason = reason;
    if (rows.empty()) {
        notice.kind = PrefsNotice::Kind::Unreadable;
        notice.message = "Your saved data could not be read (" + reason + "). It was kept as " +
                         kept.filename().string() + " and a new save was started.";
    } else {
        notice.kind = PrefsNotice::Kind::Recovered;
        notice.message = "Your saved data was damaged (" + reason + "). It was kept as " + kept.filename().string() +
                         ", and the " + std::to_string(rows.size()) + " values that still read well (" +
                         std::to_string(fromStore) + " from it, " + std::to_string(fromCopy) +
                         " from the last good copy) went into a new save.";
    }
    Log::Warning(mFile.string() + ": " + reason + "; moved aside as " + kept.string() + ", " +
                 (rows.empty() ? std::string("starting afresh")
                               : "carrying " + std::to_string(rows.size()) + " values into a new store"));
    mNotices.push_back(std::move(notice));
    for (auto& [key, value] : rows) {
        mDirty.insert(key);
        mCache.insert_or_assign(key, std::move(value));
    }
    WriteDirty();  // with the layout; a failure keeps them in memory, as any other write's
    if (mLayoutDue && mDirty.empty()) WriteLayout();
}

void PrefsStore::RestoreFromCopy() {
    std::string reason;
    auto rows = ReadCopy(reason);
    if (!rows) {
        if (reason.empty()) return;  // no copy: a new player
        // A copy that cannot be read is kept as any damaged store is, and a new save begins.
        const std::filesystem::path kept = MoveAside(copyFile(), reason);
        PrefsNotice notice{PrefsNotice::Kind::Unreadable, kept, "", reason,
                           "Your saved data was missing, and its last good copy could not be read (" + reason +
                               "). It was kept as " + kept.filename().string() + " and a new save was started."};
        Log::Warning(mFile.string() + ": " + notice.message);
        mNotices.push_back(std::move(notice));
        return;
    }
    if (rows->empty()) return;
    PrefsNotice notice{PrefsNotice::Kind::Restored,
                       {},
                       "",
                       "the store was missing or empty",
                       "Your saved data was missing, so the last good copy (" + std::to_string(rows->size()) +
                           " values) took its place."};
    Log::Warning(mFile.string() + ": missing or empty; restored " + std::to_string(rows->size()) + " values from " +
                 copyFile().string());
    mNotices.push_back(std::move(notice));
    for (auto& [key, value] : *rows) {
        mDirty.insert(key);
        mCache.insert_or_assign(key, std::move(value));
    }
    WriteDirty();
}

void PrefsStore::Prepare() {
    auto prepare = [&](const char* sql, sqlite3_stmt** st) {
        if (sqlite3_prepare_v3(mDb, sql, -1, SQLITE_PREPARE_PERSISTENT, st, nullptr) != SQLITE_OK)
            Abandon(std::string("cannot prepare a statement: ") + sqlite3_errmsg(mDb));
    };
    prepare("INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value",
            &mUpsert);
    prepare("DELETE FROM prefs WHERE key = ?1", &mDelete);
    prepare("DELETE FROM prefs", &mDeleteAll);
}

void PrefsStore::FinalizeStatements() {
    for (sqlite3_stmt** st : {&mUpsert, &mDelete, &mDeleteAll}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
}

void PrefsStore::CloseDatabase() {
    FinalizeStatements();
    if (mDb) sqlite3_close_v2(mDb);
    mDb = nullptr;
}

void PrefsStore::Abandon(const std::string& what) {
    CloseDatabase();
    if (mLockFd >= 0) ::close(mLockFd);
    mLockFd = -1;
    throw PrefsError(mFile, what);
}

std::filesystem::path PrefsStore::UniqueDamagedName() const {
    const std::string base = std::string(kFileName) + ".damaged-" + UtcStamp();
    for (int n = 1; n <= 1000; ++n) {
        std::filesystem::path target = mFolder / (n == 1 ? base : base + "-" + std::to_string(n));
        if (!Exists(target)) return target;
    }
    return {};
}

std::filesystem::path PrefsStore::MoveAside(const std::filesystem::path& from, const std::string& reason) {
    const std::string base = std::string(kFileName) + ".damaged-" + UtcStamp();
    std::filesystem::path target;
    for (int n = 1;; ++n) {
        target = mFolder / (n == 1 ? base : base + "-" + std::to_string(n));
        if (RenameNoReplace(from, target)) break;
        if (errno != EEXIST || n > 1000) return {};
    }
    // The log belongs to the file it was written for (an empty one holds nothing); the index
    // is only a cache.
    for (const char* suffix : {"-wal", "-journal"}) {
        const std::filesystem::path log = from.string() + suffix;
        struct stat st {};
        if (::lstat(log.c_str(), &st) != 0) continue;
        if (S_ISREG(st.st_mode) && st.st_size == 0)
            ::unlink(log.c_str());
        else
            RenameNoReplace(log, target.string() + suffix);
    }
    std::error_code ec;
    std::filesystem::remove(from.string() + "-shm", ec);
    SyncFolder(mFolder);
    (void)reason;
    return target;
}

bool PrefsStore::MakeCopy() {
    // A temporary file renamed into place: a kill or a full disk leaves the old copy whole.
    const std::filesystem::path copy = copyFile();
    const std::filesystem::path tmp = copy.string() + ".tmp";
    ::unlink(tmp.c_str());  // whatever was left there (never followed: unlink takes a link itself)
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(mDb, "VACUUM INTO ?1", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(st, 1, tmp.c_str(), -1, SQLITE_TRANSIENT);
        rc = sqlite3_step(st);
    }
    sqlite3_finalize(st);
    bool ok = rc == SQLITE_DONE;
    std::string error = ok ? "" : sqlite3_errmsg(mDb);
    if (ok) {
        const int fd = ::open(tmp.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        ok = fd >= 0 && ::fchmod(fd, 0600) == 0 && ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
        ok = ok && ::rename(tmp.c_str(), copy.c_str()) == 0;
        if (!ok) error = ErrnoText(errno);
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        if (!mCopyFailureLogged) Log::Warning(mFile.string() + ": cannot refresh the last good copy (" + error + ")");
        mCopyFailureLogged = true;
        return false;
    }
    SyncFolder(mFolder);
    mCopyStale = false;
    mCopyFailureLogged = false;
    return true;
}

const PrefValue* PrefsStore::Find(std::string_view key) const {
    auto it = mCache.find(key);
    return it == mCache.end() ? nullptr : &it->second;
}

std::optional<int> PrefsStore::FindInt(std::string_view key) {
    const PrefValue* v = Find(key);
    if (!v) return std::nullopt;
    if (const int* i = std::get_if<int>(v)) return *i;
    std::optional<int> whole;
    if (const float* f = std::get_if<float>(v)) {
        // The file keeps the number in full; the cache only as a float.
        double exact = static_cast<double>(*f);
        if (mDb && IsSaved(key)) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(mDb, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
                sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
                if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) == SQLITE_FLOAT)
                    exact = sqlite3_column_double(st, 0);
            }
            sqlite3_finalize(st);
        }
        whole = WholeNumber(exact);
    } else {
        whole = WholeNumber(std::get<std::string>(*v));
    }
    if (whole) return whole;

    if (mUnreadable.emplace(key).second) {
        // Kept aside before the game writes its default over it.
        if (mDb && mAsideCopy.empty()) {
            const std::filesystem::path target = UniqueDamagedName();
            sqlite3_stmt* st = nullptr;
            if (!target.empty() && sqlite3_prepare_v2(mDb, "VACUUM INTO ?1", -1, &st, nullptr) == SQLITE_OK) {
                sqlite3_bind_text(st, 1, target.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(st) == SQLITE_DONE) mAsideCopy = target;
            }
            sqlite3_finalize(st);
        }
        const std::string why = "it holds " + Describe(*v) + ", not a whole number";
        PrefsNotice notice{
            PrefsNotice::Kind::ValueUnreadable, mAsideCopy, std::string(key), why,
            "The saved value under key " + Quoted(key) + " cannot be read (" + why + ")" +
                (mAsideCopy.empty() ? std::string() : "; it was kept in " + mAsideCopy.filename().string()) +
                ", and the game goes on without it."};
        Log::Warning((mFile.empty() ? std::string("preferences") : mFile.string()) + ": " + notice.message);
        mNotices.push_back(std::move(notice));
    }
    return std::nullopt;
}

bool PrefsStore::Set(std::string_view key, PrefValue value) {
    if (const float* f = std::get_if<float>(&value); f && std::isnan(*f))
        throw PrefsError(mFile, "cannot store NaN under key " + Quoted(key));
    const std::string* text = std::get_if<std::string>(&value);
    if (key.size() > kMaxBytes || (text && text->size() > kMaxBytes))
        throw PrefsError(mFile, "a key or text of more than " + std::to_string(kMaxBytes) + " bytes cannot be stored");
    auto it = mCache.find(key);
    const bool unchanged = it != mCache.end() && SameValue(it->second, value);
    if (inTransaction()) {
        if (unchanged) return true;
        Remember(key);
    } else if (unchanged && !mDirty.contains(key)) {
        return WriteDirty();
    }
    if (it != mCache.end())
        it->second = std::move(value);
    else
        mCache.emplace(std::string(key), std::move(value));
    if (inTransaction()) return true;
    if (mDb) mDirty.emplace(key);
    return WriteDirty();
}

bool PrefsStore::Delete(std::string_view key) {
    auto it = mCache.find(key);
    if (it != mCache.end()) {
        if (inTransaction()) Remember(key);
        mCache.erase(it);
        if (mDb && !inTransaction()) mDirty.emplace(key);
    }
    return inTransaction() || WriteDirty();
}

bool PrefsStore::DeleteAll() {
    if (inTransaction()) {
        Frame& f = mFrames.back();
        if (!f.undoAll) {
            // Undoing a delete of everything takes the whole cache as it was at Begin.
            f.undoAll = mCache;
            for (auto& [key, before] : f.undo) {
                if (before)
                    f.undoAll->insert_or_assign(key, std::move(*before));
                else
                    f.undoAll->erase(key);
            }
            f.undo.clear();
        }
        mCache.clear();
        mStaged.clear();
        if (mDb) mStagedDeleteAll = true;
        return true;
    }
    mCache.clear();
    mDirty.clear();
    if (mDb) mPendingDeleteAll = true;
    return WriteDirty();
}

bool PrefsStore::Flush() {
    // The staged changes of an open transaction share keys with the cache: nothing is written
    // until it ends.
    if (inTransaction()) return unsavedCount() == 0;
    if (mDb && mWritesFailing && unsavedCount() == 0) {
        // Nothing waits, but the file refused the last write: ask it again.
        if (!ProbeWrite()) {
            Fail(mLastError, "the changes are kept in memory and saved again with the next change");
            return false;
        }
        Succeeded();
        return true;
    }
    return WriteDirty();
}

bool PrefsStore::Checkpoint() {
    // A checkpoint syncs the log, copies it into the file and syncs the file.
    int logPages = 0, copied = 0;
    const int rc = sqlite3_wal_checkpoint_v2(mDb, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &copied);
    if (rc != SQLITE_OK || copied != logPages) {
        mLastError = rc != SQLITE_OK ? sqlite3_errmsg(mDb) : "the log could not be copied into the file";
        if (!mFailureLogged)
            Log::Error(mFile.string() + ": cannot sync preferences (" + mLastError +
                       "); the changes are written, but a power cut could lose them until a later save succeeds");
        mFailureLogged = true;
        return false;
    }
    mUnsynced = false;
    return true;
}

bool PrefsStore::Sync() {
    if (!mDb) return true;
    bool flushed = Flush();
    bool synced = true;
    if (mUnsynced) {
        synced = Checkpoint();
        // The next commit starts the log afresh and syncs its header: do that here, where the
        // caller chose to pay for syncing, rather than on the next set. It writes nothing new.
        if (synced && flushed && !mLayoutDue)
            sqlite3_exec(mDb, ("PRAGMA user_version=" + std::to_string(kLayoutVersion)).c_str(), nullptr, nullptr,
                         nullptr);
        // A log that filled the disk is empty once copied: what failed may fit now.
        if (synced && !flushed) flushed = Flush();
        // A sync that fails may be the first sign that the file takes no writes: ask it.
        if (!synced && flushed && !ProbeWrite()) {
            Fail(mLastError, "the changes are kept in memory and saved again with the next change");
            flushed = false;
        }
    }
    if (!flushed || !synced) return false;
    if (mCopyStale) MakeCopy();  // a failure keeps the old copy; the store itself is saved
    if (mFailureLogged) {
        Log::Info(mFile.string() + ": preferences are saved again");
        mFailureLogged = false;
        mLastError.clear();
    }
    return true;
}

void PrefsStore::Begin() {
    Frame f;
    f.stagedBefore = mStaged;
    f.stagedDeleteAllBefore = mStagedDeleteAll;
    mFrames.push_back(std::move(f));
}

void PrefsStore::Remember(std::string_view key) {
    Frame& f = mFrames.back();
    if (!f.undoAll && !f.undo.contains(key)) {
        auto it = mCache.find(key);
        f.undo.emplace(std::string(key), it == mCache.end() ? std::nullopt : std::optional<PrefValue>(it->second));
    }
    if (mDb) mStaged.emplace(key);
}

bool PrefsStore::Commit() {
    if (mFrames.empty()) throw PrefsError(mFile, "no preference transaction is open");
    if (mFrames.size() == 1) return CommitOutermost(false);
    // An inner transaction: its changes become the outer one's, undone with it if it is.
    Frame inner = std::move(mFrames.back());
    mFrames.pop_back();
    Frame& outer = mFrames.back();
    if (outer.undoAll) return true;
    if (inner.undoAll) {
        outer.undoAll = std::move(inner.undoAll);
        for (auto& [key, before] : outer.undo) {
            if (before)
                outer.undoAll->insert_or_assign(key, std::move(*before));
            else
                outer.undoAll->erase(key);
        }
        outer.undo.clear();
        return true;
    }
    for (auto& [key, before] : inner.undo) outer.undo.emplace(key, std::move(before));  // the outer's own stay
    return true;
}

bool PrefsStore::CommitOrRollback() {
    if (mFrames.empty()) throw PrefsError(mFile, "no preference transaction is open");
    if (mFrames.size() == 1) return CommitOutermost(true);
    return Commit();
}

bool PrefsStore::CommitOutermost(bool undoOnFailure) {
    Frame f = std::move(mFrames.back());
    mFrames.clear();
    std::set<std::string, std::less<>> dirtyBefore;
    const bool pendingDeleteAllBefore = mPendingDeleteAll;
    if (undoOnFailure) dirtyBefore = mDirty;
    if (mStagedDeleteAll) {
        mDirty.clear();
        mPendingDeleteAll = true;
    }
    mDirty.merge(mStaged);
    mStaged.clear();
    mStagedDeleteAll = false;
    if (WriteDirty()) return true;
    if (undoOnFailure) {
        if (f.undoAll) {
            mCache = std::move(*f.undoAll);
        } else {
            for (auto& [key, before] : f.undo) {
                if (before)
                    mCache.insert_or_assign(key, std::move(*before));
                else
                    mCache.erase(key);
            }
        }
        mDirty = std::move(dirtyBefore);
        mPendingDeleteAll = pendingDeleteAllBefore;
    }
    return false;
}

void PrefsStore::Rollback() {
    if (mFrames.empty()) return;
    Frame f = std::move(mFrames.back());
    mFrames.pop_back();
    if (f.undoAll) {
        mCache = std::move(*f.undoAll);
    } else {
        for (auto& [key, before] : f.undo) {
            if (before)
                mCache.insert_or_assign(key, std::move(*before));
            else
                mCache.erase(key);
        }
    }
    // Nothing was written since Begin, so the unsaved keys from before it are still unsaved.
    mStaged = std::move(f.stagedBefore);
    mStagedDeleteAll = f.stagedDeleteAllBefore;
}

bool PrefsStore::IsSaved(std::string_view key) const {
    if (!mDb) return true;
    return !mDirty.contains(key) && !mStaged.contains(key) && !mPendingDeleteAll && !mStagedDeleteAll;
}

bool PrefsStore::WriteDirtyOnce(std::string& error, int& code) {
    auto run = [&](sqlite3_stmt* st) {
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_DONE) {
            error = sqlite3_errmsg(mDb);
            code = rc;
        }
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return rc == SQLITE_DONE;
    };
    auto exec = [&](const char* sql) {
        const int rc = sqlite3_exec(mDb, sql, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) return true;
        error = sqlite3_errmsg(mDb);
        code = rc;
        return false;
    };

    bool ok = exec("BEGIN IMMEDIATE");
    const bool layout = mLayoutDue;
    if (ok && layout) {
        ok = exec(LayoutSql().c_str());
        if (ok) Prepare();
    }
    if (ok && mPendingDeleteAll) ok = run(mDeleteAll);
    for (auto key = mDirty.begin(); ok && key != mDirty.end(); ++key) {
        const PrefValue* value = Find(*key);
        if (!value) {
            sqlite3_bind_text(mDelete, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
            ok = run(mDelete);
            continue;
        }
        sqlite3_bind_text(mUpsert, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
        if (const int* i = std::get_if<int>(value))
            sqlite3_bind_int(mUpsert, 2, *i);
        else if (const float* f = std::get_if<float>(value))
            sqlite3_bind_double(mUpsert, 2, static_cast<double>(*f));
        else {
            const std::string& s = std::get<std::string>(*value);
            sqlite3_bind_text(mUpsert, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        ok = run(mUpsert);
    }
    if (ok) ok = exec("COMMIT");
    if (!ok && !sqlite3_get_autocommit(mDb)) sqlite3_exec(mDb, "ROLLBACK", nullptr, nullptr, nullptr);
    if (layout) {
        if (ok)
            mLayoutDue = false;
        else
            FinalizeStatements();  // their table went with the rollback; made again next time
    }
    return ok;
}

bool PrefsStore::WriteDirty() {
    if (!mDb || (mDirty.empty() && !mPendingDeleteAll)) return true;
    std::string error;
    int code = SQLITE_OK;
    bool ok = WriteDirtyOnce(error, code);
    // A full disk: a log copied into the file starts again from its beginning and needs no new
    // room, so one checkpoint (a sync, paid only on a full disk) may make the write fit.
    if (!ok && (code & 0xff) == SQLITE_FULL && mUnsynced && Checkpoint()) ok = WriteDirtyOnce(error, code);
    if (!ok) {
        Fail(error, "the changes are kept in memory and saved again with the next change");
        return false;
    }
    mDirty.clear();
    mPendingDeleteAll = false;
    Succeeded();
    return true;
}

void PrefsStore::Succeeded() {
    ++mCommits;
    mUnsynced = true;
    mCopyStale = true;
    mWritesFailing = false;
    if (mFailureLogged) Log::Info(mFile.string() + ": preferences are saved again");
    mFailureLogged = false;
    mLastError.clear();
}

void PrefsStore::Fail(const std::string& what, const std::string& consequence) {
    mLastError = what;
    mWritesFailing = true;
    ++mFailures;
    if (mFailureLogged) return;
    mFailureLogged = true;
    Log::Error(mFile.string() + ": cannot save preferences (" + what + "); " + consequence);
}

}  // namespace engine
