#pragma once
// Start-up and shut-down of the program around the frame loop.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace loglark_app {

struct ProgramState;  // what lives from the start of the program to its end

// Runs the program with its command line (without the program name); returns the exit status:
// 0 done, 1 a failure the player was told about, 2 a command line that was not understood.
int RunGame(const std::string& executablePath, const std::vector<std::string>& args);

// The same program a frame at a time, for a host that owns the loop (a web page's animation
// frames): Start, then Step once a frame while it returns true, then Finish.
class GameProgram {
public:
    GameProgram();
    ~GameProgram();
    GameProgram(const GameProgram&) = delete;
    GameProgram& operator=(const GameProgram&) = delete;

    // Everything up to the first frame. The exit status when the program is already done (a
    // command line not understood, --help, a file that cannot be used ...), nullopt when the
    // frames are to run.
    std::optional<int> Start(const std::string& executablePath, const std::vector<std::string>& args);
    // One frame; false (and no frame run) once the game quits or its frames are done.
    bool Step();
    // After the last frame: the screenshot, the report (written to `report`) and shut-down;
    // returns the exit status.
    int Finish(std::ostream& report);

    // The frames run on the virtual clock with nothing drawn (--headless).
    bool headless() const;

private:
    std::unique_ptr<ProgramState> mState;
};

}  // namespace loglark_app
