#pragma once
// ResolutionGovernor: how finely a page can afford to draw. A phone's screen has two or three
// device pixels to each CSS pixel, and drawing all of them costs a mid-range phone's GPU frames
// it does not show: the drawing resolution starts at the device's pixel ratio (at most
// maxRatio) and steps down while frames come slower than targetInterval, and back up when there
// is room.
//
//   ResolutionGovernor governor({.deviceRatio = devicePixelRatio});
//   each frame: if (governor.Frame(secondsSinceLastFrame)) ResizeCanvas(governor.ratio());
//
// It judges windows of frames, never one frame: a scene load or a hitch changes nothing. A step
// down that buys no speed (the frame is the CPU's, not the pixels') is taken back, and not
// tried again for a while; a step up that turns out slow is taken back, and that resolution is
// tried again later and later. The same frame times always give the same choices.

#include <cstdint>
#include <vector>

namespace engine {

class ResolutionGovernor {
public:
    struct Settings {
        double deviceRatio = 1.0;            // the screen's device pixels per CSS pixel
        double maxRatio = 2.0;               // never finer than this
        double minRatio = 0.75;              // never coarser than this (nor finer than the top)
        double targetInterval = 1.0 / 60.0;  // the frame time to hold
    };

    explicit ResolutionGovernor(const Settings& settings);

    // One frame: the time since the one before, in seconds. True when ratio() changed.
    bool Frame(double seconds);
    // The pixel ratio to draw at now: drawing pixels per CSS pixel.
    double ratio() const { return mLevels[mLevel]; }
    // The resolutions it chooses from, finest first, and the one in use.
    const std::vector<double>& levels() const { return mLevels; }
    int level() const { return mLevel; }
    // The page was away (hidden, held upright): what was measured before says nothing of now.
    void Restart();

    // Frames skipped after a change before a window is measured, and frames in a window.
    static constexpr int kWarmupFrames = 10;
    static constexpr int kWindowFrames = 30;
    // A frame longer than this is a stall (a load, the page away), not the drawing's cost.
    static constexpr double kStall = 0.25;

private:
    enum class Judging { Nothing, StepDown, StepUp };
    void Change(int level, Judging judging);
    void Judge(double interval);

    Settings mSettings;
    std::vector<double> mLevels;
    int mLevel = 0;
    std::vector<double> mWindow;
    int mWarmup = kWarmupFrames;
    double mClock = 0;  // seconds of frames seen
    int mFastWindows = 0;
    Judging mJudging = Judging::Nothing;
    int mFrom = 0;       // the level before the change being judged
    double mBefore = 0;  // the interval measured there
    double mNoStepDownUntil = 0;
    double mNoGainHold = 0;               // how long the next step down waits after one that bought nothing
    std::vector<double> mUpBlockedUntil;  // per level: no step up to it before then
    std::vector<double> mUpBackoff;       // per level: how long the next block lasts
};

}  // namespace engine
