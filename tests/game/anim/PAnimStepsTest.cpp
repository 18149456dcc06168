/*
 * Plays animation steps on a virtual clock and reads what they did to their targets. A test adds a
 * step to one object, aims its fields at another, calls Play, moves time on with Seconds or
 * Frames, then reads the position, scale, alpha or tween state. Fields have to be set before Play,
 * and time stands still between the calls that advance it, so a value read straight after Play is
 * what Play itself applied. Where a test sets the time scale to 0, Seconds still counts real time,
 * which tells steps on real time from those on game time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "game/anim/PAnimActive.h"
#include "game/anim/PAnimActives.h"
#include "game/anim/PAnimBuilder.h"
#include "game/anim/PAnimCollider.h"
#include "game/anim/PAnimLocalMove.h"
#include "game/anim/PAnimLocalMove2.h"
#include "game/anim/PAnimLocalMove3.h"
#include "game/anim/PAnimLocalRotation.h"
#include "game/anim/PAnimLocalScale.h"
#include "game/anim/PAnimLocalScale2.h"
#include "game/anim/PAnimLocalScale3.h"
#include "game/anim/PAnimLocalScaleShake.h"
#include "game/anim/PAnimUiAlpha.h"
#include "game/anim/PAnimUiAlpha3.h"
#include "game/anim/PAnimUiBlink.h"
#include "game/anim/PAnimUiColor.h"
#include "game/anim/PAnim_CallFunc.h"
#include "game/anim/PAnim_CommonTarget.h"
#include "game/anim/PAnim_LocalMove_Looping.h"
#include "game/anim/PAnim_LocalRotation3.h"
#include "game/anim/PAnim_Shake.h"
#include "game/anim/PAnim_Ui_DissMiss.h"
#include "game/anim/PanimLocalRotation3.h"
#include "game/ui/frame/PUiBase.h"
#include "tests/game/anim/AnimTestFixture.h"

using namespace loglark;

namespace {

// The steps sit on holder and act on body, so a test can destroy either side and leave the other
// alive. The pointers own nothing; the objects belong to the engine.
class PAnimStepsTest : public loglark_test::AnimTest {
protected:
    // The base SetUp comes first because it starts the application on the headless backend, and
    // the objects are made in that running engine.
    void SetUp() override {
        AnimTest::SetUp();
        holder = GameObject::Create("steps");
        body = GameObject::Create("body");
        tn = body->transform();
        group = body->AddComponent<CanvasGroup>();
    }
    // Sets only the two timings. The caller still has to set the target, and any start or end
    // values, before Play.
    template <class T>
    T* Add(float easeTime, float delay = 0.0f) {
        T* step = holder->AddComponent<T>();
        step->easeTime = easeTime;
        step->delay = delay;
        return step;
    }
    GameObject* holder = nullptr;
    GameObject* body = nullptr;
    Transform* tn = nullptr;
    CanvasGroup* group = nullptr;
};

// Degrees about z. A turn backwards past zero reads from the top of the circle: 15 degrees back is
// 345, not -15.
float ZAngle(const Transform* t) { return t->localEulerAngles().z; }

// Each step with a linear curve over one second, read halfway and at the end.
TEST_F(PAnimStepsTest, TransformStepsReachTheirValuesOnTime) {
    struct Case {
        std::string name;
        std::function<PAnim*()> make;
        std::function<float()> read;
        float atStart, halfway, atEnd;
    };
    // These values feed the two cases that start from where the target is: the move runs from 2 to
    // 10 and passes 6, the scale runs from 2 to 4 and passes 3.
    tn->SetLocalPosition({2.0f, 0.0f, 0.0f});
    tn->SetLocalScale({2.0f, 2.0f, 2.0f});
    // The order matters. The cases share one transform, and only its rotation is reset between
    // them. LocalMove2 leaves x at 4 and LocalScale3 leaves the scale at 1, so the cases that
    // start from the current value must run before them.
    const std::vector<Case> cases = {
        {"LocalMove from where it is",
         [&] {
             auto* s = Add<PAnimLocalMove>(1.0f);
             s->target = tn, s->endPos = {10, 0, 0}, s->ease = Ease::Linear;
             return s;
         },
         [&] { return tn->localPosition().x; }, 2.0f, 6.0f, 10.0f},
        {"LocalMove2 from its start",
         [&] {
             auto* s = Add<PAnimLocalMove2>(1.0f);
             s->target = tn, s->startPos = {-4, 0, 0}, s->endPos = {4, 0, 0}, s->ease = Ease::Linear;
             return s;
         },
         [&] { return tn->localPosition().x; }, -4.0f, 0.0f, 4.0f},
        {"LocalScale from where it is",
         [&] {
             auto* s = Add<PAnimLocalScale>(1.0f);
             s->target = tn, s->endSize = {4, 4, 4};
             return s;
         },
         [&] { return tn->localScale().y; }, 2.0f, 3.0f, 4.0f},
        {"LocalScale3 from its start",
         [&] {
             auto* s = Add<PAnimLocalScale3>(1.0f);
             // Start and end sizes are left at their defaults, which the expected values pin to 0
             // and 1.
             s->target = tn, s->ease = Ease::Linear;
             return s;
         },
         [&] { return tn->localScale().y; }, 0.0f, 0.5f, 1.0f},
        {"LocalRotation by nlerp",
         [&] {
             auto* s = Add<PAnimLocalRotation>(1.0f);
             // Nlerp does not turn at an even speed, but by symmetry its midpoint is exact:
             // halfway from 0 to 90 is 45.
             s->target = tn, s->endRotation = {0, 0, 90}, s->ease = Ease::Linear;
             return s;
         },
         [&] { return ZAngle(tn); }, 0.0f, 45.0f, 90.0f},
        {"PanimLocalRotation3 from its start",
         [&] {
             auto* s = Add<PanimLocalRotation3>(1.0f);
             s->target = tn, s->startRotation = {0, 0, 20}, s->endRotation = {0, 0, 80}, s->ease = Ease::Linear;
             return s;
         },
         [&] { return ZAngle(tn); }, 20.0f, 50.0f, 80.0f},
        {"PAnim_LocalRotation3 a whole turn about z",
         [&] {
             auto* s = Add<PAnim_LocalRotation3>(1.0f);
             // Here the end is a single z angle in degrees, not a vector. That lets it ask for a
             // full 360, which passes 180 halfway and reads as 0 at the end.
             s->target = tn, s->endRotation = 360.0f, s->ease = Ease::Linear;
             return s;
         },
         [&] { return ZAngle(tn); }, 0.0f, 180.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the 90 degrees left by one rotation case would become the start of the
        // next.
        tn->SetLocalRotation(QuaternionIdentity());
        PAnim* step = c.make();
        step->Play();
        // No frame has run yet, so Play itself must have put the start value in place.
        EXPECT_NEAR(c.read(), c.atStart, 1e-3f);
        Seconds(0.5);
        EXPECT_NEAR(c.read(), c.halfway, 1e-2f);
        Seconds(0.5);
        // Both sides are folded into one turn, so a full turn may end as 360 or as 0. Values
        // inside a turn come through unchanged: 10 + 360 = 370, which folds back to 10.
        EXPECT_NEAR(std::fmod(c.read() + 360.0f, 360.0f), std::fmod(c.atEnd + 360.0f, 360.0f), 1e-2f);
        // The tween has to end before the next case drives the same transform, and the step is
        // removed so that holder does not collect them.
        step->Stop();
        DestroyImmediate(step);
    }
}

// 330 is taken as -30, so halfway to 0 is -15, which reads as 345. Taken unsigned, the midpoint
// would be 165.
TEST_F(PAnimStepsTest, LocalRotation3ReadsItsStartAngleSigned) {
    tn->SetLocalEulerAngles({0, 0, 330});
    auto* s = Add<PAnim_LocalRotation3>(1.0f);
    s->target = tn, s->endRotation = 0.0f, s->ease = Ease::Linear;
    s->Play();
    Seconds(0.5);
    EXPECT_NEAR(ZAngle(tn), 345.0f, 1e-2f);  // back 30 degrees, not forward 330
}

// The start values differ from the end values, so a step that stopped at its start would show. All
// reads come before any frame runs, so Play alone must do the work.
TEST_F(PAnimStepsTest, ZeroDurationAppliesTheEndAtOnceWithoutATween) {
    tn->SetLocalScale({3, 3, 3});
    auto* move = Add<PAnimLocalMove3>(0.0f);
    move->target = tn, move->startPos = {1, 1, 1}, move->endPos = {5, 0, 0};
    auto* scale = Add<PAnimLocalScale3>(0.0f);
    scale->target = tn, scale->endSize = {2, 2, 2};
    auto* rot = Add<PAnimLocalRotation>(0.0f);
    rot->target = tn, rot->endRotation = {0, 0, 30};
    auto* alpha = Add<PAnimUiAlpha3>(0.0f);
    alpha->target = group, alpha->startAlpha = 0.3f, alpha->endAlpha = 0.6f;
    auto* blink = Add<PAnimUiBlink>(0.0f);
    // The blink gets a group of its own, since the alpha step above writes to the shared one and
    // the two results would overwrite each other.
    auto* blinkGroup = GameObject::Create("blink")->AddComponent<CanvasGroup>();
    blink->target = blinkGroup, blink->startAlpha = 0.1f, blink->endAlpha = 0.9f;
    const std::vector<PAnim*> steps{move, scale, rot, alpha, blink};
    for (PAnim* s : steps) s->Play();
    EXPECT_EQ(tn->localPosition(), Vector3(5, 0, 0));
    EXPECT_EQ(tn->localScale(), Vector3(2, 2, 2));
    EXPECT_NEAR(ZAngle(tn), 30.0f, 1e-3f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.6f);
    EXPECT_FLOAT_EQ(blinkGroup->alpha(), 0.9f);
    // GetTween can be asked even when no tween was made; it then reports an inactive one.
    for (PAnim* s : steps) EXPECT_FALSE(s->GetTween().IsActive());
    Seconds(0.5);
    EXPECT_FLOAT_EQ(blinkGroup->alpha(), 0.9f);  // no blinking
}

// After 0.6 s of real time the move (0.2 + 0.3) and the fade (0.1 + 0.3) are over. The shake needs
// 0.1 + 0.5 = 0.6 s of game time and has had none.
TEST_F(PAnimStepsTest, StepsRunOnRealTimeButTheShakeWaitsForTheGame) {
    Time::SetTimeScale(0.0f);
    auto* move = Add<PAnimLocalMove>(0.3f, 0.2f);
    move->target = tn, move->endPos = {7, 0, 0};
    auto* fade = Add<PAnimUiAlpha>(0.3f, 0.1f);
    fade->target = group, fade->endAlpha = 0.0f;
    GameObject* shaken = GameObject::Create("shaken");
    shaken->transform()->SetLocalPosition({1, 2, 3});
    auto* shake = Add<PAnim_Shake>(0.5f, 0.1f);
    shake->target = shaken->transform();
    move->Play();
    fade->Play();
    shake->Play();
    Seconds(0.6);
    EXPECT_NEAR(tn->localPosition().x, 7.0f, 1e-4f);
    EXPECT_NEAR(group->alpha(), 0.0f, 1e-4f);
    EXPECT_EQ(shaken->transform()->localPosition(), Vector3(1, 2, 3));  // frozen
    EXPECT_TRUE(shake->GetTween().IsActive());

    Time::SetTimeScale(1.0f);
    // Game time now runs: 0.2 s is 0.1 s into the shake, and the 0.4 s after it completes the 0.6
    // s the shake needs.
    Seconds(0.2);
    EXPECT_NE(shaken->transform()->localPosition(), Vector3(1, 2, 3));
    Seconds(0.4);
    EXPECT_EQ(shaken->transform()->localPosition(), Vector3(1, 2, 3));  // back at rest
}

// Stop leaves the transform wherever the shake had pushed it. The second Play must go back to the
// recorded place instead of recording the pushed one, or the resting place would drift with every
// interrupted shake.
TEST_F(PAnimStepsTest, ShakeStartsFromTheRecordedRestingPlace) {
    tn->SetLocalPosition({1, 0, 0});
    auto* shake = Add<PAnim_Shake>(0.3f);
    shake->target = tn;
    shake->Play();  // records where it rests
    Seconds(0.1);
    shake->Stop();
    EXPECT_NE(tn->localPosition(), Vector3(1, 0, 0));
    shake->Play();  // back to rest before shaking again
    EXPECT_EQ(tn->localPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(shake->original(), Vector3(1, 0, 0));
    Seconds(0.4);
    EXPECT_EQ(tn->localPosition(), Vector3(1, 0, 0));
}

// The size comes from the originalSize field, not from the body's scale, and Play applies it at
// once. The reads fall at 0.2 s, in the middle of the 0.4 s shake, and at 0.5 s, after it.
TEST_F(PAnimStepsTest, ScaleShakeEndsAtItsOriginalSize) {
    auto* shake = Add<PAnimLocalScaleShake>(0.4f);
    shake->target = tn, shake->originalSize = {2, 2, 2};
    shake->Play();
    EXPECT_EQ(tn->localScale(), Vector3(2, 2, 2));
    Seconds(0.2);
    EXPECT_NE(tn->localScale(), Vector3(2, 2, 2));
    Seconds(0.3);
    EXPECT_EQ(tn->localScale(), Vector3(2, 2, 2));
}

TEST_F(PAnimStepsTest, PlayingAgainRestartsOrAddsAStartByKind) {
    // A move played twice within its delay starts once, from the second play.
    auto* move = Add<PAnimLocalMove2>(0.0f, 0.3f);
    move->target = tn, move->startPos = {0, 0, 0}, move->endPos = {1, 0, 0};
    int starts = 0;
    // The first play is due at 0.3 s, the second, made at 0.2 s, at 0.5 s. No start by 0.4 s shows
    // that the first was cancelled, and one by 0.6 s that the second was kept.
    auto* call = Add<PAnim_CallFunc>(0.0f, 0.3f);
    call->call.push_back([&] { ++starts; });
    call->Play();
    Seconds(0.2);
    call->Play();
    Seconds(0.2);
    EXPECT_EQ(starts, 0);
    Seconds(0.2);
    EXPECT_EQ(starts, 1);

    // A fade that does not cancel a pending start acts twice.
    group->SetAlpha(1.0f);
    // The starts are due at 0.3 s and 0.5 s. At 0.45 s the first fade has run for 0.15 s and
    // lifted the alpha above 0.1; at 0.55 s the second has begun again from 0. It ends at 1.5 s,
    // before the last read at 1.65 s.
    auto* fade = Add<PAnimUiAlpha3>(1.0f, 0.3f);
    fade->target = group, fade->startAlpha = 0.0f, fade->endAlpha = 1.0f;
    fade->Play();
    Seconds(0.2);
    fade->Play();
    Seconds(0.25);
    const float afterFirst = group->alpha();
    EXPECT_GT(afterFirst, 0.1f);
    Seconds(0.1);
    EXPECT_LT(group->alpha(), 0.1f);  // the second start put it back to 0
    Seconds(1.1);
    EXPECT_NEAR(group->alpha(), 1.0f, 1e-4f);

    // Stop ends every pending start, not just the last.
    group->SetAlpha(1.0f);
    // Starts are now pending for 0.3 s and 0.4 s, and the wait below passes both. Either one would
    // drop the alpha from 1 to 0, so an alpha still at 1 means that neither ran.
    fade->Play();
    Seconds(0.1);
    fade->Play();
    fade->Stop();
    Seconds(0.5);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

TEST_F(PAnimStepsTest, SwitchStepsActOnTheirTargets) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    auto* active = Add<PAnimActive>(0.0f, 0.1f);
    // The step's other fields keep their defaults, which switch the target off once the 0.1 s
    // delay is over.
    active->target = a;
    auto* actives = Add<PAnimActives>(0.0f);
    // The empty entry must be passed over without an error, and b must still be switched.
    actives->target = {b, nullptr};
    actives->isActive = false;
    auto* collider = b->AddComponent<BoxCollider2D>();
    auto* colliderStep = Add<PAnimCollider>(0.0f);
    colliderStep->target = collider, colliderStep->isEnable = false;
    active->Play();
    actives->Play();
    colliderStep->Play();
    EXPECT_TRUE(a->activeSelf());  // waits for its delay
    EXPECT_FALSE(b->activeSelf());
    EXPECT_FALSE(collider->enabled());
    Seconds(0.15);
    EXPECT_FALSE(a->activeSelf());

    auto* move = Add<PAnimLocalMove3>(0.2f);
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    move->target = hidden->transform(), move->startPos = {0, 5, 0}, move->endPos = {0, 0, 0};
    // Play on a hidden target switches it on and puts it at the start position at once, before any
    // frame, so it does not show up somewhere else first.
    move->Play();
    EXPECT_TRUE(hidden->activeSelf());
    EXPECT_EQ(hidden->transform()->localPosition(), Vector3(0, 5, 0));
}

// endSize is left at its default, which a scale of 1 already matches, so the first Play has
// nothing to tween. With an end of 3 the same step does start one.
TEST_F(PAnimStepsTest, ScaleTwoDoesNothingAtItsEndSize) {
    tn->SetLocalScale({1, 1, 1});
    auto* scale = Add<PAnimLocalScale2>(0.5f);
    scale->target = tn;
    scale->Play();
    EXPECT_FALSE(scale->GetTween().IsActive());
    scale->endSize = {3, 3, 3};
    scale->Play();
    EXPECT_TRUE(scale->GetTween().IsActive());
    Seconds(0.5);
    EXPECT_NEAR(tn->localScale().x, 3.0f, 1e-4f);
}

// The tint runs from the image's current colour over all four channels, alpha included. Red falls
// from 1 to 0 and reads 0.5 midway, while blue is 1 at both ends and stays there.
TEST_F(PAnimStepsTest, ColorStepTintsTheGraphic) {
    auto* image = GameObject::CreateWith<RectTransform>("img")->AddComponent<Image>();
    auto* tint = Add<PAnimUiColor>(1.0f);
    tint->target = image, tint->endColor = {0, 0, 1, 0};
    tint->Play();
    Seconds(0.5);
    EXPECT_NEAR(image->color().r, 0.5f, 1e-2f);
    EXPECT_NEAR(image->color().b, 1.0f, 1e-4f);
    Seconds(0.5);
    EXPECT_NEAR(image->color().a, 0.0f, 1e-4f);
}

TEST_F(PAnimStepsTest, BlinkStartValues) {
    struct Case {
        eStartValueApplyType type;
        float firstStart, secondStart;  // alpha right after each play
    };
    // The group rests at 0.5; the blink goes 0.2 <-> 0.8. The first play is stopped at the
    // top of its forward half, so a play that does not reset continues from 0.8.
    const Case cases[] = {
        {eStartValueApplyType::Once, 0.2f, 0.8f},
        {eStartValueApplyType::Loop, 0.2f, 0.2f},
        {eStartValueApplyType::Not, 0.5f, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        group->SetAlpha(0.5f);
        // Each case needs a new step, because Once depends on whether this step has played before.
        auto* blink = Add<PAnimUiBlink>(0.5f);
        blink->target = group, blink->startValueApplyType = c.type;
        blink->startAlpha = 0.2f, blink->endAlpha = 0.8f;
        blink->Play();
        EXPECT_NEAR(group->alpha(), c.firstStart, 1e-4f);
        // Exactly the forward half, 30 frames, so the blink is stopped at 0.8 before it turns
        // back. Once and Not then go on from 0.8, and Loop jumps back to 0.2.
        Seconds(0.5);
        EXPECT_NEAR(group->alpha(), 0.8f, 1e-4f);
        blink->Stop();
        blink->Play();
        EXPECT_NEAR(group->alpha(), c.secondStart, 1e-4f);
        blink->Stop();
        DestroyImmediate(blink);
    }
}

TEST_F(PAnimStepsTest, BlinkGoesToAndFroUntilStopped) {
    auto* blink = Add<PAnimUiBlink>(0.25f, 0.1f);
    blink->target = group;
    blink->Play();
    // The delay plus one way: 0.1 + 0.25. The way back and the repeats are not counted.
    EXPECT_FLOAT_EQ(blink->totalTime(), 0.35f);  // one half only
    Seconds(0.1);
    // Every window of a little more than a whole blink sees both ends.
    for (int window = 0; window < 4; ++window) {
        SCOPED_TRACE(window);
        // The seeds are the wrong way round on purpose, so the samples have to move both to reach
        // the expected ends.
        float low = 1.0f, high = 0.0f;
        // There and back takes 2 x 0.25 s, or 30 frames, so 36 frames hold both ends wherever the
        // window begins. Each half is 15 whole frames, so the ends fall on a frame and can be
        // checked tightly.
        for (int i = 0; i < 36; ++i) {
            Frames(1);
            low = std::min(low, group->alpha());
            high = std::max(high, group->alpha());
        }
        EXPECT_NEAR(low, 0.0f, 1e-4f);
        EXPECT_NEAR(high, 1.0f, 1e-4f);
    }
    blink->Stop();
    const float stopped = group->alpha();
    Seconds(1.0);
    EXPECT_FLOAT_EQ(group->alpha(), stopped);
}

TEST_F(PAnimStepsTest, LoopingMoveGoesBackAndForth) {
    auto* loop = Add<PAnim_LocalMove_Looping>(1.0f);
    loop->target = tn, loop->startPos = {0, 0, 0}, loop->endPos = {0, 10, 0};
    // The legs have their own times. Being at 5 after 0.1 s shows that timeStart sets the way out:
    // over the easeTime of 1 s it would be at 1.
    loop->timeStart = 0.2f, loop->timeEnd = 0.3f;
    loop->easeStart = loop->easeEnd = Ease::Linear;
    loop->Play();
    Seconds(0.1);
    EXPECT_NEAR(tn->localPosition().y, 5.0f, 1e-3f);
    float highest = 0.0f, lowestLater = 10.0f;
    // A round trip is 0.2 + 0.3 s, or 30 frames. The first 30 samples take in the top, and the 59
    // after index 60 take in at least one return to the bottom.
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        if (i < 30) highest = std::max(highest, tn->localPosition().y);
        if (i > 60) lowestLater = std::min(lowestLater, tn->localPosition().y);
    }
    EXPECT_NEAR(highest, 10.0f, 1e-3f);
    EXPECT_NEAR(lowestLater, 0.0f, 0.5f);
    EXPECT_TRUE(loop->GetTween().IsActive());
    loop->Stop();
    EXPECT_FALSE(loop->GetTween().IsActive());
}

TEST_F(PAnimStepsTest, CommonTargetFillsEachStepByItsKind) {
    GameObject* target = GameObject::Create("target");
    auto* targetGroup = target->AddComponent<CanvasGroup>();
    auto* targetCollider = target->AddComponent<BoxCollider2D>();
    auto* common = holder->AddComponent<PAnim_CommonTarget>();
    common->target = target;
    // Has to be set before AddStep, which hands the target and the delay to the new step as it is
    // added.
    common->delay = 0.4f;
    auto* move = PAnimBuilder::AddStep<PAnimLocalMove>(holder);  // filled when added
    EXPECT_EQ(move->target.get(), target->transform());
    EXPECT_FLOAT_EQ(move->delay, 0.4f);

    auto* active = holder->AddComponent<PAnimActive>();
    auto* fade = holder->AddComponent<PAnimUiAlpha>();
    auto* collider = holder->AddComponent<PAnimCollider>();
    auto* actives = holder->AddComponent<PAnimActives>();
    auto* call = holder->AddComponent<PAnim_CallFunc>();
    // Each step gets the part of the target that suits it: the object itself, its transform, its
    // group or its collider. The step with a list of targets is left alone, its delay included.
    common->FillCommonTargetForPAnim();
    common->FillCommonDelayForPanim();
    EXPECT_EQ(active->target.get(), target);
    EXPECT_EQ(fade->target.get(), targetGroup);
    EXPECT_EQ(collider->target.get(), targetCollider);
    EXPECT_TRUE(actives->target.empty());
    EXPECT_FLOAT_EQ(fade->delay, 0.4f);
    EXPECT_FLOAT_EQ(actives->delay, 0.0f);
    EXPECT_FLOAT_EQ(call->delay, 0.4f);  // no target, but the delay
}

TEST_F(PAnimStepsTest, MissingOrDestroyedTargetsAreSafe) {
    auto* noTarget = Add<PAnimLocalMove>(0.5f);
    loglark_test::LogCapture log;
    noTarget->Play();
    // The second Play on the same step must not log again, hence the single line expected below.
    noTarget->Play();
    EXPECT_TRUE(log.Contains("PAnimLocalMove on 'steps' has no target"));
    EXPECT_EQ(log.lines().size(), 1u);

    GameObject* gone = GameObject::Create("gone");
    auto* fade = Add<PAnimUiAlpha>(0.5f);
    fade->target = gone->AddComponent<CanvasGroup>(), fade->endAlpha = 0.0f;
    auto* blink = Add<PAnimUiBlink>(0.2f);
    blink->target = fade->target;
    auto* loop = Add<PAnim_LocalMove_Looping>(0.2f);
    loop->target = gone->transform();
    fade->Play();
    blink->Play();
    loop->Play();
    // Three frames are 0.05 s, less than the shortest of these tweens, so all are still running
    // when their target goes.
    Frames(3);
    Destroy(gone);
    Seconds(1.0);  // no callback reaches the destroyed group or transform
    EXPECT_FALSE(fade->GetTween().IsActive());
    EXPECT_FALSE(loop->GetTween().IsActive());
    Destroy(holder);  // and none reaches destroyed steps
    Seconds(0.5);
}

TEST_F(PAnimStepsTest, DismissStepClosesTheWindowItAimsAt) {
    GameObject* window;
    PUiBase* ui;
    {
        BuildScope build;  // the window wakes with its fields set, as a prefab does
        window = GameObject::CreateWith<RectTransform>("toast");
        ui = window->AddComponent<PUiBase>();
        // With these off, the window runs without the popup, back key and blind handling, leaving
        // only its animation to test.
        ui->useIsPopup = ui->useBackKey = ui->useBackBlind = ui->useSuperBlind = false;
        auto* root = window->AddComponent<PAnimRoot>();
        ui->animRoot = root;
        // The closing step is part of the BringIn animation itself, so bringing the window in also
        // closes it after the delay.
        auto* close = PAnimBuilder::AddStep<PAnim_Ui_DissMiss>(root->AddAnimation("BringIn"));
        close->target = window->transform();
        close->delay = 0.5f;
        close->easeTime = 0.0f;
    }
    EXPECT_FALSE(window->activeSelf());  // windows start hidden
    // The window has to close on real time even with the game paused: still open at 0.4 s, closed
    // at 0.6 s, with the delay at 0.5 s between them.
    Time::SetTimeScale(0.0f);
    ui->In_BringIn();
    Seconds(0.4);
    EXPECT_TRUE(window->activeSelf());
    Seconds(0.2);
    EXPECT_EQ(ui->state(), State::DISS_MISS);
    EXPECT_FALSE(window->activeSelf());

    // Aimed at something that is no window: an error, nothing else.
    auto* stray = Add<PAnim_Ui_DissMiss>(0.0f);
    stray->target = body->transform();
    loglark_test::LogCapture log;
    stray->Play();
    EXPECT_TRUE(log.Contains("'body' is no window"));
}

}  // namespace
