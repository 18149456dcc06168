#include <gtest/gtest.h>

#include <vector>

#include "engine/render/AntiAliasingProbe.h"
#include "engine/render/QualitySettings.h"

namespace {

using engine::AntiAliasingProbe;

constexpr double kPeriod = 1.0 / 60.0;

// Feeds `frames` frames of each cost in turn (one cost a level tried) and returns the choice.
struct Case {
    const char* what;
    std::vector<double> costs;  // a frame's seconds at 4, 2 (and off) samples
    bool synced;
    int chosen;
};

TEST(AntiAliasingProbe, TriesLevelsFromTheMostDownUntilOneKeepsTheRate) {
    const Case cases[] = {
        {"fast at 4x", {0.008}, false, 4},
        {"just inside the headroom", {kPeriod * 0.79}, false, 4},
        {"over the headroom at 4x, fine at 2x", {kPeriod * 0.9, 0.011}, false, 2},
        {"too slow at both", {0.030, 0.020}, false, 0},
        {"synced at the display's rate", {kPeriod * 1.02}, true, 4},
        {"synced, missing every other refresh at 4x", {kPeriod * 2, kPeriod}, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AntiAliasingProbe probe(kPeriod, 5, 10);
        std::vector<int> tried{probe.samples()};
        for (double cost : c.costs) {
            for (int i = 0; i < 15 && !probe.done(); ++i)
                if (probe.Feed(cost, c.synced)) tried.push_back(probe.samples());
        }
        EXPECT_TRUE(probe.done());
        EXPECT_EQ(probe.samples(), c.chosen);
        EXPECT_EQ(tried.front(), 4);
    }
}

TEST(AntiAliasingProbe, SettlingFramesAndUnmeasuredFramesDecideNothing) {
    AntiAliasingProbe probe(kPeriod, 5, 10);
    // Slow first frames (buffers and shaders being made) are let pass.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(probe.Feed(0.5, false));
    // Frames the backend did not measure count for nothing.
    for (int i = 0; i < 100; ++i) probe.Feed(0.0, false);
    EXPECT_FALSE(probe.done());
    // A few slow frames among fast ones: the median holds.
    for (int i = 0; i < 10; ++i) probe.Feed(i < 3 ? 0.1 : 0.005, false);
    EXPECT_TRUE(probe.done());
    EXPECT_EQ(probe.samples(), 4);
    EXPECT_FALSE(probe.Feed(1.0, false)) << "a choice made stays";
    EXPECT_EQ(probe.samples(), 4);
}

TEST(QualitySettings, AnySampleCountIsTakenToALevel) {
    const int asked[][2] = {{-3, 0}, {0, 0}, {1, 0}, {2, 2}, {3, 2}, {4, 4}, {8, 4}};
    for (const auto& [in, out] : asked) {
        engine::QualitySettings::SetAntiAliasing(in);
        EXPECT_EQ(engine::QualitySettings::antiAliasing(), out) << in;
    }
    engine::QualitySettings::Reset();
    EXPECT_EQ(engine::QualitySettings::antiAliasing(), -1);
}

}  // namespace
