#pragma once
// The one error the preference store throws: a store that cannot be opened or used, naming
// the file or folder concerned.

#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

class PrefsError : public std::runtime_error {
public:
    PrefsError(const std::filesystem::path& path, const std::string& what)
        : std::runtime_error(path.empty() ? what : path.string() + ": " + what), mPath(path) {}

    const std::filesystem::path& path() const { return mPath; }

private:
    std::filesystem::path mPath;
};

}  // namespace engine
