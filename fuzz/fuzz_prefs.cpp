// Feeds arbitrary bytes to the preference store as its file (prefs.sqlite3), as a damaged disk,
// another program or a hand edit would leave it. The store either refuses the folder with a
// PrefsError, or opens: with the file's values when the file is a sound store of ours, or with a
// fresh store after moving the file aside unchanged. What it opened with is what it reads back
// after a write, a close and a new open.

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsError.h"
#include "engine/prefs/PrefsStore.h"
#include "fuzz/FuzzSupport.h"

namespace fs = std::filesystem;
using engine::PrefsStore;
using engine::PrefValue;

namespace {

using loglark_fuzz::Check;

fs::path gFolder;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The keys of the file, read by SQLite alone without touching it; empty when it cannot.
std::set<std::string> KeysOf(const fs::path& file) {
    std::set<std::string> keys;
    sqlite3* db = nullptr;
    const std::string uri = "file:" + file.string() + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key FROM prefs", -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                keys.emplace(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
            }
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return keys;
}

bool Same(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a)) return std::memcmp(f, &std::get<float>(b), sizeof *f) == 0;
    return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    loglark_fuzz::SilenceLog();
    gFolder = loglark_fuzz::ScratchPath("loglark-fuzz-prefs");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fs::remove_all(gFolder);
    fs::create_directories(gFolder);
    const fs::path file = gFolder / PrefsStore::kFileName;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(file, std::ios::binary);
        out << bytes;
    }
    const std::set<std::string> keys = KeysOf(file);

    std::map<std::string, PrefValue> held;
    try {
        PrefsStore store(gFolder);
        if (store.notice()) {
            // Damaged: kept exactly as found, and a fresh store in its place.
            Check(store.size() == 0);
            Check(ReadAll(store.notice()->damagedFile) == bytes);
        } else {
            // Sound: every row is loaded, none is made up.
            for (const auto& k : keys)
                if (const PrefValue* v = store.Find(k)) held[k] = *v;
            Check(held.size() == store.size());
            for (const auto& [k, v] : held)
                if (const float* f = std::get_if<float>(&v)) Check(!std::isnan(*f));
        }
        Check(store.Set("fuzz", 7));
        held["fuzz"] = 7;
    } catch (const engine::PrefsError&) {
        // A folder refused (a newer layout, a file that cannot be opened) is left as it was.
        Check(ReadAll(file) == bytes);
        return 0;
    }
    try {
        PrefsStore again(gFolder);
        Check(!again.notice());
        Check(again.size() == held.size());
        for (const auto& [k, v] : held) {
            const PrefValue* found = again.Find(k);
            Check(found && Same(*found, v));
        }
    } catch (const engine::PrefsError&) {
        Check(false);  // a store this code wrote must open again
    }
    return 0;
}
