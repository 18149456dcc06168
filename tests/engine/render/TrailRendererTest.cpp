/*
 * Checks how a moving object's trail stores points, ages them out and reports its width, colour
 * and bounds. The fixture gives each test one trail on an object at the origin; a test moves the
 * object and then steps a frame, and the step is what ages old points and drops new ones. Points
 * run from oldest to newest, and expected counts come from their ages in frames of 1/60 s. Most
 * trail times are set half a frame off so that no point expires exactly on a frame.
 */
#include "engine/render/TrailRenderer.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

class TrailRendererTest : public loglark_test::RenderTest {
protected:
    // The base goes first because it resets the render system, which has to happen before the
    // trail exists.
    void SetUp() override {
        RenderTest::SetUp();
        trail = GameObject::Create("Runner")->AddComponent<TrailRenderer>();
        trail->SetTime(0.5f);
        trail->SetMinVertexDistance(0.5f);
    }
    void MoveTo(float x) { trail->transform()->SetPosition({x, 0, 0}); }
    TrailRenderer* trail = nullptr;
};

TEST_F(TrailRendererTest, DropsAPointEachMinVertexDistanceAndFollowsWithItsHead) {
    StepFrame();
    EXPECT_EQ(trail->positionCount(), 1);
    MoveTo(0.3f);
    StepFrame();
    EXPECT_EQ(trail->positionCount(), 1) << "not far enough for a new point";
    EXPECT_TRUE(trail->hasHead());
    EXPECT_EQ(trail->headPosition(), Vector3(0.3f, 0, 0));
    // Distance is measured from the last stored point at 0, not from the head at 0.3: 0.6 passes
    // the 0.5 minimum, while the 0.3 moved since the last frame would not.
    MoveTo(0.6f);
    StepFrame();
    EXPECT_EQ(trail->positionCount(), 2);
    EXPECT_EQ(trail->GetPosition(0), Vector3(0, 0, 0)) << "oldest first";
    EXPECT_EQ(trail->GetPosition(1), Vector3(0.6f, 0, 0));
    // Dropped on the first frame and aged by the two that followed.
    EXPECT_NEAR(trail->GetPoint(0).age, 2.0f / 60.0f, 1e-5f);
    EXPECT_NEAR(trail->GetPoint(1).age, 0.0f, 1e-6f);
}

TEST_F(TrailRendererTest, PointsAgeAwayAfterTheTrailTime) {
    // Half way between two frame ages, so that no point sits on the edge.
    trail->SetTime(30.5f / 60.0f);
    for (int i = 0; i < 60; ++i) {
        MoveTo(static_cast<float>(i));  // a point every frame
        StepFrame();
    }
    // The points no older than 30 frames: the newest 31.
    EXPECT_EQ(trail->positionCount(), 31);
    for (int i = 0; i < trail->positionCount(); ++i) EXPECT_LT(trail->GetPoint(i).age, trail->time());
    EXPECT_EQ(trail->GetPosition(0), Vector3(29, 0, 0));
    EXPECT_EQ(trail->GetPosition(trail->positionCount() - 1), Vector3(59, 0, 0));

    // Standing still drops nothing new, and the old points run out.
    StepFrames(30);
    // The point at 59 was dropped 30 frames ago and is still inside the 30.5 frame limit, while
    // the one at 58 has passed it.
    ASSERT_EQ(trail->positionCount(), 1);
    EXPECT_NEAR(trail->GetPoint(0).age, 0.5f, 1e-4f);
    // At 31 frames the last point expires as well, and a fresh one takes its place where the
    // object stands.
    StepFrame();
    ASSERT_EQ(trail->positionCount(), 1) << "the point under a still object is renewed";
    EXPECT_NEAR(trail->GetPoint(0).age, 0.0f, 1e-6f);
    EXPECT_FALSE(trail->bounds().Contains({50, 0, 0}));
    EXPECT_TRUE(trail->bounds().Contains({59, 0, 0}));
}

TEST_F(TrailRendererTest, ShrinkingTheTimeCutsTheTailAndEmittingOffStopsNewPoints) {
    for (int i = 0; i < 20; ++i) {
        MoveTo(static_cast<float>(i));
        StepFrame();
    }
    ASSERT_EQ(trail->positionCount(), 20);
    // The object stands still for the next frame, so the newest point is then 1 frame old. Ages 1
    // to 6 stay, which are the points at 14 to 19.
    trail->SetTime(6.5f / 60.0f);  // what a fading tween does
    StepFrame();
    EXPECT_EQ(trail->positionCount(), 6) << "the points no older than 6 frames";
    trail->SetEmitting(false);
    EXPECT_FALSE(trail->hasHead());
    // Four frames after the point at 19 was dropped some of the tail is still there, so the newest
    // position can be read; ten frames later it has run out.
    MoveTo(100);
    StepFrames(3);
    EXPECT_LE(trail->GetPosition(trail->positionCount() - 1).x, 19.0f) << "no point where it moved to";
    StepFrames(10);
    EXPECT_EQ(trail->positionCount(), 0);
    EXPECT_FALSE(trail->hasContent());

    trail->SetTime(0.0f);
    trail->SetEmitting(true);
    StepFrame();
    EXPECT_EQ(trail->positionCount(), 0) << "a zero time keeps nothing";
}

TEST_F(TrailRendererTest, WidthAndColourRunFromHeadToTail) {
    trail->SetStartWidth(1.0f);
    trail->SetEndWidth(0.0f);
    trail->SetStartColor(Color(1, 1, 1, 1));
    trail->SetEndColor(Color(1, 1, 1, 0));
    // The argument is an age in seconds, measured against the trail time of 0.5: 0.25 is half way
    // and gives half the width and half the alpha.
    EXPECT_FLOAT_EQ(trail->WidthAt(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(trail->WidthAt(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(trail->WidthAt(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(trail->ColorAt(0.25f).a, 0.5f);
}

TEST_F(TrailRendererTest, TheRingKeepsTheNewestPointsAndClearForgetsThem) {
    // Long enough that no point ages out, leaving the point limit as the one thing that removes
    // them.
    trail->SetTime(100.0f);
    trail->SetMaxPoints(8);
    for (int i = 0; i < 20; ++i) {
        MoveTo(static_cast<float>(i));
        StepFrame();
    }
    EXPECT_EQ(trail->positionCount(), 8);
    EXPECT_EQ(trail->GetPosition(0), Vector3(12, 0, 0));
    EXPECT_EQ(trail->GetPosition(7), Vector3(19, 0, 0));
    // Shrinking keeps the newest end: of 12 to 19, the points 16 to 19 remain.
    trail->SetMaxPoints(4);
    EXPECT_EQ(trail->positionCount(), 4);
    EXPECT_EQ(trail->GetPosition(0), Vector3(16, 0, 0));
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);

    // Hiding the object forgets the path: shown again elsewhere, no ribbon spans the jump.
    StepFrame();
    // The frame before left a point at 19. If hiding kept it, the count after the jump to 500
    // would be 2.
    trail->gameObject()->SetActive(false);
    MoveTo(500);
    trail->gameObject()->SetActive(true);
    StepFrame();
    EXPECT_EQ(trail->positionCount(), 1);
    EXPECT_EQ(trail->GetPosition(0), Vector3(500, 0, 0));
}

}  // namespace
