#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/backend/web/ResolutionGovernor.h"

using engine::ResolutionGovernor;

namespace {

constexpr double kRefresh = 1.0 / 60.0;

// A page on a 60 Hz display: a frame's work at pixel ratio r is `cost(r, t)` seconds, and the
// next frame comes at the first refresh after it is done.
struct Display {
    std::function<double(double ratio, double t)> cost;
    bool vsync = true;

    double Interval(double ratio, double t) const {
        const double work = cost(ratio, t);
        return vsync ? std::ceil(work / kRefresh - 1e-9) * kRefresh : work;
    }
};

struct Played {
    std::vector<double> ratios;     // one a frame
    std::vector<double> intervals;  // and its time
    int changes = 0;
    double secondsAt(double ratio) const {
        double sum = 0;
        for (std::size_t i = 0; i < ratios.size(); ++i) sum += ratios[i] == ratio ? intervals[i] : 0.0;
        return sum;
    }
};

// Plays the frames of `seconds` from `startAt`.
Played Play(ResolutionGovernor& g, const Display& d, double seconds, double startAt = 0) {
    Played run;
    for (double t = startAt; t < startAt + seconds - 1e-9;) {
        const double interval = d.Interval(g.ratio(), t);
        t += interval;
        if (g.Frame(interval)) ++run.changes;
        run.ratios.push_back(g.ratio());
        run.intervals.push_back(interval);
    }
    return run;
}

// The GPU draws `mpxPerFrame` million pixels in a 60th of a second; the CPU's part is fixed.
// The screen is 915 x 412 CSS pixels.
Display FillBound(double cpu, double mpxInARefresh) {
    return {[=](double r, double) { return cpu + (915.0 * 412.0 * r * r / 1e6) / mpxInARefresh * kRefresh; }};
}

}  // namespace

TEST(ResolutionGovernor, LevelsStepFromTheCappedDeviceRatioDownToTheFloor) {
    struct Case {
        double device, max, min;
        std::vector<double> levels;
    };
    const Case cases[] = {
        {3.0, 2.0, 0.75, {2.0, 1.7, 1.445, 1.22825, 1.0440125, 0.887410625, 0.75}},
        {1.0, 2.0, 0.75, {1.0, 0.85, 0.75}},
        {2.0, 3.0, 1.0, {2.0, 1.7, 1.445, 1.22825, 1.0}},
        {0.5, 2.0, 0.75, {0.5}},              // a zoomed-out page: nothing coarser than what it has
        {0.0, 2.0, 0.75, {1.0, 0.85, 0.75}},  // a browser that says nothing: one to one
    };
    for (const Case& c : cases) {
        const ResolutionGovernor g({c.device, c.max, c.min, kRefresh});
        ASSERT_EQ(g.levels().size(), c.levels.size()) << "device " << c.device;
        for (std::size_t i = 0; i < c.levels.size(); ++i) EXPECT_NEAR(g.levels()[i], c.levels[i], 1e-9);
        EXPECT_EQ(g.level(), 0);
        EXPECT_DOUBLE_EQ(g.ratio(), c.levels.front());
    }
}

// A mid-range phone that draws 1.35 million pixels in a refresh: 2x (1.5 Mpx) misses frames,
// 1.7x (1.09 Mpx) with 2 ms of the CPU holds them.
TEST(ResolutionGovernor, APhoneThatCannotDrawEveryPixelSettlesOnTheFinestResolutionThatHolds60) {
    ResolutionGovernor g({3.0, 2.0, 0.75, kRefresh});
    const Display phone = FillBound(0.002, 1.35);
    // Missed refreshes hide how much a frame missed by: the first step may overshoot, and the
    // look upwards a few seconds later finds 1.7x.
    const Played first = Play(g, phone, 10);
    EXPECT_DOUBLE_EQ(g.ratio(), 1.7) << "after 10 s";
    EXPECT_GE(first.changes, 1);
    // Ten minutes on: now and then it looks for room above, finds none, and looks less often.
    const Played later = Play(g, phone, 600, 10);
    EXPECT_DOUBLE_EQ(g.ratio(), 1.7);
    EXPECT_GT(later.secondsAt(1.7), 590);
    EXPECT_LE(later.changes, 2 * 8);  // 8, 16, 32, 64 s apart, then every 128 s
}

TEST(ResolutionGovernor, AFarTooSlowScreenGoesDownSeveralLevelsAtOnce) {
    ResolutionGovernor g({3.0, 2.0, 0.75, kRefresh});
    // 0.35 Mpx a refresh: 2x (1.5 Mpx) takes five refreshes; 1.04x (0.41 Mpx) still misses, 0.89x
    // (0.3 Mpx) holds. Two steps, not six.
    const Display slow = FillBound(0.001, 0.35);
    const Played run = Play(g, slow, 6);
    EXPECT_NEAR(g.ratio(), 0.887410625, 1e-9);
    EXPECT_EQ(run.changes, 2);
}

TEST(ResolutionGovernor, FewerPixelsThatBuyNothingAreTakenBack) {
    // The frames are the CPU's: 25 ms whatever the resolution.
    ResolutionGovernor g({3.0, 2.0, 0.75, kRefresh});
    const Display busy{[](double, double) { return 0.025; }, false};
    const Played run = Play(g, busy, 600);
    EXPECT_DOUBLE_EQ(g.ratio(), 2.0);
    EXPECT_GT(run.secondsAt(2.0), 0.97 * 600);
    // A try now and then, each further from the last.
    EXPECT_GE(run.changes, 2);
    EXPECT_LE(run.changes, 2 * 6);
}

TEST(ResolutionGovernor, AFastDeviceAndItsHitchesChangeNothing) {
    ResolutionGovernor g({2.0, 2.0, 0.75, kRefresh});
    // 3 ms frames; a scene load of 0.2 s every 2 s, and two 40 ms frames in every 30.
    int frame = 0;
    const Display hitches{[&frame](double, double) {
                              ++frame;
                              if (frame % 120 == 0) return 0.2;
                              if (frame % 30 < 2) return 0.04;
                              return 0.003;
                          },
                          true};
    const Played run = Play(g, hitches, 120);
    EXPECT_EQ(run.changes, 0);
    EXPECT_DOUBLE_EQ(g.ratio(), 2.0);
}

TEST(ResolutionGovernor, RoomThatComesBackIsTakenUp) {
    ResolutionGovernor g({3.0, 2.0, 0.75, kRefresh});
    // A heavy minute (0.5 Mpx a refresh), then the scene gets light (6 Mpx a refresh).
    const Display heavy = FillBound(0.002, 0.5);
    Play(g, heavy, 60);
    EXPECT_LT(g.ratio(), 1.3);
    const int low = g.level();
    const Display light = FillBound(0.002, 6.0);
    const Played run = Play(g, light, 60, 60);
    EXPECT_DOUBLE_EQ(g.ratio(), 2.0);
    // A level every few seconds, nothing back down.
    EXPECT_EQ(run.changes, low);
    for (std::size_t i = 1; i < run.ratios.size(); ++i) EXPECT_GE(run.ratios[i], run.ratios[i - 1]);
}

TEST(ResolutionGovernor, AFrameAfterThePageWasAwayIsNotACost) {
    ResolutionGovernor g({3.0, 2.0, 0.75, kRefresh});
    const Display fine = FillBound(0.002, 6.0);
    // The warm-up and three whole windows.
    Play(g, fine, (ResolutionGovernor::kWarmupFrames + 3 * ResolutionGovernor::kWindowFrames) / 60.0);
    // Most of a window of slow frames as the page goes, ten seconds away, then fine frames:
    // the window cut short says nothing, nor does the long frame.
    for (int i = 0; i < ResolutionGovernor::kWindowFrames - 5; ++i) EXPECT_FALSE(g.Frame(0.05));
    EXPECT_FALSE(g.Frame(10.0));
    const Played run = Play(g, fine, 10);
    EXPECT_EQ(run.changes, 0);
    EXPECT_DOUBLE_EQ(g.ratio(), 2.0);
}
