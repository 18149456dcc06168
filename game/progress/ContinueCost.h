#pragma once
// ContinueCost: the coin price of continuing a run after death. Never below the distance tier
// of the score, never below the floor; a coin continue doubles the floor for the rest of the run.

namespace loglark {

class ContinueCost {
public:
    ContinueCost() = delete;
    static inline int mContinueCost = 8;

    static int GetCostByDist(int score);
    static int GetContinueCost(int score);
    static void CalNextContinueCoin(int score);
    static void Reset();
};

}  // namespace loglark
