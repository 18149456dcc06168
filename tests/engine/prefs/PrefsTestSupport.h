#pragma once
// A fresh temporary data folder per test, removed afterwards.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/ScratchFolder.h"

namespace prefs_test {

class TempFolderTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(folder.empty()); }
    void TearDown() override { engine::PlayerPrefs::Close(); }

    std::filesystem::path file() const { return folder / "prefs.sqlite3"; }

    static std::string ReadAll(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteAll(const std::filesystem::path& p, const std::string& bytes) {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // The value of `key` (as text) in a copy of the database file without its log: what is
    // in the file proper, as after a power cut that took the log's unsynced tail.
    std::optional<std::string> InFileAlone(const std::string& key) const {
        const std::filesystem::path copy = folder / "file-alone" / "prefs.sqlite3";
        std::filesystem::remove_all(copy.parent_path());
        std::filesystem::create_directories(copy.parent_path());
        WriteAll(copy, ReadAll(file()));
        sqlite3* db = nullptr;
        std::optional<std::string> out;
        if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
                sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
                if (sqlite3_step(st) == SQLITE_ROW)
                    out = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return out;
    }

    loglark_test::ScratchFolder scratch{"prefs"};  // removed after the test
    const std::filesystem::path folder = scratch.path();
};

}  // namespace prefs_test
