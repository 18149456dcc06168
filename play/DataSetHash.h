#pragma once
// DataSetHash: a fingerprint of the game's data tables (every file of <data>/Chart), so that a
// replay made with other tables is refused rather than played into a different run.

#include <optional>
#include <string>

namespace loglark_play {

class DataSetHash {
public:
    DataSetHash() = delete;
    // 16 hexadecimal digits (64-bit FNV-1a over the files' names and bytes, in name order);
    // empty with `error` set when the folder or a file cannot be read.
    static std::optional<std::string> Of(const std::string& dataDir, std::string& error);
};

}  // namespace loglark_play
