#pragma once
// AntiAliasingProbe: finds the most anti-aliasing that keeps the frame rate, by trying the
// levels from the most down (4, 2, off) on the frames being drawn. Each level is given some
// frames to settle (the driver makes its buffers and shaders on the first), then its frame
// costs are measured and the median judged: it holds when it fits the frame's budget with
// room for heavier frames, or, when the showing waits for the display, when it keeps the
// display's rate. The first level that holds is the choice; off when none does.

#include <vector>

namespace engine {

class AntiAliasingProbe {
public:
    // `period`: the seconds of a frame at the rate to keep (1/60).
    explicit AntiAliasingProbe(double period, int settleFrames = 20, int measuredFrames = 60);

    // The level to draw with now: the one on trial, or the choice once done.
    int samples() const { return kTrials[mTrial]; }
    bool done() const { return mDone; }

    // One frame's cost at samples() (QualitySettings::lastFrameCost). A cost of 0 or less is
    // a frame that was not measured and counts for nothing. True when samples() changed.
    bool Feed(double seconds, bool synced);

    // A frame that fits in this share of the period holds unsynced; synced frames may run
    // this much over the period (timer jitter).
    static constexpr double kHeadroom = 0.8;
    static constexpr double kSyncedSlack = 1.1;

private:
    static constexpr int kTrials[3] = {4, 2, 0};
    double mPeriod;
    int mSettle;
    int mMeasured;
    int mTrial = 0;
    int mSeen = 0;
    bool mDone = false;
    std::vector<double> mCosts;
    bool mAnySynced = false;
};

}  // namespace engine
