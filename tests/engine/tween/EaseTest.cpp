/*
 * Checks the easing curves as a pure function from a time in 0..1 to a progress value. A table
 * pins single points, a sweep over the enum pins both ends and the clamping, and two further tests
 * vary the optional arguments that shape the Back and Elastic curves. The calls share no state, so
 * the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;
using engine::EvaluateEase;

// One table row: a curve, the time fed to it and the progress it must give. OutBounce at 0.2, for
// instance, is still in its first parabola, so 7.5625 * 0.2 * 0.2 = 0.3025.
struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// Values of the standard formulas, worked out by hand.
const EaseCase kCases[] = {
    {Ease::Linear, 0.5f, 0.5f},
    {Ease::Linear, 0.2f, 0.2f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
    {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
    {Ease::InOutSine, 0.5f, 0.5f},
    {Ease::InOutSine, 0.25f, 0.5f - 0.5f * std::sqrt(0.5f)},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InOutCubic, 0.75f, 0.9375f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::OutExpo, 0.1f, 0.5f},
    {Ease::InOutExpo, 0.25f, 0.5f * 0.03125f},
    {Ease::InCirc, 0.6f, 0.2f},
    {Ease::OutCirc, 0.4f, 0.8f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.2f, 7.5625f * 0.04f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InElastic, 0.5f, -0.015625f},
};

TEST(EaseTest, StandardFormulasAtKnownTimes) {
    for (const EaseCase& c : kCases)
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f) << engine::EaseName(c.ease) << " at " << c.t;
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneAndClampsTime) {
    // Walks the enum by number, which needs values without gaps from 0 and InOutBounce as the last
    // one. A curve added after it would be skipped here.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto e = static_cast<Ease>(i);
        EXPECT_NEAR(EvaluateEase(e, 0.0f), 0.0f, 1e-6f) << engine::EaseName(e);
        EXPECT_NEAR(EvaluateEase(e, 1.0f), 1.0f, 1e-6f) << engine::EaseName(e);
        // Exact equality holds because a clamped time runs the same calculation as the end itself.
        EXPECT_EQ(EvaluateEase(e, -3.0f), EvaluateEase(e, 0.0f)) << engine::EaseName(e);
        EXPECT_EQ(EvaluateEase(e, 7.0f), EvaluateEase(e, 1.0f)) << engine::EaseName(e);
        EXPECT_STRNE(engine::EaseName(e), "?");
    }
}

TEST(EaseTest, OutBackOvershootsByTenPercentAndTheOvershootIsAdjustable) {
    float peak = 0.0f;
    // The peak lies near t = 0.58, so steps of 0.001 come close enough to it for the 1e-3
    // tolerance.
    for (int i = 0; i <= 1000; ++i) peak = std::max(peak, EvaluateEase(Ease::OutBack, static_cast<float>(i) / 1000.0f));
    EXPECT_NEAR(peak, 1.1f, 1e-3f);

    // No overshoot at all makes OutBack a plain cubic.
    EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.5f, 0.0f), 0.875f, 1e-6f);
    // At 0.7 an overshoot of 3 gives about 1.16, the usual one about 1.08.
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.7f, 3.0f), EvaluateEase(Ease::OutBack, 0.7f));
}

TEST(EaseTest, ElasticAmplitudeAndPeriodChangeTheCurve) {
    // For Elastic curves the optional arguments are amplitude, then period; for Back the first is
    // the overshoot.
    const float usual = EvaluateEase(Ease::OutElastic, 0.35f);
    EXPECT_EQ(EvaluateEase(Ease::OutElastic, 0.35f, 1.0f), usual) << "the usual amplitude is 1";
    EXPECT_NE(EvaluateEase(Ease::OutElastic, 0.35f, 2.0f), usual);
    EXPECT_NE(EvaluateEase(Ease::OutElastic, 0.35f, 1.0f, 0.6f), usual);
    // Amplitudes below 1 are taken as 1.
    EXPECT_EQ(EvaluateEase(Ease::OutElastic, 0.35f, 0.2f), usual);
    // The usual Back overshoot is the named one.
    EXPECT_EQ(EvaluateEase(Ease::InBack, 0.4f), EvaluateEase(Ease::InBack, 0.4f, engine::kDefaultOvershoot));
}

}  // namespace
