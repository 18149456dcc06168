#pragma once
// Environment variables and temporary folders for the platform tests, restored afterwards.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ScratchFolder.h"

namespace platform_test {

// Sets (or, with nullopt, unsets) variables for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(std::initializer_list<std::pair<const char*, std::optional<std::string>>> vars) {
        for (const auto& [name, value] : vars) {
            const char* old = getenv(name);
            // An unset variable is saved as nullopt, apart from one set to an empty string, so
            // each is restored to what it was.
            mSaved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // Undone in reverse, so a variable listed twice ends with the value it had before the
        // first change.
        for (auto it = mSaved.rbegin(); it != mSaved.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> mSaved;
};

class TempFolder : public loglark_test::ScratchFolder {
public:
    TempFolder() : ScratchFolder("platform") {}

    // Written under a temporary name and renamed, as an editor saves.
    void Write(const std::string& name, const std::string& text) const {
        const auto tmp = path() / (name + ".tmp");
        {
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            out << text;
        }
        std::filesystem::rename(tmp, path() / name);
    }
};

}  // namespace platform_test
