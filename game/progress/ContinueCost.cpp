#include "game/progress/ContinueCost.h"

#include <algorithm>
#include <limits>

#include "game/rules/GameSetting.h"

namespace loglark {

int ContinueCost::GetCostByDist(int score) {
    if (score <= 60) return 8;
    if (score <= 120) return 16;
    if (score <= 180) return 32;
    if (score <= 240) return 64;
    if (score <= 300) return 120;
    return 240;
}

int ContinueCost::GetContinueCost(int score) { return std::max(GetCostByDist(score), mContinueCost); }

void ContinueCost::CalNextContinueCoin(int score) {
    // Doubling for ever would wrap to a negative price: it stops at the largest one.
    const int cost = GetContinueCost(score);
    mContinueCost = cost > std::numeric_limits<int>::max() / 2 ? std::numeric_limits<int>::max() : 2 * cost;
}

void ContinueCost::Reset() { mContinueCost = GameSetting::ContinueCoin_First; }

}  // namespace loglark
