#pragma once
// Simulate: the designers' difficulty report (--simulate N). The bot plays N seeded runs from
// each start map (1 to 10, or only --start-map's), headless, declining every offer, in worker
// processes of this same program spread over the cores (the engine's state is global: one
// process plays one game). Then a table gives, per start map: runs, the 10th, 50th and 90th
// percentile of the score, the highest map reached, deaths by kind and coins per run; --plot
// draws the score distributions as a PNG.
//
//   loglark --simulate 1000 --plot scores.png            # 10,000 runs: 1,000 from each map
//   loglark --simulate 200 --start-map 4 --seed 7
//
// The runs of a start map are cut into chunks of kRunsPerWorker, each played by one worker with a
// seed made from --seed, the map and the chunk, so the report is the same for the same seed on
// any machine, whatever the number of cores. Each worker plays on a player folder of its own,
// removed when it ends. Progress goes to the progress stream as the workers end.

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace loglark_play {

struct SimulateRequest {
    int runsPerMap = 0;
    int startMap = 0;  // 0: every map
    std::uint64_t seed = 1;
    int jobs = 0;            // worker processes at a time; 0: one per core
    std::string plot;        // the PNG to draw ("": none)
    std::string executable;  // this program, to start the workers with
    std::string dataDir;     // the game's text resources, passed on to the workers
};

// One run as a worker reported it.
struct SimulatedRun {
    int startMap = 0;
    int score = 0;
    int coins = 0;
    int maps = 0;  // highest map reached
    std::string death;
    long long frames = 0;
    double seconds = 0;
};

struct MapSummary {
    int startMap = 0;
    int runs = 0;
    int cut = 0;  // runs still going when their worker's frame cap came (not in the figures)
    double p10 = 0, p25 = 0, p50 = 0, p75 = 0, p90 = 0;
    double meanScore = 0;
    int bestScore = 0;
    int highestMap = 0;  // over all runs
    double medianHighestMap = 0;
    std::map<std::string, int> deaths;  // by kind: hit, screen, other
    double coinsPerRun = 0;
    double secondsPerRun = 0;  // game-seconds
};

class Simulate {
public:
    static constexpr int kRunsPerWorker = 10;
    // A run is cut after this much game time: a bot that never dies must not stall the report.
    static constexpr int kMaxSecondsPerRun = 30 * 60;

    // Plays everything and prints the table to `out`. `progressIsTerminal`: progress rewrites
    // one line instead of printing a line now and then. Returns the exit status: 0, or 1 with
    // `error` saying what failed (a worker that failed, with the end of its output).
    static int Run(const SimulateRequest& request, std::ostream& out, std::ostream& progress, bool progressIsTerminal,
                   std::string& error);

    // The runs of a --report JSON; false with `error` when it is not one. A run still in
    // progress when the worker stopped is counted in `cut`.
    static bool ParseReport(std::string_view json, std::vector<SimulatedRun>& runs, int& cut, std::string& error);
    // Percentiles by nearest rank over the sorted scores.
    static MapSummary Summarize(int startMap, const std::vector<SimulatedRun>& runs, int cut);
    static void WriteTable(std::ostream& out, const std::vector<MapSummary>& maps);
    // The seed of a chunk of a start map's runs.
    static std::uint64_t ChunkSeed(std::uint64_t seed, int startMap, int chunk);
    // p in [0, 100] of sorted values, nearest rank; 0 for none.
    static double Percentile(const std::vector<int>& sorted, double p);
};

}  // namespace loglark_play
