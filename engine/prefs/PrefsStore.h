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
// At each safe point that follows a change, the store also writes a last good copy of itself,
// prefs.sqlite3.last-good (a temporary file renamed into place). When the file cannot be used
// at the next start, nothing is thrown away: a damaged file (or one holding values that cannot
// be read) is renamed aside as prefs.sqlite3.damaged-<UTC time>, and a new store is started with
// every value that still reads well, from the file first and the copy for the rest; a missing
// or emptied file is replaced by the copy. notices() says what happened.
//
// Begin() ... Commit() makes the changes in between one commit: a kill or a power cut leaves
// all of them or none. Reads see them at once; Rollback() puts the cache back as it was.
// Transactions nest: an inner one joins the outer (its Commit only hands its changes to the
// outer), and an inner Rollback undoes only its own changes.
//
// A change that cannot be written (disk full, read-only medium, I/O error) stays in the cache
// and is reported: the setter returns false, unsavedCount() says how many keys wait,
// writesFailing() and lastError() say so, and the failure is logged once. Every later change,
// Flush() or Sync() tries them again, all in one commit, so the changes of a failed transaction
// still land together. CommitOrRollback() instead undoes a transaction whose commit fails: for
// what may only count once it is on disk (a purchase).
//
// A second process on the same folder is refused (a flock on <folder>/prefs.lock, taken before
// the database is touched). The store's files must be regular files: a link or anything else
// in their place is refused, not followed.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/prefs/PrefsNotice.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

using PrefValue = std::variant<int, float, std::string>;
using PrefRows = std::map<std::string, PrefValue, std::less<>>;

class PrefsStore {
public:
    // A store kept in memory only: every change succeeds and nothing survives the process.
    PrefsStore();
    // Opens or creates <folder>/prefs.sqlite3 (creating the folder and its parents). Throws
    // PrefsError when the folder is in use by another process or cannot be used at all.
    explicit PrefsStore(const std::filesystem::path& folder);
    // Finish(), then folds the log into the file and releases the file and its lock.
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    static constexpr const char* kFileName = "prefs.sqlite3";
    static constexpr const char* kLockName = "prefs.lock";
    static constexpr const char* kCopyName = "prefs.sqlite3.last-good";
    static constexpr std::size_t kMaxBytes = 100'000'000;
    // About 4 MB of log: a bound for a game that reaches no safe point, not a schedule.
    static constexpr int kLogPagesBeforeCheckpoint = 1000;

    bool persistent() const { return mDb != nullptr; }
    // The database file; empty for a store in memory.
    const std::filesystem::path& file() const { return mFile; }
    std::filesystem::path copyFile() const { return mFolder.empty() ? mFolder : mFolder / kCopyName; }
    // What the player must be told, in the order it happened.
    const std::vector<PrefsNotice>& notices() const { return mNotices; }

    // The cached value of a key, or null.
    const PrefValue* Find(std::string_view key) const;
    std::size_t size() const { return mCache.size(); }
    // The value of a key as a whole number: an int, or a number or a text that holds one
    // exactly. Otherwise nullopt, and the value is kept aside with a notice (once a key).
    std::optional<int> FindInt(std::string_view key);

    // Each returns true when the change (and every earlier unsaved one) is committed. Inside
    // a transaction the change is only staged, and they return true.
    // A float that is NaN, or a key or text longer than kMaxBytes, is refused with a
    // PrefsError and changes nothing.
    bool Set(std::string_view key, PrefValue value);
    bool Delete(std::string_view key);
    bool DeleteAll();
    // Commits whatever is still unsaved (not the staged changes of an open transaction); true
    // when nothing committed is left. After a failure it tries the file again even when nothing
    // waits.
    bool Flush();
    // Flush, then makes every commit so far survive a power cut, and refreshes the last good
    // copy. Costs a few fsyncs, none when nothing was committed since the last Sync. True when
    // all of it worked.
    bool Sync();

    // Before closing: drops an open transaction (with a warning) and writes what is pending.
    // True when nothing is left unsaved.
    bool Finish();

    // Opens a transaction, or a nested one inside the open one.
    void Begin();
    // The innermost transaction ends. An inner one hands its changes to the outer and returns
    // true; the outermost commits them together with every earlier unsaved change; on failure
    // they stay in the cache as unsaved, to be committed together later.
    bool Commit();
    // The same, but a failed outermost commit undoes the transaction's changes in the cache
    // (the unsaved changes from before it stay unsaved).
    bool CommitOrRollback();
    // Drops the staged changes of the innermost transaction: the cache is as it was at its Begin.
    void Rollback();
    bool inTransaction() const { return !mFrames.empty(); }
    std::size_t transactionDepth() const { return mFrames.size(); }

    std::size_t unsavedCount() const { return mDirty.size() + (mPendingDeleteAll ? 1 : 0); }
    // True when the key's value in the cache is the one in the file: nothing staged or waiting.
    bool IsSaved(std::string_view key) const;
    // The last attempt to write failed (since the last one that worked).
    bool writesFailing() const { return mWritesFailing; }
    // Why the last write or sync failed; empty once everything is saved.
    const std::string& lastError() const { return mLastError; }
    // How many writes reached the file, and how many failed: for callers that report them.
    std::uint64_t commitCount() const { return mCommits; }
    std::uint64_t failureCount() const { return mFailures; }

private:
    enum class OpenResult { Ok, Damaged };
    struct Frame {
        // What each key held before this transaction first changed it.
        std::map<std::string, std::optional<PrefValue>, std::less<>> undo;
        // The whole cache as it was, once this transaction deleted everything.
        std::optional<PrefRows> undoAll;
        std::set<std::string, std::less<>> stagedBefore;
        bool stagedDeleteAllBefore = false;
    };
    // What the file held as it was opened, for the decisions that follow.
    struct Found {
        bool fresh = false;                // no layout at all: a new store
        bool foreign = false;              // another program's database, or a layout this code did not write
        std::vector<std::string> badRows;  // values of our layout that cannot be used
    };

    void Lock(const std::filesystem::path& folder);
    void CheckRegularFiles();
    OpenResult OpenDatabase(std::string& reason, Found& found);
    // A new store's table and marks: written alone (a new player), or in the commit of the
    // first values when a store starts with some (see mLayoutDue).
    void WriteLayout();
    OpenResult LoadRows(std::string& reason, Found& found);
    PrefRows Salvage();
    std::optional<PrefRows> ReadCopy(std::string& reason) const;
    bool ProbeWrite();
    bool HeaderSaysReadOnly() const;
    // Sets the file aside and starts a new store with what reads well of it (`fromFile`) and of
    // the last good copy. A file that cannot be moved stays in use if `readableInPlace`.
    void Rebuild(const std::string& reason, bool fromFile, bool readableInPlace);
    void RestoreFromCopy();
    void Prepare();
    void FinalizeStatements();
    void CloseDatabase();
    std::filesystem::path MoveAside(const std::filesystem::path& from, const std::string& reason);
    std::filesystem::path UniqueDamagedName() const;
    bool MakeCopy();
    bool Checkpoint();
    bool WriteDirty();
    bool WriteDirtyOnce(std::string& error, int& code);
    // Records what a key held before the innermost transaction first changed it, and stages it.
    void Remember(std::string_view key);
    bool CommitOutermost(bool undoOnFailure);
    void Fail(const std::string& what, const std::string& consequence);
    void Succeeded();
    // Releases the file and the lock, then throws PrefsError naming the file.
    [[noreturn]] void Abandon(const std::string& what);

    PrefRows mCache;
    std::set<std::string, std::less<>> mDirty;  // keys whose cached state is not yet on disk
    bool mPendingDeleteAll = false;
    bool mUnsynced = false;  // something was committed since the last Sync
    // A new file whose layout is not written yet: it goes in one commit with the values the
    // store starts with (carried from a damaged file or the last good copy). A kill between the
    // two would leave a laid-out store without them, which the next start reads as a player
    // with nothing; a file still without its layout is a new store, restored from the copy.
    bool mLayoutDue = false;
    bool mCopyStale = false;  // something was committed since the last good copy
    bool mCopyFailureLogged = false;
    std::string mLastError;
    bool mFailureLogged = false;
    bool mWritesFailing = false;
    std::uint64_t mCommits = 0;
    std::uint64_t mFailures = 0;

    // The open transactions, outermost first; the keys they changed, and the delete of all.
    std::vector<Frame> mFrames;
    std::set<std::string, std::less<>> mStaged;
    bool mStagedDeleteAll = false;

    // Keys whose value could not be read as a number, and the copy that keeps them.
    std::set<std::string, std::less<>> mUnreadable;
    std::filesystem::path mAsideCopy;

    std::filesystem::path mFolder;
    std::filesystem::path mFile;
    std::vector<PrefsNotice> mNotices;
    int mLockFd = -1;
    sqlite3* mDb = nullptr;
    sqlite3_stmt* mUpsert = nullptr;
    sqlite3_stmt* mDelete = nullptr;
    sqlite3_stmt* mDeleteAll = nullptr;
};

}  // namespace engine
