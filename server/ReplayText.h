#pragma once
// What the server reads of a replay itself, before any game runs it: that it is a Loglark
// replay at all, its header's game version and data hash, its end frame, and its canonical
// form, whose hash says whether the same run came before. The game reads the rest.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace loglark_server {

struct ReplaySummary {
    std::string version;                   // "" when the header lacks it
    std::string dataHash;                  // "" when the header lacks it
    std::optional<std::int64_t> endFrame;  // none: the recording was cut short
    std::string canonical;                 // comments, blank lines and spacing taken out
};

// Empty with `error` set when `text` is not a replay: bytes other than printable text, tabs
// and line ends, or a first line that is not "loglark-replay N".
std::optional<ReplaySummary> ReadReplay(std::string_view text, std::string& error);

// A player's name: valid UTF-8 of 1 to 24 characters (code points), none of them a control
// character. On failure `error` says which rule it breaks.
bool ValidName(std::string_view name, std::string& error);

}  // namespace loglark_server
