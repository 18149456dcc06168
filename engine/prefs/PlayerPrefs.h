#pragma once
// The player's preference store: int, float and string values under string keys.
//
//   PlayerPrefs::Open(DataFolder::Current());   // once at start-up; throws PrefsError
//   int coins = PlayerPrefs::GetInt("102HOB3EX_COINS", 100);
//   PlayerPrefs::SetInt("102HOB3EX_COINS", coins + 5);
//
// Reads come from memory. Every Set/Delete is committed when it returns, so it survives the
// process being killed, and costs the frame no fsync (see PrefsStore). Save() is the safe point
// that makes everything so far survive a power cut as well, and refreshes the last good copy of
// the store: it costs a few fsyncs (none when nothing changed since the last one), so it belongs
// where a frame may take longer: a purchase, a scene load, the app leaving the foreground (the
// frame loop calls it for those two), Close. It also retries what an earlier write failed to
// save. A setter returns false when its value could not be written: the value is kept in memory
// (reads see it), the failure is logged once, and writesFailing(), unsavedCount() and
// lastError() tell the game until a later write succeeds.
//
// Changes that must land together (coins paid and the character owned) go in a transaction:
//
//   PlayerPrefs::Transaction t;
//   PlayerPrefs::SetInt(hasKey, 1);            // reads see it at once
//   PlayerPrefs::SetInt(coinsKey, coins - price);
//   t.Commit();                                 // both or, after a kill, neither
//
// Every change made while a transaction is open belongs to it, whoever makes it. Leaving the
// scope without Commit (an early return, an exception) undoes them in memory too. A transaction
// opened inside another joins it: its Commit hands its changes to the outer one, which writes
// them all; left without Commit, only its own changes are undone. CommitOrRollback() is for what
// may only count once it is on disk: if the outermost commit fails, its changes are undone.
//
// GetInt reads a whole number also when the store holds it as a number or a text (as another
// program may have written it); a value that holds no whole number gives the default, is kept
// aside in a copy of the store, and is reported once through TakeNotices. GetFloat and GetString
// read only their own type; another type gives the default.
//
// Used before Open or OpenInMemory, the store lives in memory only (with one warning), so that
// nothing crashes; such values are lost at exit and isPersistent() says so.
//
// Safe to call from any thread; the game calls it from its one thread.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PrefsError.h"
#include "engine/prefs/PrefsNotice.h"

namespace engine {

class PlayerPrefs {
public:
    class Transaction {
    public:
        // Opens a transaction, or one inside the transaction that is open.
        Transaction();
        // Without Commit, every change made in this transaction (and in those still open inside
        // it) is undone.
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        // Commits every change made in the transaction as one: true when they are written (as
        // durable as one Set); inside another transaction, hands them to it and returns true.
        // On failure they stay in memory and are saved together by a later write or Save.
        // Throws PrefsError when the transaction is no longer open (committed already, or its
        // store was closed) or one opened inside it is still open.
        bool Commit();
        // The same, but when the write fails the changes are undone, in memory too: false
        // means nothing of it happened.
        bool CommitOrRollback();
        bool isOpen() const;

    private:
        std::uint64_t mId;
    };

    // What a listener hears, after the change that caused it, on the thread that made it.
    enum class Event {
        Committed,  // changes reached the file (every earlier unsaved one with them)
        Failed,     // a write failed; its changes wait in memory
        Undone,     // a transaction (at the depth given) was undone, in memory too
        Joined,     // a transaction (at the depth given) handed its changes to the one around it
    };
    using Listener = std::function<void(Event, std::size_t depth)>;
    // One listener at a time (the game's trace of saved values); empty to remove it.
    static void SetListener(Listener listener);

    // Opens <folder>/prefs.sqlite3 (creating the folder), replacing the store in use. Throws
    // PrefsError, leaving no store open, when another process uses the folder or the file
    // cannot be used. A damaged file is moved aside and what reads well of it (or of the last
    // good copy) carried into a new store; a lost one is restored from the copy (TakeNotices).
    static void Open(const std::filesystem::path& folder);
    // A store in memory only (tests, tools).
    static void OpenInMemory();
    // Writes what is pending, syncs, refreshes the last good copy, and releases the file and its
    // lock. An open transaction is dropped (with a warning). True unless changes were left
    // unsaved (they are lost, and `error` says why): the caller tells the player.
    static bool Close(std::string* error = nullptr);

    static bool isOpen();
    static bool isPersistent();
    // The database file; empty when in memory.
    static std::filesystem::path filePath();
    // What the player must be told about the store (a damaged file set aside, a lost one
    // restored, a value that cannot be read): each notice is given once.
    static std::vector<PrefsNotice> TakeNotices();
    // Every notice of the store in use, for as long as it is open.
    static std::vector<PrefsNotice> notices();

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
    // True when the key's value is the one on disk (nothing staged or waiting for it).
    static bool IsSaved(std::string_view key);
    // The last attempt to write failed, and no write has worked since.
    static bool writesFailing();
    static std::string lastError();
    // How many transactions are open (0: none).
    static std::size_t transactionDepth();
};

}  // namespace engine
