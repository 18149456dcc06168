#include "engine/prefs/PrefsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

#include "engine/core/Log.h"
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

}  // namespace

PrefsStore::PrefsStore() = default;

PrefsStore::PrefsStore(const std::filesystem::path& folder) : mFolder(folder), mFile(folder / kFileName) {
    std::string why;
    if (!FolderFile::MakeFolder(mFolder, &why)) throw PrefsError(mFolder, "cannot create the data folder: " + why);
    Lock(mFolder);

    std::string reason;
    if (OpenDatabase(reason) == OpenResult::Damaged) {
        CloseDatabase();
        mCache.clear();  // nothing of a damaged file is used, not even the rows read before the fault
        MoveAside(reason);
        if (OpenDatabase(reason) == OpenResult::Damaged) Abandon("a fresh store cannot be started: " + reason);
    }
}

PrefsStore::~PrefsStore() {
    if (mInTransaction) {
        Log::Warning(mFile.string() + ": closed with a preference transaction open; its changes are dropped");
        Rollback();
    }
    if (mDb && unsavedCount() > 0) WriteDirty();
    // Folds the log into the file (syncing both) so that the next start reads one file; a
    // failure here loses nothing, the log stays and is read next time.
    if (mDb) sqlite3_exec(mDb, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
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

PrefsStore::OpenResult PrefsStore::OpenDatabase(std::string& reason) {
    int rc = sqlite3_open_v2(mFile.c_str(), &mDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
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

    const bool fresh = objects == 0 && appId == 0 && version == 0;
    if (!fresh) {
        if (appId != kApplicationId) {
            reason = "not a Loglark preference store";
            return OpenResult::Damaged;
        }
        if (version > kLayoutVersion)
            Abandon("written by a newer version of Loglark (layout " + std::to_string(version) +
                    "); it is left untouched");
        if (version != kLayoutVersion || !hasTable || tableSql != kTableSql) {
            reason = "unknown layout";
            return OpenResult::Damaged;
        }
        // Before the switch to the log below, which writes to the file.
        if (LoadRows(reason) == OpenResult::Damaged) return OpenResult::Damaged;
    }

    std::string mode;
    rc = query("PRAGMA journal_mode=WAL", [&](sqlite3_stmt* st) {
        mode = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    });
    if (failed(rc, "switching to write-ahead logging")) return OpenResult::Damaged;
    if (mode != "wal") Abandon("cannot switch to write-ahead logging (journal mode " + mode + ")");
    // A commit reaches the operating system, not the medium: enough for a killed process, and
    // no fsync on the game thread. Sync() and checkpoints sync.
    sqlite3_exec(mDb, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_exec(mDb, ("PRAGMA wal_autocheckpoint=" + std::to_string(kLogPagesBeforeCheckpoint)).c_str(), nullptr,
                 nullptr, nullptr);

    if (fresh) {
        CreateLayout();
        SyncFolder(mFolder);  // the new file's name must survive a power cut too
    }
    Prepare();
    return OpenResult::Ok;
}

void PrefsStore::CreateLayout() {
    const std::string sql = "BEGIN IMMEDIATE; " + std::string(kTableSql) +
                            "; PRAGMA application_id=" + std::to_string(kApplicationId) +
                            "; PRAGMA user_version=" + std::to_string(kLayoutVersion) + "; COMMIT;";
    char* err = nullptr;
    if (sqlite3_exec(mDb, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string msg = err ? err : sqlite3_errmsg(mDb);
        sqlite3_free(err);
        Abandon("cannot create the store: " + msg);
    }
}

PrefsStore::OpenResult PrefsStore::LoadRows(std::string& reason) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(mDb, "SELECT key, value FROM prefs", -1, &st, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
        PrefValue value;
        switch (sqlite3_column_type(st, 1)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 v = sqlite3_column_int64(st, 1);
                if (v < INT_MIN || v > INT_MAX) {
                    reason = "the integer under key " + Quoted(key) + " is out of range";
                    sqlite3_finalize(st);
                    return OpenResult::Damaged;
                }
                value = static_cast<int>(v);
                break;
            }
            case SQLITE_FLOAT: {
                const double v = sqlite3_column_double(st, 1);
                if (std::isfinite(v) && std::fabs(v) > FLT_MAX) {
                    reason = "the number under key " + Quoted(key) + " is out of range";
                    sqlite3_finalize(st);
                    return OpenResult::Damaged;
                }
                value = static_cast<float>(v);
                break;
            }
            case SQLITE_TEXT: {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
                value = std::string(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 1)));
                break;
            }
            default:
                reason = "the value under key " + Quoted(key) + " has no known type";
                sqlite3_finalize(st);
                return OpenResult::Damaged;
        }
        mCache.insert_or_assign(std::move(key), std::move(value));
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

void PrefsStore::CloseDatabase() {
    for (sqlite3_stmt** st : {&mUpsert, &mDelete, &mDeleteAll}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    if (mDb) sqlite3_close_v2(mDb);
    mDb = nullptr;
}

void PrefsStore::Abandon(const std::string& what) {
    CloseDatabase();
    if (mLockFd >= 0) ::close(mLockFd);
    mLockFd = -1;
    throw PrefsError(mFile, what);
}

void PrefsStore::MoveAside(const std::string& reason) {
    const std::string base = std::string(kFileName) + ".damaged-" + UtcStamp();
    std::filesystem::path target;
    for (int n = 1;; ++n) {
        target = mFolder / (n == 1 ? base : base + "-" + std::to_string(n));
        if (RenameNoReplace(mFile, target)) break;
        if (errno != EEXIST || n > 1000) Abandon("cannot move the damaged store aside: " + ErrnoText(errno));
    }
    // The log belongs to the file it was written for; the index is only a cache.
    for (const char* suffix : {"-wal", "-journal"}) {
        const std::filesystem::path from = mFile.string() + suffix;
        std::error_code ec;
        if (std::filesystem::exists(from, ec)) RenameNoReplace(from, target.string() + suffix);
    }
    std::error_code ec;
    std::filesystem::remove(mFile.string() + "-shm", ec);
    SyncFolder(mFolder);

    mNotice = PrefsNotice{target, reason,
                          "Your saved data could not be read (" + reason + "). It was kept as " +
                              target.filename().string() + " and a new save was started."};
    Log::Warning(mFile.string() + ": " + reason + "; moved aside as " + target.string() + ", starting afresh");
}

const PrefValue* PrefsStore::Find(std::string_view key) const {
    auto it = mCache.find(key);
    return it == mCache.end() ? nullptr : &it->second;
}

bool PrefsStore::Set(std::string_view key, PrefValue value) {
    if (const float* f = std::get_if<float>(&value); f && std::isnan(*f))
        throw PrefsError(mFile, "cannot store NaN under key " + Quoted(key));
    const std::string* text = std::get_if<std::string>(&value);
    if (key.size() > kMaxBytes || (text && text->size() > kMaxBytes))
        throw PrefsError(mFile, "a key or text of more than " + std::to_string(kMaxBytes) + " bytes cannot be stored");
    auto it = mCache.find(key);
    const bool unchanged = it != mCache.end() && SameValue(it->second, value);
    if (mInTransaction) {
        if (unchanged) return true;
        Remember(key);
    } else if (unchanged && !mDirty.contains(key)) {
        return WriteDirty();
    }
    if (it != mCache.end())
        it->second = std::move(value);
    else
        mCache.emplace(std::string(key), std::move(value));
    if (mDb) (mInTransaction ? mStaged : mDirty).emplace(key);
    return mInTransaction || WriteDirty();
}

bool PrefsStore::Delete(std::string_view key) {
    auto it = mCache.find(key);
    if (it != mCache.end()) {
        if (mInTransaction) Remember(key);
        mCache.erase(it);
        if (mDb) (mInTransaction ? mStaged : mDirty).emplace(key);
    }
    return mInTransaction || WriteDirty();
}

bool PrefsStore::DeleteAll() {
    if (mInTransaction) {
        if (!mUndoAll) {
            // Undoing a delete of everything takes the whole cache as it was at Begin.
            mUndoAll = mCache;
            for (auto& [key, before] : mUndo) {
                if (before)
                    mUndoAll->insert_or_assign(key, std::move(*before));
                else
                    mUndoAll->erase(key);
            }
            mUndo.clear();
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
    if (mInTransaction) return unsavedCount() == 0;
    return WriteDirty();
}

bool PrefsStore::Sync() {
    if (!mDb) return true;
    const bool flushed = Flush();
    if (!mUnsynced) return flushed;
    // A checkpoint syncs the log, copies it into the file and syncs the file.
    int logPages = 0, copied = 0;
    const int rc = sqlite3_wal_checkpoint_v2(mDb, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &copied);
    if (rc != SQLITE_OK || copied != logPages) {
        Fail(rc != SQLITE_OK ? sqlite3_errmsg(mDb) : "the log could not be copied into the file",
             "the changes are written, but a power cut could lose them until a later save succeeds");
        return false;
    }
    mUnsynced = false;
    // The next commit starts the log afresh and syncs its header: do that here, where the
    // caller chose to pay for syncing, rather than on the next set. It writes nothing new.
    sqlite3_exec(mDb, ("PRAGMA user_version=" + std::to_string(kLayoutVersion)).c_str(), nullptr, nullptr, nullptr);
    if (flushed && mFailureLogged) {
        Log::Info(mFile.string() + ": preferences are saved again");
        mFailureLogged = false;
        mLastError.clear();
    }
    return flushed;
}

void PrefsStore::Begin() {
    if (mInTransaction)
        throw PrefsError(mFile, "a preference transaction is already open; transactions do not nest");
    mInTransaction = true;
}

void PrefsStore::Remember(std::string_view key) {
    if (mUndoAll || mUndo.contains(key)) return;
    auto it = mCache.find(key);
    mUndo.emplace(std::string(key), it == mCache.end() ? std::nullopt : std::optional<PrefValue>(it->second));
}

bool PrefsStore::Commit() {
    if (!mInTransaction) throw PrefsError(mFile, "no preference transaction is open");
    if (mStagedDeleteAll) {
        mDirty.clear();
        mPendingDeleteAll = true;
    }
    mDirty.merge(mStaged);
    mStaged.clear();
    mStagedDeleteAll = false;
    mUndo.clear();
    mUndoAll.reset();
    mInTransaction = false;
    return WriteDirty();
}

void PrefsStore::Rollback() {
    if (!mInTransaction) return;
    if (mUndoAll) {
        mCache = std::move(*mUndoAll);
    } else {
        for (auto& [key, before] : mUndo) {
            if (before)
                mCache.insert_or_assign(key, std::move(*before));
            else
                mCache.erase(key);
        }
    }
    // Nothing was written since Begin, so the unsaved keys from before it are still unsaved.
    mStaged.clear();
    mStagedDeleteAll = false;
    mUndo.clear();
    mUndoAll.reset();
    mInTransaction = false;
}

bool PrefsStore::WriteDirty() {
    if (!mDb || (mDirty.empty() && !mPendingDeleteAll)) return true;

    std::string error;
    auto run = [&](sqlite3_stmt* st) {
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_DONE) error = sqlite3_errmsg(mDb);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return rc == SQLITE_DONE;
    };
    auto exec = [&](const char* sql) {
        if (sqlite3_exec(mDb, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
        error = sqlite3_errmsg(mDb);
        return false;
    };

    bool ok = exec("BEGIN IMMEDIATE");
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
    if (!ok) {
        if (!sqlite3_get_autocommit(mDb)) sqlite3_exec(mDb, "ROLLBACK", nullptr, nullptr, nullptr);
        Fail(error, "the changes are kept in memory and saved again with the next change");
        return false;
    }
    mDirty.clear();
    mPendingDeleteAll = false;
    mUnsynced = true;
    if (mFailureLogged) Log::Info(mFile.string() + ": preferences are saved again");
    mFailureLogged = false;
    mLastError.clear();
    return true;
}

void PrefsStore::Fail(const std::string& what, const std::string& consequence) {
    mLastError = what;
    if (mFailureLogged) return;
    mFailureLogged = true;
    Log::Error(mFile.string() + ": cannot save preferences (" + what + "); " + consequence);
}

}  // namespace engine
