#pragma once
// PlaySession: the program's playing without a person, from start-up to exit: the bot
// (--autoplay), recording (--record) and replaying (--replay), the trace sink (--trace), the
// report (--report) and the start map (--start-map).
//
//   PlaySession play;
//   if (!play.Prepare(request, dataDir, run, error)) fail(error);  // before any store or window
//   ... open the store (in memory when play.privateStore()), the backend, Application::Init
//   play.Start(script);                                            // installs the input source
//   Application::Run(play.FrameLimit(frames, window));
//   play.Finish(std::cout, error);
//
// A recording and a replay play as a new player on a store of their own, with the wall clock
// set from the file: the player's saved progress is neither read nor changed, and the file
// alone gives the run again.

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "engine/input/InputSource.h"
#include "game/rules/RunRecord.h"
#include "play/ReplayFile.h"

namespace loglark_play {

class AutoPlayer;
class ReplayRecorder;
class RunCapture;

// What the command line asks for.
struct PlayRequest {
    bool autoplay = false;
    int autoplayRuns = 0;  // 0: no limit
    bool autoplayAccept = false;
    std::string record;
    std::string replay;
    std::string trace;
    bool report = false;
    int startMap = 0;
    // A player's session whose runs go to a shared board: each run is kept as a replay of its
    // own (RunCapture). Not with a recording or a replay.
    bool captureRuns = false;
};

// What a run is made of; a replay replaces all of it with what it recorded.
struct RunSettings {
    std::uint64_t seed = 0;
    int width = 1280;
    int height = 720;
    int language = 0;
    std::string scene;
    int startMap = 0;
    bool autoplayAccept = false;
};

class PlaySession {
public:
    PlaySession() = default;
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // Reads and checks everything the request names, before the program opens anything of the
    // player's: the replay (its format, then its game version and data set against this
    // game's), and that the trace and the recording can be written (and overwrite neither the
    // replay nor each other). On failure nothing is left open and `error` names the file (and
    // line).
    bool Prepare(const PlayRequest& request, const std::string& dataDir, RunSettings& run, std::string& error);

    // Recording or replaying: a store in memory, 1/60 s a frame even with a window.
    bool privateStore() const { return mRecorder != nullptr || mReplay.has_value(); }
    bool fixedStep() const { return privateStore(); }
    bool replaying() const { return mReplay.has_value(); }
    // How many frames to run, given --frames (-1 when not given) and whether a window is up;
    // -1: until the game ends. A recording runs at most ReplayFile::kMaxFrames.
    std::int64_t FrameLimit(std::int64_t requested, bool window) const;

    // After the engine has started: installs the input source (the replay's events, the bot,
    // or `script`, wrapped by the recorder when recording), the start map and the run count.
    void Start(std::shared_ptr<engine::InputSource> script, int screenWidth, int screenHeight);

    // After the frame loop: puts the recording and the trace in place, and prints the report.
    // False, with the reason, when either could not be written whole.
    bool Finish(std::ostream& out, std::string& error);

    AutoPlayer* bot() const { return mBot.get(); }
    // The session's runs as replays; null unless asked for.
    RunCapture* capture() const { return mCapture.get(); }
    long runsEnded() const { return mRunsEnded; }

private:
    static void OnRunEnded(const loglark::RunSummary& run);

    PlayRequest mRequest;
    RunSettings mRun;
    std::optional<ReplayFile> mReplay;
    std::shared_ptr<ReplayRecorder> mRecorder;
    std::shared_ptr<AutoPlayer> mBot;
    std::shared_ptr<RunCapture> mCapture;
    ReplayHeader mHeader;
    long mRunsEnded = 0;
    bool mTraceOpen = false;
    bool mStarted = false;
    static inline PlaySession* sActive = nullptr;
};

}  // namespace loglark_play
