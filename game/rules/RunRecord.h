#pragma once
// RunRecord: what one run came to, for the trace's "run" line and the end-of-program report.
// A run begins when play starts from the ready state and ends when the result screen comes.

#include <cstdint>
#include <string>
#include <vector>

namespace loglark {

struct RunSummary {
    int startMap = 1;
    int score = 0;
    int coins = 0;      // coins taken from the line in this run
    int maps = 1;       // highest map reached
    std::string death;  // "hit", "screen" or "" when the run ended otherwise
    std::int64_t frames = 0;
    double seconds = 0;  // game-seconds
};

class RunRecord {
public:
    RunRecord() = delete;

    static void Begin(int startMap);
    static void AddCoins(int amount);
    static void SetDeath(const char* kind);
    // Ends the run in progress (nothing when none is): emits "run" and keeps the summary.
    static void End(int score, int maps);

    static bool running() { return sRunning; }
    static const RunSummary& current() { return sCurrent; }
    static const std::vector<RunSummary>& finished() { return sFinished; }
    // Called with each finished run (the bot counts runs with it).
    static inline void (*onRunEnded)(const RunSummary&) = nullptr;
    static void Clear();

private:
    static inline bool sRunning = false;
    static inline RunSummary sCurrent;
    static inline std::int64_t sStartFrame = 0;
    static inline double sStartTime = 0;
    static inline std::vector<RunSummary> sFinished;
};

}  // namespace loglark
