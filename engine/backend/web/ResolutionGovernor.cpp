#include "engine/backend/web/ResolutionGovernor.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Each level draws 0.72 of the pixels of the one above.
constexpr double kStep = 0.85;
// A window this much longer than the target is slow (under 54 frames a second at 60) ...
constexpr double kSlow = 1.12;
// ... and one this close to it holds the target.
constexpr double kHolding = 1.04;
// A step down must make the frames at least 7% shorter to be kept.
constexpr double kGain = 0.93;
// Windows in a row that hold the target before a step up is tried (3 s at 60 frames a second).
constexpr int kHoldingWindowsToStepUp = 6;
// The most levels one step down goes, however slow the frames.
constexpr int kMaxJump = 3;
// Seconds before a resolution that was too slow is tried again: doubling at each failure.
constexpr double kFirstUpBackoff = 8, kMaxUpBackoff = 128;
// Seconds without a step down after one that bought nothing: doubling likewise.
constexpr double kFirstNoGainHold = 20, kMaxNoGainHold = 160;
// The slowest frames of a window that do not count (a hitch is not the drawing's cost).
constexpr int kTrimmed = 3;
}  // namespace

ResolutionGovernor::ResolutionGovernor(const Settings& settings) : mSettings(settings) {
    const double device = settings.deviceRatio > 0 ? settings.deviceRatio : 1.0;
    const double top = std::max(0.1, std::min(device, settings.maxRatio));
    const double floor = std::min(std::max(0.1, settings.minRatio), top);
    mLevels.push_back(top);
    for (double r = top * kStep; r >= floor * 1.08; r *= kStep) mLevels.push_back(r);
    if (mLevels.back() > floor) mLevels.push_back(floor);
    mUpBlockedUntil.assign(mLevels.size(), 0.0);
    mUpBackoff.assign(mLevels.size(), kFirstUpBackoff);
    mNoGainHold = kFirstNoGainHold;
    mWindow.reserve(kWindowFrames);
}

void ResolutionGovernor::Restart() {
    mWindow.clear();
    mWarmup = kWarmupFrames;
    mJudging = Judging::Nothing;
    mFastWindows = 0;
}

bool ResolutionGovernor::Frame(double seconds) {
    if (!(seconds > 0)) return false;
    if (seconds > kStall) {
        Restart();
        return false;
    }
    mClock += seconds;
    if (mWarmup > 0) {
        --mWarmup;
        return false;
    }
    mWindow.push_back(seconds);
    if (static_cast<int>(mWindow.size()) < kWindowFrames) return false;
    std::sort(mWindow.begin(), mWindow.end());
    double sum = 0;
    for (int i = 0; i < kWindowFrames - kTrimmed; ++i) sum += mWindow[static_cast<std::size_t>(i)];
    mWindow.clear();
    const int before = mLevel;
    Judge(sum / (kWindowFrames - kTrimmed));
    return mLevel != before;
}

void ResolutionGovernor::Change(int level, Judging judging) {
    mLevel = level;
    mJudging = judging;
    mWindow.clear();
    mWarmup = kWarmupFrames;
    mFastWindows = 0;
}

void ResolutionGovernor::Judge(double interval) {
    const double target = mSettings.targetInterval;
    const bool slow = interval > target * kSlow;
    const int last = static_cast<int>(mLevels.size()) - 1;

    const Judging judging = mJudging;
    mJudging = Judging::Nothing;
    if (judging == Judging::StepDown) {
        if (interval > mBefore * kGain) {
            // Fewer pixels bought nothing: the frame is not the pixels'. Back to the finer one,
            // and no step down for a while.
            mNoStepDownUntil = mClock + mNoGainHold;
            mNoGainHold = std::min(mNoGainHold * 2, kMaxNoGainHold);
            Change(mFrom, Judging::Nothing);
            return;
        }
        mNoGainHold = kFirstNoGainHold;
    } else if (judging == Judging::StepUp && slow) {
        // No room up there after all: back down, and that level waits longer each time.
        const auto up = static_cast<std::size_t>(mLevel);
        mUpBlockedUntil[up] = mClock + mUpBackoff[up];
        mUpBackoff[up] = std::min(mUpBackoff[up] * 2, kMaxUpBackoff);
        Change(mFrom, Judging::Nothing);
        return;
    }

    if (slow) {
        if (mLevel >= last || mClock < mNoStepDownUntil) return;
        // Drawing costs about as the pixels, the square of the ratio: go as far as the ratio
        // that would hold the target, a few levels at most. A frame that missed refreshes shows
        // for whole refreshes: its work took about half a refresh less.
        const double work = std::max(target, interval - target / 2);
        const double wanted = ratio() * std::sqrt(target / work);
        int to = mLevel + 1;
        while (to < last && to - mLevel < kMaxJump && mLevels[static_cast<std::size_t>(to)] > wanted) ++to;
        mFrom = mLevel;
        mBefore = interval;
        Change(to, Judging::StepDown);
        return;
    }
    if (interval > target * kHolding) {
        mFastWindows = 0;
        return;
    }
    if (++mFastWindows < kHoldingWindowsToStepUp || mLevel == 0) return;
    if (mClock < mUpBlockedUntil[static_cast<std::size_t>(mLevel - 1)]) return;
    mFrom = mLevel;
    Change(mLevel - 1, Judging::StepUp);
}

}  // namespace engine
