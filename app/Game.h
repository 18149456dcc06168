#pragma once
// Start-up and shut-down of the program around the frame loop.

#include <string>
#include <vector>

namespace loglark_app {

// Runs the program with its command line (without the program name); returns the exit status:
// 0 done, 1 a failure the player was told about, 2 a command line that was not understood.
int RunGame(const std::string& executablePath, const std::vector<std::string>& args);

}  // namespace loglark_app
