#pragma once
// ReplayFile: a recorded run as text. A run is its seed, the options that change it and the
// input events with their frame numbers (every frame is 1/60 s), played on a store of its own
// from a new player's state, so the file alone gives the same run again.
//
//   loglark-replay 1
//   version 1.0.0                  the game's version
//   data 9f1c0b7e5a3d2c44          hash of the data tables (DataSetHash)
//   seed 42
//   clock 2024-05-31T16:08:37+09:00  the wall clock at start, with the local zone's offset;
//                                  it then runs with the game's unscaled time
//   size 1280x720                  screen pixels (taps are positions on it)
//   lang 10                        system-language number
//   scene Main                     optional: the scene started in
//   start-map 3                    optional: --start-map
//   autoplay-accept 1              optional: the bot took every offer
//   events
//   @57 down 640 360               input events as ScriptedInput reads them, by frame only
//   @57 up 640 360
//   end 12345                      the number of frames the recording ran (missing when the
//                                  recording was cut short; the events still play)
//
// A run of a player who has played before starts from what earlier runs left: format 2 adds
// a block that says so, and the replay starts from it instead of a new player's state (the
// scene is then the run's own, usually Main). Format 1 files hold no such block and read
// exactly as they always did.
//
//   loglark-replay 2
//   ...                            the lines above
//   random 5851f42d4c957f2d 14057b7ef767814f   the rules' random stream (state, increment)
//                                  when the run's scene was about to be built
//   keep grab-branch 3             a value the rules keep across scene loads (grab-branch,
//   keep preloaded 1               preloaded)
//   store 102HOB3EX_COINS 120      a stored value the rules read (coins, what is owned, the
//                                  best map, achievement progress...), as it stood then
//   events
//
// The starting state cannot be checked against the player's history, only bounded: each
// stored key and kept value must be one the game has, within what a player can hold (see
// StartRule), or the file is refused.
//
// A recording runs at most kMaxFrames (a week at 60 frames a second); an end or an event past
// that is no recording's, and the file is refused.
//
// "#" starts a comment. A file that breaks any of this is refused whole, with the line.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/ScriptedInput.h"

namespace loglark_play {

// What a later run starts from (format 2).
struct RunStart {
    std::uint64_t randomState = 0;
    std::uint64_t randomIncrement = 1;
    int grabBranch = -1;     // the branch variant last placed (-1: none yet)
    bool preloaded = false;  // the run's templates were made once already (the first scene's wait)
    // Stored values by key, in the order written; a key once.
    std::vector<std::pair<std::string, std::int64_t>> ints;
    std::vector<std::pair<std::string, std::string>> texts;
};

// How a stored key of a run's start is read: a whole number in [min, max], or a text.
struct StartRule {
    bool text = false;
    std::int64_t min = 0, max = 0;
};
// The rule for `key`, or none when a run's start may not hold it.
std::optional<StartRule> StartRuleFor(std::string_view key);

struct ReplayHeader {
    std::string gameVersion;
    std::string dataHash;
    std::uint64_t seed = 0;
    std::int64_t clock = 0;  // UTC seconds since 1970
    int utcOffset = 0;       // seconds east of UTC
    int width = 1280;
    int height = 720;
    int language = 0;
    std::string scene;  // "" for the game's first scene
    int startMap = 0;   // 0: the run starts where the game's own flow starts it
    bool autoplayAccept = false;
    std::optional<RunStart> start;  // format 2 only
};

class ReplayFile {
public:
    static constexpr int kFormatVersion = 1;
    // The format of a file with a run's start block.
    static constexpr int kRunStartFormat = 2;
    static constexpr std::string_view kMagic = "loglark-replay";
    static constexpr std::int64_t kMaxFrames = std::int64_t{7} * 24 * 3600 * 60;

    ReplayHeader header;
    engine::ScriptedInput events;
    std::optional<std::int64_t> endFrame;

    // On failure `error` is "<source>:<line>: what" and the result is empty.
    static std::optional<ReplayFile> Parse(std::string_view text, std::string_view sourceName, std::string& error);
    static std::optional<ReplayFile> Load(const std::string& path, std::string& error);

    // The lines up to and including "events".
    static std::string HeaderText(const ReplayHeader& header);
    // One event as a line ("@57 down 640 360"), without the newline.
    static std::string EventLine(std::int64_t frame, const engine::InputEvent& event);
    static std::string EndLine(std::int64_t frames);
    // "2024-05-31T16:08:37+09:00": the instant `utcSeconds` on the dial of `utcOffset`.
    static std::string ClockText(std::int64_t utcSeconds, int utcOffset);
};

}  // namespace loglark_play
