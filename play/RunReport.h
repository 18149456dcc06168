#pragma once
// RunReport: the JSON summary --report prints when the program ends: each finished run (its
// start map, score, coins taken, highest map, death kind, frames and game-seconds) and the
// totals over them.

#include <cstdint>
#include <ostream>
#include <vector>

#include "game/rules/RunRecord.h"

namespace loglark_play {

class RunReport {
public:
    RunReport() = delete;
    // `runInProgress`: the program ended during a run, which is not among `runs`.
    static void Write(std::ostream& out, const std::vector<loglark::RunSummary>& runs, bool runInProgress,
                      std::uint64_t seed, std::int64_t frames);
};

}  // namespace loglark_play
