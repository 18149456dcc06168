#pragma once
// The command line of the loglark executable.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/SafeArea.h"

namespace loglark_app {

struct Options {
    bool help = false;
    bool version = false;   // print the program's version and exit
    bool headless = false;  // no window: virtual clock, silent audio
    bool verbose = false;
    bool checkData = false;    // load and check every table, report, exit
    bool strict = false;       // with checkData: warnings fail the check too
    std::string exportSounds;  // write every clip as a WAV file into this folder, exit
    std::string exportIcons;   // write the home-screen icons into this folder, exit
    int frames = -1;           // stop after this many frames (-1: run until quit)
    std::optional<std::uint64_t> seed;
    std::string scene;            // scene to start in ("" = the game's first scene)
    std::string dataDir;          // the game's text resources ("" = found next to the executable)
    std::string playerDataDir;    // the player's saved data ("" = the platform default)
    std::optional<int> language;  // system-language number (or a locale name given to --lang)
    std::string inputScript;      // scripted input events
    std::string screenshot;       // PNG written after the last frame
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::optional<int> antiAliasing;  // --anti-aliasing 0|2|4: instead of the player's setting
    // The part of the window a phone's notch would leave free, as insets in pixels (--safe-area).
    engine::SafeAreaInsets safeArea;
    // Playing without a person.
    bool autoplay = false;        // the bot plays
    int autoplayRuns = 0;         // with autoplay: stop after this many runs (0: no limit)
    bool autoplayAccept = false;  // the bot takes every offer it can
    // --clock: the wall clock starts at this instant (and, when a zone was written, runs in it).
    std::optional<std::chrono::system_clock::time_point> clock;
    std::optional<std::chrono::seconds> clockUtcOffset;
    std::string record;   // write a replay of the run to this file
    std::string replay;   // play the replay of this file
    std::string trace;    // write the game's trace lines to this file
    bool report = false;  // print a JSON summary of the runs at the end
    int startMap = 0;     // a run starts on this map (0: where the game starts it)
    // The difficulty report.
    int simulate = 0;  // --simulate N: N bot runs from each start map, then a table
    std::string plot;  // with simulate: the score distributions drawn into this PNG
    int jobs = 0;      // with simulate: worker processes at a time (0: one per core)
    // Platform services.
    std::string gameServiceSignIn;   // --game-service signin=ok|fail|hang ("": the settings file's)
    bool listNotifications = false;  // print the scheduled notifications and exit
    std::string ads;                 // --ads: how the local ad networks answer ("": ads.txt's)
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was understood
    bool ok() const { return error.empty(); }
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);

// Whether the session is a tool's (the bot, a replay or recording, a trace or report, a
// simulation, scripted input, a screenshot, a frame count, headless): those start on the
// title as they always have, a player's start on the studio's logo.
bool IsToolSession(const Options& o);
// The moment of --clock: a local time of this machine's zone ("2027-01-01T10:00:00"), or one
// with its zone ("2027-01-01T10:00:00+09:00", which the game then runs in). False, with
// `error`, for anything else, a local time that the zone skips included.
bool ParseClock(const std::string& text, std::chrono::system_clock::time_point& utc,
                std::optional<std::chrono::seconds>& utcOffset, std::string& error);
// The usage text and the options' names, both from the one table the parser reads.
std::string Usage();
std::vector<std::string> OptionNames();

}  // namespace loglark_app
