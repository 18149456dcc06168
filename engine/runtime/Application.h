#pragma once
// The frame loop. Each frame, in this order:
//   input (backend events, then the UI event system), starts and updates, routines,
//   trigger contacts, tweens, late updates and late tweens, animation / particles /
//   visibility, audio, rendering, end-of-frame destruction, then scene loads.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Backend.h"

namespace engine {

class Application {
public:
    // Starts the engine on a backend (which stays owned by the caller).
    static void Init(Backend& backend);
    // Runs one frame.
    static void Step();
    // Runs frames until Quit() is called, the backend asks to quit, or maxFrames have run
    // (-1: no limit). Returns the number of frames run.
    static std::int64_t Run(std::int64_t maxFrames = -1);
    static void Quit();
    static bool isQuitting();
    // Destroys every object and resets every module (end of a run, tests).
    static void Shutdown();
    // Puts every engine module's global state back to its start (objects stay).
    static void ResetModules();

    static Backend* backend();
    static bool isFocused();
    static std::string platform() { return "Linux"; }
    // The program's version, set once in the build (CMake's project version).
    static std::string version();
};

}  // namespace engine
