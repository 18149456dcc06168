#pragma once
// What the player must be told after the store was opened: a damaged file was moved aside and
// a new save was started. The game words it in the player's language from these facts;
// `message` is the English sentence written to standard error.

#include <filesystem>
#include <string>

namespace engine {

struct PrefsNotice {
    // Where the unreadable file now is (it is kept, never overwritten).
    std::filesystem::path damagedFile;
    // Why it could not be read, for logs and reports (not for the player).
    std::string reason;
    std::string message;
};

}  // namespace engine
