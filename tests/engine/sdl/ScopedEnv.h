#pragma once
// A test sets the environment it depends on itself, whatever the caller's shell holds, and puts
// it back afterwards: SDL reads SDL_AUDIODRIVER (and its like) before any hint of ours that is
// not an override.
//
//   ScopedEnv driver("SDL_AUDIODRIVER", "dummy");   // until the end of the scope

#include <cstdlib>
#include <optional>
#include <string>

namespace loglark_test {

class ScopedEnv {
public:
    // `value` null: the variable is unset for the scope.
    ScopedEnv(const char* name, const char* value) : mName(name) {
        if (const char* before = std::getenv(name)) mBefore = before;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (mBefore)
            setenv(mName.c_str(), mBefore->c_str(), 1);
        else
            unsetenv(mName.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string mName;
    std::optional<std::string> mBefore;
};

}  // namespace loglark_test
