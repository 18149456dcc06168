#pragma once
// One preference store: an in-memory cache of every value, backed (unless it lives in memory
// only) by <folder>/prefs.sqlite3.
//
// Every change is written in its own committed transaction before the call returns, with
// synchronous=FULL, so a kill or a power cut right after it loses nothing. The file is kept in
// WAL mode: a commit then costs one append and one fsync of the log instead of the three syncs
// (journal, database, directory) of a rollback journal, and is just as durable at FULL.
//
// A change that cannot be written (disk full, read-only medium, I/O error) stays in the cache
// and is reported: the setter returns false, unsavedCount() says how many keys wait, lastError()
// says why, and the failure is logged once. Every later change or Flush() tries them again.
//
// A second process on the same folder is refused (a flock on <folder>/prefs.lock, taken before
// the database is touched). A file that is not a readable store is renamed aside as
// prefs.sqlite3.damaged-<UTC time> and a fresh store is started; openNotice() then holds a
// sentence for the player.

#include <cstddef>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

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

    bool persistent() const { return mDb != nullptr; }
    // The database file; empty for a store in memory.
    const std::filesystem::path& file() const { return mFile; }
    // Set when a damaged file was moved aside while opening: what to tell the player.
    const std::string& openNotice() const { return mNotice; }
    const std::filesystem::path& damagedFile() const { return mDamagedFile; }

    // The cached value of a key, or null.
    const PrefValue* Find(std::string_view key) const;
    std::size_t size() const { return mCache.size(); }

    // Each returns true when the change (and every earlier unsaved one) is on disk.
    // A float that is NaN, or a key or text longer than kMaxBytes, is refused with a
    // PrefsError and changes nothing.
    bool Set(std::string_view key, PrefValue value);
    bool Delete(std::string_view key);
    bool DeleteAll();
    // Writes whatever is still unsaved; true when nothing is left.
    bool Flush();

    std::size_t unsavedCount() const { return mDirty.size() + (mPendingDeleteAll ? 1 : 0); }
    // Why the last write failed; empty once everything is saved.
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
    void Fail(const std::string& what);
    // Releases the file and the lock, then throws PrefsError naming the file.
    [[noreturn]] void Abandon(const std::string& what);

    std::map<std::string, PrefValue, std::less<>> mCache;
    std::set<std::string, std::less<>> mDirty;  // keys whose cached state is not yet on disk
    bool mPendingDeleteAll = false;
    std::string mLastError;
    bool mFailureLogged = false;

    std::filesystem::path mFolder;
    std::filesystem::path mFile;
    std::filesystem::path mDamagedFile;
    std::string mNotice;
    int mLockFd = -1;
    sqlite3* mDb = nullptr;
    sqlite3_stmt* mUpsert = nullptr;
    sqlite3_stmt* mDelete = nullptr;
    sqlite3_stmt* mDeleteAll = nullptr;
};

}  // namespace engine
