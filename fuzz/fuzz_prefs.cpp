// Feeds arbitrary bytes to the preference store as its file (prefs.sqlite3), its log
// (prefs.sqlite3-wal) and its I/O, as a damaged disk, another program, a hand edit or a failing
// medium would leave them. An input is the file's bytes, optionally followed by "\nLLRK-WAL\n"
// and the log's bytes, optionally followed by "\nLLRK-IO\n" and one byte per file call SQLite
// makes (bit 0 fails the call, bit 1 picks its error; see io_faults).
//
// The store either refuses the folder with a PrefsError, or opens. Without failing I/O: a
// refused folder is left as it was; a sound store of ours opens with the file's values; a
// damaged one is kept aside unchanged and what is carried over was in it. Whatever happened,
// the folder opens again once the I/O works, and a value the store said it committed is there.

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsError.h"
#include "engine/prefs/PrefsStore.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/IoFaults.h"

namespace fs = std::filesystem;
using engine::PrefsNotice;
using engine::PrefsStore;
using engine::PrefValue;

namespace {

using loglark_fuzz::Check;

constexpr std::string_view kLogMark = "\nLLRK-WAL\n";
constexpr std::string_view kIoMark = "\nLLRK-IO\n";

fs::path gFolder;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The keys of the file, read by SQLite alone without touching it, as the store reads a damaged
// one (past the first sign of damage, from both ends); empty when it cannot.
std::set<std::string> KeysOf(const fs::path& file) {
    std::set<std::string> keys;
    sqlite3* db = nullptr;
    const std::string uri = "file:" + file.string() + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_exec(db, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
        for (const char* sql : {"SELECT key FROM prefs", "SELECT key FROM prefs ORDER BY key DESC"}) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
                while (sqlite3_step(st) == SQLITE_ROW) {
                    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                    keys.emplace(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
                }
            }
            sqlite3_finalize(st);
        }
    }
    sqlite3_close(db);
    return keys;
}

bool Same(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a)) return std::memcmp(f, &std::get<float>(b), sizeof *f) == 0;
    return a == b;
}

struct Input {
    std::string_view file;
    std::optional<std::string_view> log;
    std::optional<std::vector<std::uint8_t>> io;
};

Input Split(std::string_view bytes) {
    Input in;
    if (const auto io = bytes.find(kIoMark); io != std::string_view::npos) {
        const std::string_view calls = bytes.substr(io + kIoMark.size());
        in.io.emplace(calls.begin(), calls.end());
        bytes = bytes.substr(0, io);
    }
    if (const auto log = bytes.find(kLogMark); log != std::string_view::npos) {
        in.log = bytes.substr(log + kLogMark.size());
        bytes = bytes.substr(0, log);
    }
    in.file = bytes;
    return in;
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
    const Input in = Split(std::string_view(reinterpret_cast<const char*>(data), size));
    WriteAll(file, in.file);
    if (in.log) WriteAll(file.string() + "-wal", *in.log);
    const bool faults = in.io.has_value();
    // The file's keys as SQLite reads it alone: what a store may hold when no log adds to it.
    const std::optional<std::set<std::string>> keys =
        in.log ? std::nullopt : std::optional<std::set<std::string>>(KeysOf(file));

    std::map<std::string, PrefValue> held;
    bool committed = false;
    bool refused = false;
    try {
        std::optional<io_faults::Scope> failing;
        if (faults) failing.emplace(io_faults::Plan::FailCalls(*in.io));
        PrefsStore store(gFolder);
        for (const PrefsNotice& notice : store.notices()) {
            // Whatever cannot be read is kept, never overwritten.
            Check(!notice.damagedFile.empty() || notice.kind == PrefsNotice::Kind::Restored);
            if (!faults && !in.log && notice.kind != PrefsNotice::Kind::ValueUnreadable)
                Check(ReadAll(notice.damagedFile) == in.file);
        }
        if (keys) {
            // Every value held was in the file: none is made up.
            for (const auto& k : *keys)
                if (const PrefValue* v = store.Find(k)) held[k] = *v;
            if (!faults) Check(held.size() == store.size());
        }
        for (const auto& [k, v] : held)
            if (const float* f = std::get_if<float>(&v)) Check(!std::isnan(*f));
        committed = store.Set("fuzz", 7);
        if (committed) held["fuzz"] = 7;
    } catch (const engine::PrefsError&) {
        // A folder refused (a newer layout, a file that cannot be opened) is left as it was.
        if (!faults) {
            Check(ReadAll(file) == in.file);
            return 0;
        }
        refused = true;
    }
    io_faults::Clear();
    try {
        PrefsStore again(gFolder);
        if (!again.notices().empty()) return 0;  // what failed part-way was set aside in its turn
        if (committed) {
            const PrefValue* found = again.Find("fuzz");
            Check(found && Same(*found, 7));
        }
        if (!faults) {
            Check(again.size() == held.size() || in.log);
            for (const auto& [k, v] : held) {
                const PrefValue* found = again.Find(k);
                Check(found && Same(*found, v));
            }
        }
    } catch (const engine::PrefsError&) {
        // A folder this code opened must open again; one it refused is left as it was.
        Check(refused && ReadAll(file) == in.file);
    }
    return 0;
}
