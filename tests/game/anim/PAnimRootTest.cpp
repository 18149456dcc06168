/*
 * Checks the component that keeps animation steps under named child objects and plays, stops and
 * measures them by name. The tests hang steps on the objects that AddAnimation returns, play them
 * by name, and read the position of one shared body after a known stretch of virtual time. The
 * root reads its children once, by the first frame at the latest, so animations are put in place
 * before that. The last test covers the builders that put together whole window animations.
 */
#include <gtest/gtest.h>

#include "game/anim/PAnimActive.h"
#include "game/anim/PAnimBuilder.h"
#include "game/anim/PAnimLocalMove.h"
#include "game/anim/PAnimRoot.h"
#include "game/anim/PAnimStop.h"
#include "game/anim/PAnim_CallFunc.h"
#include "tests/game/anim/AnimTestFixture.h"

using namespace loglark;

namespace {

// Holds a root with no animations yet. SetUp runs no frame, so a test can still add animations
// before Start reads the children.
class PAnimRootTest : public loglark_test::AnimTest {
protected:
    void SetUp() override {
        // The base SetUp initialises the application, so it comes before any object is made here.
        AnimTest::SetUp();
        rootObject = GameObject::Create("window");
        root = rootObject->AddComponent<PAnimRoot>();
        body = GameObject::Create("body");
    }
    // Adds a linear move of body to x = endX, where d is the delay and e the duration. Body starts
    // at x 0, so with the default endX a move that is a quarter through reads 2.5. The step is
    // returned so that a test can retarget or chain it.
    PAnimLocalMove* Move(GameObject* animation, float d, float e, float endX = 10.0f) {
        auto* step = animation->AddComponent<PAnimLocalMove>();
        step->target = body->transform();
        step->delay = d;
        step->easeTime = e;
        step->endPos = {endX, 0.0f, 0.0f};
        step->ease = Ease::Linear;
        return step;
    }
    GameObject* rootObject = nullptr;
    PAnimRoot* root = nullptr;
    GameObject* body = nullptr;
};

// The steps end at delay plus duration, 0.3, 0.8 and 0.5, so the middle one decides the length. No
// frame runs here, so the answers must not depend on Start.
TEST_F(PAnimRootTest, LengthIsTheLatestEndAmongTheSteps) {
    GameObject* three = root->AddAnimation("Three");
    Move(three, 0.0f, 0.3f);
    Move(Child(three, "deeper"), 0.3f, 0.5f);  // 0.8, one level down
    Move(three, 0.0f, 0.5f);
    root->AddAnimation("Empty");
    EXPECT_FLOAT_EQ(root->GetLength("Three"), 0.8f);
    EXPECT_FLOAT_EQ(root->GetLength("Empty"), 0.0f);
    EXPECT_TRUE(root->Has("Empty"));
    EXPECT_EQ(root->GetSteps("Three").size(), 3u);
}

// A step chained to a parent starts after the parent has ended, and the animation's length
// covers it to its end.
TEST_F(PAnimRootTest, DelayParentChainsStartAfterTheParentAndCountInTheLength) {
    GameObject* anim = root->AddAnimation("Chain");
    PAnimLocalMove* parent = Move(anim, 0.1f, 0.5f, 1.0f);
    // The parent moves another object, so the x of body shows the child's motion alone.
    parent->target = GameObject::Create("other")->transform();
    PAnimLocalMove* child = Move(anim, 0.2f, 0.5f);
    child->delayParent = parent;
    // The parent ends at 0.1 + 0.5 = 0.6. The child's own 0.2 comes on top, giving 0.8, and its
    // half second of movement ends at 1.3.
    EXPECT_FLOAT_EQ(child->GetDelay(), 0.8f);
    EXPECT_FLOAT_EQ(child->totalTime(), 1.3f);
    EXPECT_FLOAT_EQ(parent->totalTime(), 0.6f);
    EXPECT_FLOAT_EQ(root->GetLength("Chain"), 1.3f);

    // Three levels: each parent's delay and duration adds up.
    PAnimLocalMove* grandChild = Move(anim, 0.05f, 0.25f);
    // 1.3 + 0.05 = 1.35, which is later than the last reading below at about 1.33 s, so this step
    // cannot disturb the positions that are checked.
    grandChild->delayParent = child;
    EXPECT_FLOAT_EQ(grandChild->GetDelay(), 1.35f);

    root->Play("Chain");
    Seconds(0.8);
    EXPECT_FLOAT_EQ(body->transform()->localPosition().x, 0.0f);  // still waiting
    // At 1.05 s the child is halfway between 0.8 and 1.3, so x is near 5. The wide bounds leave
    // room for the exact frame on which it starts.
    Seconds(0.25);
    const float midway = body->transform()->localPosition().x;
    EXPECT_GT(midway, 2.0f);
    EXPECT_LT(midway, 8.0f);
    Seconds(0.25 + 2 * kStep);
    EXPECT_NEAR(body->transform()->localPosition().x, 10.0f, 1e-4f);
}

TEST_F(PAnimRootTest, DelayParentLoopIsCutWithAnError) {
    GameObject* anim = root->AddAnimation("Loop");
    PAnimLocalMove* a = Move(anim, 0.1f, 0.2f);
    PAnimLocalMove* b = Move(anim, 0.3f, 0.4f);
    a->delayParent = b;
    b->delayParent = a;
    loglark_test::LogCapture log;
    // Each of the two waits for the other, so adding up delays along the chain would never finish
    // without a cut. The length that results is left open; it just has to be finite.
    const float length = root->GetLength("Loop");
    EXPECT_TRUE(std::isfinite(length));
    EXPECT_TRUE(log.Contains("delayParent chain loops"));
    PAnimLocalMove* self = Move(anim, 0.1f, 0.2f);
    self->delayParent = self;
    // A step that is its own parent falls back to its own delay.
    EXPECT_FLOAT_EQ(self->GetDelay(), 0.1f);
}

TEST_F(PAnimRootTest, UnknownNameDoesNothing) {
    // A real animation that would move body is present, so an unchanged x at the end shows that
    // nothing was played in place of the unknown name.
    Move(root->AddAnimation("BringIn"), 0.0f, 0.5f);
    loglark_test::LogCapture log;
    EXPECT_FALSE(root->Has("DissMiss"));
    EXPECT_FLOAT_EQ(root->GetLength("DissMiss"), 0.0f);
    root->Stop("DissMiss");
    root->Play("DissMiss");
    EXPECT_TRUE(log.Contains("no animation 'DissMiss'"));
    EXPECT_EQ(root->GetAnimationObject("DissMiss"), nullptr);
    EXPECT_TRUE(root->GetSteps("DissMiss").empty());
    Seconds(1.0);
    EXPECT_FLOAT_EQ(body->transform()->localPosition().x, 0.0f);
}

TEST_F(PAnimRootTest, PlayActivatesTheAnimationAndReachesInactiveDescendants) {
    GameObject* anim = root->AddAnimation("BringIn");
    GameObject* hidden = Child(anim, "hidden");
    PAnimLocalMove* step = Move(hidden, 0.0f, 0.5f);
    hidden->SetActive(false);
    anim->SetActive(false);
    EXPECT_TRUE(root->Has("BringIn"));
    // The query above has already linked the step to its root, although the animation and the
    // object holding the step are both inactive.
    EXPECT_EQ(step->animRoot.get(), root);
    root->Play("BringIn");
    EXPECT_TRUE(anim->activeSelf());
    Seconds(0.5);
    EXPECT_NEAR(body->transform()->localPosition().x, 10.0f, 1e-4f);
}

TEST_F(PAnimRootTest, InitialisesOnStartOnceAndIgnoresLaterSteps) {
    GameObject* anim = root->AddAnimation("A");
    Move(anim, 0.0f, 0.5f);
    Frames(1);  // Start reads the children
    EXPECT_TRUE(root->initlized());
    // Had this step been read, the length below would be 2.0 instead of 0.5.
    Move(anim, 0.0f, 2.0f);
    loglark_test::LogCapture log;
    root->AddAnimation("Late");
    EXPECT_TRUE(log.Contains("added after the root was read"));
    EXPECT_FALSE(root->Has("Late"));
    EXPECT_EQ(root->GetSteps("A").size(), 1u);
    EXPECT_FLOAT_EQ(root->GetLength("A"), 0.5f);
}

TEST_F(PAnimRootTest, DuplicateNamesKeepTheFirstAnimation) {
    GameObject* first = root->AddAnimation("BringIn");
    Move(first, 0.0f, 0.5f);
    // Made directly under the root object, because AddAnimation would return the first one instead
    // of creating a duplicate.
    GameObject* second = Child(rootObject, "BringIn");
    Move(second, 0.0f, 2.0f);
    EXPECT_EQ(root->AddAnimation("BringIn"), first);  // the builder hands back the one there
    loglark_test::LogCapture log;
    // The read is forced here, with the capture open, because the duplicate is reported while the
    // children are read.
    root->Initlize();
    EXPECT_TRUE(log.Contains("second animation named 'BringIn'"));
    EXPECT_EQ(root->GetAnimationObject("BringIn"), first);
    EXPECT_FLOAT_EQ(root->GetLength("BringIn"), 0.5f);
}

TEST_F(PAnimRootTest, StopHaltsEveryStepWhereItStandsAndPlayRestarts) {
    GameObject* anim = root->AddAnimation("Go");
    Move(anim, 0.0f, 1.0f);
    bool called = false;
    // Due at 0.8 s, after the stop at 0.5 s, so it shows whether Stop also drops a step that is
    // still waiting out its delay.
    PAnimBuilder::Call(
        anim, [&] { called = true; }, 0.8f);
    root->Play("Go");
    Seconds(0.5);
    root->Stop("Go");
    const float stopped = body->transform()->localPosition().x;
    EXPECT_NEAR(stopped, 5.0f, 1e-3f);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(body->transform()->localPosition().x, stopped);
    EXPECT_FALSE(called);
    // Playing again goes on from where it stood.
    root->Play("Go");
    // The move starts anew from 5 and takes its full second again, so half a second later it is at
    // 5 + 5 * 0.5 = 7.5. A move that merely resumed would already be at 10.
    Seconds(0.5);
    EXPECT_NEAR(body->transform()->localPosition().x, stopped + (10.0f - stopped) * 0.5f, 1e-3f);
    Seconds(0.5);
    EXPECT_TRUE(called);
}

TEST_F(PAnimRootTest, StopStepStopsTheAnimationNamedLikeItsObject) {
    GameObject* bringIn = root->AddAnimation("BringIn");
    Move(bringIn, 0.0f, 1.0f);
    GameObject* dissMiss = root->AddAnimation("DissMiss");
    // The name of the object that holds the stop step picks the animation to stop.
    auto* stop = Child(dissMiss, "BringIn")->AddComponent<PAnimStop>();
    stop->delay = 5.0f;  // not used
    root->Play("BringIn");
    Seconds(0.25);
    root->Play("DissMiss");
    // Read straight after Play, with no frame between, so the move must already have halted, at
    // about 2.5.
    const float x = body->transform()->localPosition().x;
    Seconds(0.5);
    EXPECT_FLOAT_EQ(body->transform()->localPosition().x, x);
}

TEST_F(PAnimRootTest, DeactivatingAnAnimationStopsItsSteps) {
    GameObject* anim = root->AddAnimation("Go");
    PAnimLocalMove* step = Move(anim, 0.2f, 1.0f);
    root->Play("Go");
    // The delay itself counts as an active tween, before anything has moved.
    EXPECT_TRUE(step->GetTween().IsActive());  // the pending start
    anim->SetActive(false);
    EXPECT_FALSE(step->GetTween().IsActive());
    Seconds(1.5);
    EXPECT_FLOAT_EQ(body->transform()->localPosition().x, 0.0f);
    // Play switches the animation back on, so this half tests disabling the step component alone.
    // In both halves 1.5 s is past the 1.2 s at which the move would have ended.
    root->Play("Go");
    step->SetEnabled(false);
    Seconds(1.5);
    EXPECT_FLOAT_EQ(body->transform()->localPosition().x, 0.0f);
}

TEST_F(PAnimRootTest, WindowBuildersGiveThePoseTheBringInAndTheDismissal) {
    GameObject* window = GameObject::CreateWith<RectTransform>("dialog");
    auto* group = window->AddComponent<CanvasGroup>();
    GameObject* panel = GameObject::CreateWith<RectTransform>("panel");
    panel->transform()->SetParent(window->transform(), false);
    auto* anims = window->AddComponent<PAnimRoot>();
    PAnimBuilder::WindowPopIn(anims, panel->transform(), group);
    // AddAnimation hands back the object the builder made, which must have a RectTransform like
    // the window above it.
    EXPECT_NE(dynamic_cast<RectTransform*>(anims->AddAnimation("BringIn")->transform()), nullptr);
    ASSERT_TRUE(anims->Has("Initlize") && anims->Has("BringIn") && anims->Has("DissMiss"));

    Time::SetTimeScale(0.0f);  // windows animate in a paused game
    // The pose is applied within Play, so the checks follow without a frame.
    anims->Play("Initlize");
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    anims->Play("BringIn");
    Frames(3);
    EXPECT_GT(panel->transform()->localScale().x, 0.0f);
    // Three frames have already run, so waiting the full length ends just past the last tween.
    Seconds(anims->GetLength("BringIn"));
    EXPECT_NEAR(panel->transform()->localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(group->alpha(), 1.0f, 1e-4f);
    anims->Play("DissMiss");
    Seconds(anims->GetLength("DissMiss"));
    EXPECT_NEAR(panel->transform()->localScale().x, 0.0f, 1e-4f);
    EXPECT_NEAR(group->alpha(), 0.0f, 1e-4f);

    GameObject* sliding = GameObject::CreateWith<RectTransform>("slider");
    sliding->transform()->SetLocalPosition({0.0f, 40.0f, 0.0f});
    auto* slideRoot = GameObject::CreateWith<RectTransform>("slideWindow")->AddComponent<PAnimRoot>();
    // The offset is added to the resting place: 40 - 600 = -560, and the bring-in returns to 40. A
    // null group leaves out the fade, and the time scale is still 0.
    PAnimBuilder::WindowSlideIn(slideRoot, sliding->transform(), nullptr, {0.0f, -600.0f, 0.0f});
    slideRoot->Play("Initlize");
    EXPECT_FLOAT_EQ(sliding->transform()->localPosition().y, -560.0f);
    slideRoot->Play("BringIn");
    Seconds(slideRoot->GetLength("BringIn"));
    EXPECT_NEAR(sliding->transform()->localPosition().y, 40.0f, 1e-3f);
}

}  // namespace
