#pragma once
// The player's preference store: int, float and string values under string keys.
//
//   PlayerPrefs::Open(DataFolder::Current());   // once at start-up; throws PrefsError
//   int coins = PlayerPrefs::GetInt("102HOB3EX_COINS", 100);
//   PlayerPrefs::SetInt("102HOB3EX_COINS", coins + 5);
//
// Reads come from memory. Every Set/Delete is on disk when it returns (see PrefsStore), so
// Save() has nothing to do unless an earlier write failed; then it tries again. A setter returns
// false when its value could not be written: the value is kept in memory (reads see it), the
// failure is logged once, and unsavedCount()/lastError() tell the game until a later write
// succeeds.
//
// A key read as another type than it was stored under gives the default.
//
// Used before Open or OpenInMemory, the store lives in memory only (with one warning), so that
// nothing crashes; such values are lost at exit and isPersistent() says so.
//
// Safe to call from any thread; the game calls it from its one thread.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsError.h"

namespace engine {

class PlayerPrefs {
public:
    // Opens <folder>/prefs.sqlite3 (creating the folder), replacing the store in use. Throws
    // PrefsError, leaving no store open, when another process uses the folder or the file
    // cannot be used. A damaged file is moved aside and a fresh store started (openNotice()).
    static void Open(const std::filesystem::path& folder);
    // A store in memory only (tests, tools).
    static void OpenInMemory();
    // Writes what is pending and releases the file and its lock.
    static void Close();

    static bool isOpen();
    static bool isPersistent();
    // The database file; empty when in memory.
    static std::filesystem::path filePath();
    // What to tell the player after a damaged file was moved aside at Open; empty otherwise.
    static std::string openNotice();
    static std::filesystem::path damagedFile();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool SetInt(std::string_view key, int value);
    // NaN is refused with a PrefsError.
    static bool SetFloat(std::string_view key, float value);
    static bool SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();

    // True when every change is on disk; retries the ones that failed.
    static bool Save();
    static std::size_t unsavedCount();
    static std::string lastError();
};

}  // namespace engine
