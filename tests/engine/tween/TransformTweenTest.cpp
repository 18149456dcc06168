/*
 * Checks the tweens that drive a Transform: moves, scales, rotations, jumps and shakes, in world
 * and local space. The fixtures give each test a new object; a test starts a tween on it, steps
 * the clock and reads the transform back. Values reached part-way are mostly compared with a
 * tolerance, while many end values are compared exactly, because a finished tween has to land on
 * its target without rounding. Shakes draw on the shared random generator, so their fixture seeds
 * it before each run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace {

using namespace engine;

// Compares each axis on its own, so a failure names the axis that is off. The tolerance absorbs
// float rounding from interpolation and from parent transforms.
void ExpectVec(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Degrees between two rotations; 0 when they are the same.
float Off(const Quaternion& a, const Quaternion& b) { return QuaternionAngle(a, b); }

// Gives each test its own unparented object, made after the base fixture has set itself up.
class TransformTweens : public loglark_test::TweenTest {
protected:
    void SetUp() override {
        TweenTest::SetUp();
        tn = GameObject::Create("moved")->transform();
    }
    Transform* tn = nullptr;
};

TEST_F(TransformTweens, MoveInWorldAndLocalSpaceUnderAParent) {
    Transform* parent = GameObject::Create("parent")->transform();
    parent->SetPosition({10, 0, 0});
    // With false the local position stays at zero, so the object jumps to the parent's place and
    // the world move starts from x = 10.
    tn->SetParent(parent, false);
    Tweens::Move(tn, {0, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Seconds(0.5);
    ExpectVec(tn->position(), {5, 0, 0});
    Seconds(0.5);
    ExpectVec(tn->position(), {0, 0, 0});
    // The world origin is 10 units behind the parent, hence the local -10.
    ExpectVec(tn->localPosition(), {-10, 0, 0});

    Tweens::LocalMove(tn, {1, 2, 3}, 1.0f).SetEase(Ease::Linear);
    Seconds(1.0);
    EXPECT_EQ(tn->localPosition(), Vector3(1, 2, 3));
}

TEST_F(TransformTweens, SingleAxesLeaveTheOtherAxesToOthers) {
    tn->SetLocalPosition({0, 0, 7});
    Tweens::LocalMoveX(tn, 4.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::LocalMoveY(tn, -2.0f, 0.5f).SetEase(Ease::Linear);
    Seconds(0.25);
    // A tween that wrote the whole vector from its recorded start would put z back to 7; the 8
    // expected below shows that only its own axis is written.
    tn->SetLocalPosition(tn->localPosition() + Vector3(0, 0, 1));  // someone else moves z
    Seconds(0.75);
    EXPECT_EQ(tn->localPosition(), Vector3(4, -2, 8));

    Tweens::MoveZ(tn, 0.0f, 0.5f);
    Tweens::ScaleY(tn, 3.0f, 0.5f);
    Tweens::ScaleX(tn, 0.5f, 0.5f);
    Seconds(0.5);
    EXPECT_EQ(tn->position(), Vector3(4, -2, 0));
    EXPECT_EQ(tn->localScale(), Vector3(0.5f, 3, 1));
}

TEST_F(TransformTweens, ScaleWithOutBackOvershootsThenSettles) {
    tn->SetLocalScale(Vector3(0.3f));
    float largest = 0.0f;
    // The overshoot happens between frames that the test could inspect only afterwards, so
    // OnUpdate records the largest scale on the way.
    Tweens::Scale(tn, 1.0f, 0.3f).SetEase(Ease::OutBack).OnUpdate([&] {
        largest = std::max(largest, tn->localScale().x);
    });
    Seconds(0.375);
    EXPECT_GT(largest, 1.0f);
    EXPECT_EQ(tn->localScale(), Vector3(1.0f));
}

TEST_F(TransformTweens, FastRotationTakesTheShortWayAndBeyond360TurnsInFull) {
    // 270 degrees about y the short way is 90 degrees backwards.
    Tweens::LocalRotate(tn, {0, 270, 0}, 1.0f).SetEase(Ease::Linear);
    // Half of the short way, from 0 to -90 degrees, is -45; the long way would be at 135 here.
    Seconds(0.5);
    EXPECT_NEAR(Off(tn->localRotation(), Euler(0, -45, 0)), 0.0f, 0.05f);
    Seconds(0.5);
    EXPECT_NEAR(Off(tn->localRotation(), Euler(0, 270, 0)), 0.0f, 0.05f);

    // Two whole turns: the angles are interpolated as given.
    tn->SetLocalRotation(QuaternionIdentity());
    Tweens::LocalRotate(tn, {0, 720, 0}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    // At 720 degrees per second the checks fall at 90, 270, 450 (the same as 90) and 720 degrees
    // (the same as none). The intermediate readings are needed because the end looks just like the
    // start.
    Seconds(0.125);
    EXPECT_NEAR(Off(tn->localRotation(), Euler(0, 90, 0)), 0.0f, 0.05f);
    Seconds(0.25);
    EXPECT_NEAR(Off(tn->localRotation(), Euler(0, 270, 0)), 0.0f, 0.05f);
    Seconds(0.25);
    EXPECT_NEAR(Off(tn->localRotation(), Euler(0, 90, 0)), 0.0f, 0.05f);
    Seconds(0.375);
    EXPECT_NEAR(Off(tn->localRotation(), QuaternionIdentity()), 0.0f, 0.05f);

    // The same target the fast way does not move at all.
    std::vector<float> angles;
    Tweens::LocalRotate(tn, {0, 720, 0}, 1.0f).OnUpdate([&] {
        angles.push_back(Off(tn->localRotation(), QuaternionIdentity()));
    });
    Seconds(1.0);
    // Stops the test here if OnUpdate never ran, since taking the largest element of an empty
    // vector would be undefined.
    ASSERT_FALSE(angles.empty());
    EXPECT_LT(*std::max_element(angles.begin(), angles.end()), 0.05f);
}

TEST_F(TransformTweens, AxisAddModesTurnAboutOwnOrWorldAxes) {
    const Quaternion facing = Euler(0, 90, 0);
    tn->SetLocalRotation(facing);
    // LocalAxisAdd multiplies the turn on the right of the start rotation, so it goes about the
    // object's own axes; WorldAxisAdd below multiplies it on the left.
    Tweens::LocalRotate(tn, {90, 0, 0}, 1.0f, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
    Seconds(0.5);
    EXPECT_NEAR(Off(tn->localRotation(), facing * Euler(45, 0, 0)), 0.0f, 0.05f);
    Seconds(0.5);
    EXPECT_NEAR(Off(tn->localRotation(), facing * Euler(90, 0, 0)), 0.0f, 0.05f);

    tn->SetLocalRotation(facing);
    Tweens::LocalRotate(tn, {90, 0, 0}, 1.0f, RotateMode::WorldAxisAdd).SetEase(Ease::Linear);
    Seconds(1.0);
    EXPECT_NEAR(Off(tn->localRotation(), Euler(90, 0, 0) * facing), 0.0f, 0.05f);
    // Guards the test itself: if both products were nearly equal, mixing up the two modes would go
    // unnoticed.
    EXPECT_GT(Off(facing * Euler(90, 0, 0), Euler(90, 0, 0) * facing), 45.0f) << "the two modes must differ here";

    // Adding turns more than once round.
    tn->SetLocalRotation(facing);
    Tweens::LocalRotate(tn, {0, 720, 0}, 1.0f, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
    // A quarter of 720 degrees is 180, which a shortest-way turn would never reach, as its total
    // would be zero.
    Seconds(0.25);
    EXPECT_NEAR(Off(tn->localRotation(), facing * Euler(0, 180, 0)), 0.0f, 0.05f);
}

TEST_F(TransformTweens, WorldRotationUnderATurnedParent) {
    Transform* parent = GameObject::Create("parent")->transform();
    parent->SetRotation(Euler(0, 0, 90));
    tn->SetParent(parent, false);
    // The target is a world rotation, so the parent's 90 degrees about z must be cancelled out in
    // the local rotation.
    Tweens::Rotate(tn, {0, 45, 0}, 0.5f);
    Seconds(0.5);
    EXPECT_NEAR(Off(tn->rotation(), Euler(0, 45, 0)), 0.0f, 0.05f);
}

TEST_F(TransformTweens, JumpPeaksAtMidTimeAndLandsExactlyOnTheTarget) {
    tn->SetPosition({0, 0, 0});
    Tweens::Jump(tn, {10, -4, 0}, 10.0f, 1, 1.0f).SetEase(Ease::Linear);
    Seconds(0.25);
    // The arc is added to the straight line: at time t it is 4 * 10 * t * (1 - t), which is 7.5 at
    // 0.25 and the full 10 at 0.5, while the line has dropped by 1 and 2.
    ExpectVec(tn->position(), {2.5f, -1.0f + 7.5f, 0});
    Seconds(0.25);
    ExpectVec(tn->position(), {5, -2.0f + 10.0f, 0});
    Seconds(0.5);
    EXPECT_EQ(tn->position(), Vector3(10, -4, 0));

    // Two arcs: touching the line at mid-time, peaking at each quarter.
    tn->SetLocalPosition({0, 0, 0});
    // Each of the two jumps takes half the time and rises to 2, so 0.25 s is the top of the first
    // and 0.5 s the landing between them.
    Tweens::LocalJump(tn, {0, 0, 8}, 2.0f, 2, 1.0f).SetEase(Ease::Linear);
    Seconds(0.25);
    ExpectVec(tn->localPosition(), {0, 2, 2});
    Seconds(0.25);
    ExpectVec(tn->localPosition(), {0, 0, 4});
    Seconds(0.5);
    EXPECT_EQ(tn->localPosition(), Vector3(0, 0, 8));

    loglark_test::LogCapture capture;
    Tweens::Jump(tn, {1, 1, 1}, 1.0f, 0, 0.5f);
    EXPECT_TRUE(capture.Contains("jumps"));
}

// Offsets from the home position, one per frame, with the largest length seen early and late in
// the shake so that a test can compare them for fading.
struct ShakeSamples {
    std::vector<Vector3> offsets;
    float earlyPeak = 0.0f;
    float latePeak = 0.0f;
};

class Shakes : public TransformTweens {
protected:
    // A 0.8 s shake of strength 0.6 in the x-y plane, sampled every 1/256 s.
    ShakeSamples ShakeAndSample(std::uint64_t seed) {
        // Seeding and resetting the position on each call make a run depend on the seed alone,
        // however often it is repeated.
        Random::InitState(seed);
        const Vector3 home{1, 2, 3};
        tn->SetLocalPosition(home);
        ShakeSamples s;
        Tweens::ShakePosition(tn, 0.8f, {0.6f, 0.6f, 0.0f}, 40, 90.0f).SetEase(Ease::Linear);
        constexpr double dt = 1.0 / 256.0;
        // 0.8 s is 204.8 steps of 1/256 s, so frame 205 is the first one past the end and leaves
        // the shake finished.
        for (int frame = 1; frame <= 205; ++frame) {
            Frame(dt);
            const Vector3 off = tn->localPosition() - home;
            s.offsets.push_back(off);
            // Progress through the shake from 0 to 1, used to pick the samples for the two peaks.
            const double t = frame * dt / 0.8;
            if (t <= 0.25) s.earlyPeak = std::max(s.earlyPeak, glm::length(off));
            if (t >= 0.75 && t <= 0.95) s.latePeak = std::max(s.latePeak, glm::length(off));
        }
        return s;
    }
};

TEST_F(Shakes, StayWithinStrengthFadeOutAndReturnHome) {
    const ShakeSamples s = ShakeAndSample(7);
    for (const Vector3& off : s.offsets) {
        EXPECT_LE(std::fabs(off.x), 0.6f + 1e-5f);
        EXPECT_LE(std::fabs(off.y), 0.6f + 1e-5f);
        EXPECT_EQ(off.z, 0.0f) << "an axis of strength 0 stays still";
    }
    // The bounds above would also hold for an object that never moved, so a real swing is required
    // too.
    EXPECT_GT(s.earlyPeak, 0.3f);
    EXPECT_LT(s.latePeak, s.earlyPeak * 0.5f);
    EXPECT_EQ(tn->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST_F(Shakes, AreReproducibleFromTheSeed) {
    const ShakeSamples a = ShakeAndSample(42);
    const ShakeSamples b = ShakeAndSample(42);
    const ShakeSamples c = ShakeAndSample(43);
    // Compared without tolerance: the same seed must give the same floats bit for bit in each
    // sample.
    EXPECT_EQ(a.offsets, b.offsets);
    EXPECT_NE(a.offsets, c.offsets);
}

TEST_F(Shakes, OfRotationAndScaleReturnToWhereTheyStarted) {
    const Quaternion turned = Euler(10, 20, 30);
    tn->SetLocalRotation(turned);
    tn->SetLocalScale({1, 2, 1});
    float maxTurn = 0.0f;
    float maxStretch = 0.0f;
    Tweens::ShakeRotation(tn, 0.5f, 20.0f).OnUpdate([&] {
        maxTurn = std::max(maxTurn, Off(tn->localRotation(), turned));
    });
    Tweens::ShakeScale(tn, 0.5f, {0.4f, 0.4f, 0.4f}, 10, 90.0f, false).OnUpdate([&] {
        maxStretch = std::max(maxStretch, glm::length(tn->localScale() - Vector3(1, 2, 1)));
    });
    Seconds(0.5);
    // Both minimums show that something shook at all, without which the return checks below would
    // prove nothing.
    EXPECT_GT(maxTurn, 1.0f);
    EXPECT_GT(maxStretch, 0.05f);
    EXPECT_NEAR(Off(tn->localRotation(), turned), 0.0f, 1e-3f);
    ExpectVec(tn->localScale(), {1, 2, 1}, 1e-6f);
}

TEST_F(TransformTweens, ANullOrDestroyedTransformIsRefused) {
    loglark_test::LogCapture capture;
    // A refused tween still returns a handle that can be queried; it is just not active.
    Tween t = Tweens::Move(nullptr, {1, 1, 1}, 1.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(capture.Contains("Move"));
    EXPECT_FALSE(Tweens::ShakePosition(nullptr, 1.0f).IsActive());
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST_F(TransformTweens, FromAndRelativeOnTransforms) {
    tn->SetLocalPosition({1, 1, 1});
    // The target counts as an offset from the start, so (1,1,1) plus (0,5,0) gives (1,6,1).
    Tweens::LocalMove(tn, {0, 5, 0}, 1.0f).SetRelative().SetEase(Ease::Linear);
    Seconds(1.0);
    EXPECT_EQ(tn->localPosition(), Vector3(1, 6, 1));

    // The carrier's bring-in: from a small scale back to the scale it has now.
    tn->SetLocalScale({2, 2, 2});
    Tweens::Scale(tn, 0.3f, 0.3f).From();
    // From writes the start value at once, before any frame, so the object is not seen at full
    // size first.
    EXPECT_EQ(tn->localScale(), Vector3(0.3f));
    Seconds(0.3125);
    EXPECT_EQ(tn->localScale(), Vector3(2.0f));

    tn->SetLocalRotation(QuaternionIdentity());
    Tweens::LocalRotate(tn, {0, 0, 0}, 1.0f).From(Vector3(0, 0, 90)).SetEase(Ease::Linear);
    // The start is given as angles here but applied as a rotation, again before the first frame.
    EXPECT_NEAR(Off(tn->localRotation(), Euler(0, 0, 90)), 0.0f, 0.05f);
    Seconds(0.5);
    EXPECT_NEAR(Off(tn->localRotation(), Euler(0, 0, 45)), 0.0f, 0.05f);
}

}  // namespace
