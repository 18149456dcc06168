#pragma once
// One preference store: an in-memory cache of every value, backed (unless it lives in memory
// only) by <folder>/prefs.sqlite3.
//
// Every change is committed before the call returns, so a process killed right after it loses
// nothing: the commit is in the operating system's hands. The file is in WAL mode with
// synchronous=NORMAL, so a commit is one append to the log and no fsync, which is what keeps a
// set cheap enough for the game thread. The medium itself is synced only at safe points, Sync()
// (and closing): a power cut or an operating-system crash can lose the commits made since the
// last one, never a part of a commit, and never leaves the file unreadable. Should the log grow
// past kLogPagesBeforeCheckpoint without a safe point, the commit that crosses it syncs too.
//
// Begin() ... Commit() makes the changes in between one commit: a kill or a power cut leaves
// all of them or none. Reads see them at once; Rollback() puts the cache back as it was.
//
// A change that cannot be written (disk full, read-only medium, I/O error) stays in the cache
// and is reported: the setter returns false, unsavedCount() says how many keys wait, lastError()
// says why, and the failure is logged once. Every later change or Flush() tries them again, all
// in one commit, so the changes of a failed transaction still land together.
//
// A second process on the same folder is refused (a flock on <folder>/prefs.lock, taken before
// the database is touched). A file that is not a readable store is renamed aside as
// prefs.sqlite3.damaged-<UTC time> and a fresh store is started; notice() then says so.

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "engine/prefs/PrefsNotice.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

using PrefValue = std::variant<int, float, std::string>;

class PrefsStore {
public:
    // A store kept in memory only: every change succeeds and nothing survives the process.
    PrefsStore();
    // Opens or creates <folder>/prefs.sqlite3 (creating the folder and its parents). Throws
    // PrefsError when the folder is in use by another process or cannot be used at all.
    explicit PrefsStore(const std::filesystem::path& folder);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    static constexpr const char* kFileName = "prefs.sqlite3";
    static constexpr const char* kLockName = "prefs.lock";
    static constexpr std::size_t kMaxBytes = 100'000'000;
    // About 4 MB of log: a bound for a game that reaches no safe point, not a schedule.
    static constexpr int kLogPagesBeforeCheckpoint = 1000;

    bool persistent() const { return mDb != nullptr; }
    // The database file; empty for a store in memory.
    const std::filesystem::path& file() const { return mFile; }
    // Set when a damaged file was moved aside while opening.
    const std::optional<PrefsNotice>& notice() const { return mNotice; }

    // The cached value of a key, or null.
    const PrefValue* Find(std::string_view key) const;
    std::size_t size() const { return mCache.size(); }

    // Each returns true when the change (and every earlier unsaved one) is committed. Inside
    // a transaction the change is only staged, and they return true.
    // A float that is NaN, or a key or text longer than kMaxBytes, is refused with a
    // PrefsError and changes nothing.
    bool Set(std::string_view key, PrefValue value);
    bool Delete(std::string_view key);
    bool DeleteAll();
    // Commits whatever is still unsaved (not the staged changes of an open transaction); true
    // when nothing committed is left.
    bool Flush();
    // Flush, then makes every commit so far survive a power cut. Costs a few fsyncs, none when
    // nothing was committed since the last Sync. True when all of it worked.
    bool Sync();

    // Throws PrefsError when a transaction is already open: they do not nest.
    void Begin();
    // Commits the staged changes together with every earlier unsaved one; on failure they stay
    // in the cache as unsaved, to be committed together later.
    bool Commit();
    // Drops the staged changes: the cache is as it was at Begin.
    void Rollback();
    bool inTransaction() const { return mInTransaction; }

    std::size_t unsavedCount() const { return mDirty.size() + (mPendingDeleteAll ? 1 : 0); }
    // Why the last write or sync failed; empty once everything is saved.
    const std::string& lastError() const { return mLastError; }

private:
    enum class OpenResult { Ok, Damaged };
    void Lock(const std::filesystem::path& folder);
    OpenResult OpenDatabase(std::string& reason);
    void CreateLayout();
    OpenResult LoadRows(std::string& reason);
    void Prepare();
    void CloseDatabase();
    void MoveAside(const std::string& reason);
    bool WriteDirty();
    // Records what a key held before the open transaction first changed it.
    void Remember(std::string_view key);
    void Fail(const std::string& what, const std::string& consequence);
    // Releases the file and the lock, then throws PrefsError naming the file.
    [[noreturn]] void Abandon(const std::string& what);

    std::map<std::string, PrefValue, std::less<>> mCache;
    std::set<std::string, std::less<>> mDirty;  // keys whose cached state is not yet on disk
    bool mPendingDeleteAll = false;
    bool mUnsynced = false;  // something was committed since the last Sync
    std::string mLastError;
    bool mFailureLogged = false;

    // The open transaction: the keys it changed, and what they held before it.
    bool mInTransaction = false;
    std::set<std::string, std::less<>> mStaged;
    bool mStagedDeleteAll = false;
    std::map<std::string, std::optional<PrefValue>, std::less<>> mUndo;
    // The whole cache as it was, once the transaction deleted everything.
    std::optional<std::map<std::string, PrefValue, std::less<>>> mUndoAll;

    std::filesystem::path mFolder;
    std::filesystem::path mFile;
    std::optional<PrefsNotice> mNotice;
    int mLockFd = -1;
    sqlite3* mDb = nullptr;
    sqlite3_stmt* mUpsert = nullptr;
    sqlite3_stmt* mDelete = nullptr;
    sqlite3_stmt* mDeleteAll = nullptr;
};

}  // namespace engine
