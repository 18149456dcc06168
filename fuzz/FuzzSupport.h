#pragma once
// What every fuzz target shares: a check that stops the run where the fuzzer sees it, a quiet
// log (bad input is the point here), and a scratch place for targets that need a file.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace loglark_fuzz {

inline void Check(bool ok) {
    if (!ok) std::abort();
}

inline void SilenceLog() {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
}

// A path of this process's own for `name` (with `extension`), in memory where there is a tmpfs (the stores sync, and
// a disk would set the pace), removed with all below it when the process ends.
inline std::filesystem::path ScratchPath(const std::string& name, const std::string& extension = {}) {
    namespace fs = std::filesystem;
    static fs::path path;  // one a process: each target asks once
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    path = base / (name + "-" + std::to_string(::getpid()) + extension);
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    });
    return path;
}

}  // namespace loglark_fuzz
