#pragma once
// What the player must be told about the store: a damaged file was set aside (and what could
// be read of it recovered), a lost file was restored from the last good copy, or a value could
// not be read as the type the game asked for. The game words it in the player's language from
// these facts; `message` is the English sentence written to standard error.

#include <filesystem>
#include <string>

namespace engine {

struct PrefsNotice {
    enum class Kind {
        // The file could not be read and nothing of it was recovered: a new save was started.
        Unreadable,
        // The file was damaged (or held values that cannot be read): every value that reads
        // well, from it or from the last good copy, was carried into a new save.
        Recovered,
        // The file was missing or empty; the last good copy took its place.
        Restored,
        // One stored value cannot be read as the number the game asked for; the game goes on
        // with its default.
        ValueUnreadable,
    };
    Kind kind = Kind::Unreadable;
    // Where the unreadable file (or a copy holding the unreadable value) now is; it is kept,
    // never overwritten. Empty when there was nothing to keep.
    std::filesystem::path damagedFile;
    // The value's key, for ValueUnreadable.
    std::string key;
    // Why, for logs and reports (not for the player).
    std::string reason;
    std::string message;
};

}  // namespace engine
