#pragma once
// The player's preference store: int, float and string values under string keys.
//
//   PlayerPrefs::Open(DataFolder::Current());   // once at start-up; throws PrefsError
//   int coins = PlayerPrefs::GetInt("102HOB3EX_COINS", 100);
//   PlayerPrefs::SetInt("102HOB3EX_COINS", coins + 5);
//
// Reads come from memory. Every Set/Delete is committed when it returns, so it survives the
// process being killed, and costs the frame no fsync (see PrefsStore). Save() is the safe point
// that makes everything so far survive a power cut as well: it costs a few fsyncs (none when
// nothing changed since the last one), so it belongs where a frame may take longer: a
// purchase, a scene load, the app leaving the foreground (the frame loop calls it for those
// two), Close. It also retries what an earlier write failed to save. A setter returns false
// when its value could not be written: the value is kept in memory (reads see it), the failure
// is logged once, and unsavedCount()/lastError() tell the game until a later write succeeds.
//
// Changes that must land together (coins paid and the character owned) go in a transaction:
//
//   PlayerPrefs::Transaction t;
//   PlayerPrefs::SetInt(hasKey, 1);            // reads see it at once
//   PlayerPrefs::SetInt(coinsKey, coins - price);
//   t.Commit();                                 // both or, after a kill, neither
//
// Every change made while a transaction is open belongs to it, whoever makes it. Leaving the
// scope without Commit (an early return, an exception) undoes them in memory too. Transactions
// do not nest: opening a second one while one is open throws PrefsError.
//
// A key read as another type than it was stored under gives the default.
//
// Used before Open or OpenInMemory, the store lives in memory only (with one warning), so that
// nothing crashes; such values are lost at exit and isPersistent() says so.
//
// Safe to call from any thread; the game calls it from its one thread.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsError.h"
#include "engine/prefs/PrefsNotice.h"

namespace engine {

class PlayerPrefs {
public:
    class Transaction {
    public:
        // Throws PrefsError when another transaction is open.
        Transaction();
        // Without Commit, every change made in the transaction is undone.
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        // Commits every change made in the transaction as one: true when they are written (as
        // durable as one Set). On failure they stay in memory and are saved together by a
        // later write or Save. Throws PrefsError when the transaction is no longer open
        // (committed already, or its store was closed).
        bool Commit();
        bool isOpen() const;

    private:
        std::uint64_t mId;
    };

    // Opens <folder>/prefs.sqlite3 (creating the folder), replacing the store in use. Throws
    // PrefsError, leaving no store open, when another process uses the folder or the file
    // cannot be used. A damaged file is moved aside and a fresh store started (TakeOpenNotice).
    static void Open(const std::filesystem::path& folder);
    // A store in memory only (tests, tools).
    static void OpenInMemory();
    // Writes what is pending, syncs, and releases the file and its lock. An open transaction
    // is dropped (with a warning).
    static void Close();

    static bool isOpen();
    static bool isPersistent();
    // The database file; empty when in memory.
    static std::filesystem::path filePath();
    // Whether the store in use was started afresh because its file was damaged, and where
    // that file went: given once, for the message the player is shown; empty afterwards.
    static std::optional<PrefsNotice> TakeOpenNotice();
    // The same, as the English sentence and the path, for as long as the store is open.
    static std::string openNotice();
    static std::filesystem::path damagedFile();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    // Inside a transaction they stage the change and return true; Commit tells.
    static bool SetInt(std::string_view key, int value);
    // NaN is refused with a PrefsError.
    static bool SetFloat(std::string_view key, float value);
    static bool SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();

    // The safe point: true when every change (but those of an open transaction) is written
    // and synced to the medium; retries the ones that failed.
    static bool Save();
    static std::size_t unsavedCount();
    static std::string lastError();
};

}  // namespace engine
