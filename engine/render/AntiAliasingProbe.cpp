/*
 * Steps down through the anti-aliasing levels as frame costs are fed in, restarting the settling
 * and measuring counts at each level until one holds or off is reached.
 */
#include "engine/render/AntiAliasingProbe.h"

#include <algorithm>

namespace engine {

AntiAliasingProbe::AntiAliasingProbe(double period, int settleFrames, int measuredFrames)
    : mPeriod(period), mSettle(std::max(0, settleFrames)), mMeasured(std::max(1, measuredFrames)) {
    mCosts.reserve(static_cast<std::size_t>(mMeasured));
}

bool AntiAliasingProbe::Feed(double seconds, bool synced) {
    if (mDone || !(seconds > 0.0)) return false;
    if (mSeen++ < mSettle) return false;
    mCosts.push_back(seconds);
    mAnySynced |= synced;
    if (static_cast<int>(mCosts.size()) < mMeasured) return false;

    auto middle = mCosts.begin() + static_cast<std::ptrdiff_t>(mCosts.size() / 2);
    std::nth_element(mCosts.begin(), middle, mCosts.end());
    const double median = *middle;
    // One synced frame among those measured selects the looser limit: at 1/60 s that is about 18.3
    // ms, against 13.3 ms when none was synced.
    const double limit = mAnySynced ? mPeriod * kSyncedSlack : mPeriod * kHeadroom;
    if (median <= limit) {
        mDone = true;
        return false;
    }
    ++mTrial;
    mSeen = 0;
    mCosts.clear();
    mAnySynced = false;
    if (kTrials[mTrial] == 0) mDone = true;  // nothing lower to try
    return true;
}

}  // namespace engine
