/*
 * Pins down the axis order, turning direction and angle range of the engine's Euler rotations,
 * then the edge results of the scalar helpers and Rect. Rotations are judged by where they send a
 * vector, because different angle triples, or q and -q, can stand for one rotation. Angles are in
 * degrees.
 */
#include <gtest/gtest.h>

#include "engine/math/Math.h"

using namespace engine;

namespace {
// Each component gets its own check, so a failure names the axis; eps absorbs float rounding from
// the sines and products.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

// The convention everything else is built on: left-handed, Y up, +Z forward.
TEST(Euler, SingleAxisRotationsMoveTheBasisAsExpected) {
    struct Case {
        Vector3 euler, in, out;
    } cases[] = {
        {{90, 0, 0}, Vec3::up, Vec3::forward},    // a +90 roll about x tips up onto forward
        {{90, 0, 0}, Vec3::forward, Vec3::down},  // ... and forward onto down
        {{270, 0, 0}, Vec3::up, Vec3::back},     {{0, 90, 0}, Vec3::forward, Vec3::right},  // turning right about y
        {{0, 90, 0}, Vec3::right, Vec3::back},   {{0, 0, 90}, Vec3::right, Vec3::up},       // about z: right onto up
        {{0, 0, 90}, Vec3::up, Vec3::left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(Euler(c.euler) * c.in, c.out);
    }
}

TEST(Euler, AppliesZThenXThenY) {
    const Vector3 e{30, 45, 60};
    // The rightmost factor reaches the vector first: z, then x, then y.
    const Quaternion composed = AngleAxis(e.y, Vec3::up) * AngleAxis(e.x, Vec3::right) * AngleAxis(e.z, Vec3::forward);
    const Vector3 v{0.3f, -0.7f, 0.2f};
    ExpectNear(Euler(e) * v, composed * v);
    // Order matters: applying Y first gives something else.
    const Quaternion wrongOrder =
        AngleAxis(e.z, Vec3::forward) * AngleAxis(e.x, Vec3::right) * AngleAxis(e.y, Vec3::up);
    EXPECT_GT(glm::length(Euler(e) * v - wrongOrder * v), 0.05f);
}

TEST(Euler, EulerAnglesRoundTripsIntoZeroTo360) {
    const Vector3 cases[] = {{0, 0, 0},   {10, 20, 30},   {270, 0, 0}, {0, 270, 0},
                             {0, 0, 270}, {45, 300, 120}, {-30, 0, 0}};
    for (const Vector3& e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        // The triple may differ from the one put in, so the range and the effect are checked
        // rather than equality.
        const Vector3 back = EulerAngles(Euler(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        // Same rotation either way.
        const Vector3 v{0.1f, 0.5f, 0.9f};
        ExpectNear(Euler(back) * v, Euler(e) * v);
    }
    ExpectNear(EulerAngles(Euler(-30, 0, 0)), {330, 0, 0});
}

TEST(Mathf, HelpersAtTheirEdges) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15);
    // An empty range gives 0 instead of dividing by 2 - 2.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 2, 5), 0);
    EXPECT_FLOAT_EQ(Mathf::Repeat(370, 360), 10);
    EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
    // The short way across the wrap: +20, not -340.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 1, 0.25f), 0.25f);
    // Halves go to the even neighbour, so 2.5 goes down and 3.5 up.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_TRUE(Rect(0, 0, 10, 10).Contains({5, 5}));
    // x = 10 lies on the far edge, which is outside.
    EXPECT_FALSE(Rect(0, 0, 10, 10).Contains({10, 5}));
}
