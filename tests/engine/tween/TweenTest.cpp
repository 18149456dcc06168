/*
 * Checks single tweens: values over time, easing, delays, loops, callbacks, clocks, handles and
 * what happens when a target dies. Most tests drive plain variables through a getter and a setter,
 * so each write can be seen without a scene; others use objects and components and run whole world
 * frames. The clock moves in steps of 1/16 s unless a test passes its own, and the times used are
 * mostly multiples of that step, which floats hold exactly. A tween starts and moves in an update
 * pass, so nothing is written when it is made, unless From is used.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace {

using namespace engine;
using loglark_test::kStep;

// Holds one float for tweens to drive. Its helper sets no ease, so a test that needs values in
// proportion to time has to ask for Linear itself.
class TweenValues : public loglark_test::TweenTest {
protected:
    float x = 0.0f;
    Tween ToX(float end, float duration) {
        return Tweens::To([this] { return x; }, [this](float v) { x = v; }, end, duration);
    }
};

TEST_F(TweenValues, LinearFloatReachesKnownValuesAndEndsExactly) {
    int completes = 0;
    Tween t = ToX(8.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(x, 0.0f) << "nothing moves before the first frame";
    Seconds(0.25);
    EXPECT_FLOAT_EQ(x, 2.0f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.25f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(x, 6.0f);
    Seconds(0.25);
    // Compared exactly, because the last frame must write the end value itself and not an
    // interpolation close to it.
    EXPECT_EQ(x, 8.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
    // Runs on past the end to show that OnComplete does not fire a second time.
    Seconds(1.0);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST_F(TweenValues, DefaultEaseIsOutQuadAndCanBeChanged) {
    EXPECT_EQ(Tweens::defaultEase(), Ease::OutQuad);
    ToX(1.0f, 1.0f);
    // At half time OutQuad gives 1 - 0.5 * 0.5 = 0.75, while InQuad further down gives 0.5 * 0.5 =
    // 0.25.
    Seconds(0.5);
    EXPECT_FLOAT_EQ(x, 0.75f);

    Tweens::SetDefaultEase(Ease::InQuad);
    float y = 0.0f;
    // Made after the default was changed and given no ease of its own, so it shows that new tweens
    // take up the new default.
    Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(y, 0.25f);
}

TEST_F(TweenValues, StartValueIsReadWhenTheDelayEnds) {
    std::vector<std::string> log;
    ToX(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] {
        log.push_back("start at " + std::to_string(x));
    });
    Seconds(0.25);
    x = 2.0f;  // changed during the delay: the tween starts from here
    // 0.4375 s in all, one frame short of the delay: neither OnStart nor the setter may have run
    // yet.
    Seconds(0.1875);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(x, 2.0f);
    // The first frame ends the delay and the rest plays half the tween: from 2 to 10, half-way is
    // 6. Had the start been read at creation, it would be 5.
    Seconds(0.0625 + 0.5);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "start at 2.000000");
    EXPECT_FLOAT_EQ(x, 6.0f);
    Seconds(0.5);
    EXPECT_EQ(x, 10.0f);
}

// One row of the loop table: how the tween is set up, how many seconds to run it, and the value,
// the number of finished loops and the state expected then.
struct LoopCase {
    LoopType type;
    int loops;
    Ease ease;
    double at;
    float value;
    int completedLoops;
    bool active;
};

TEST_F(TweenValues, LoopsRestartYoyoAndIncrementalAtKnownTimes) {
    // Exactly on a border the value is that of the new loop: Restart at 2.0 s shows 0, not 1,
    // while the last loop stays at its end. With Yoyo each second loop runs backwards, so at 9.75
    // s, three quarters into the tenth, x is 0.25. Incremental starts each loop where the last one
    // ended, giving 1.5 at 1.5 s.
    const LoopCase cases[] = {
        {LoopType::Restart, 3, Ease::Linear, 1.5, 0.5f, 1, true},
        {LoopType::Restart, 3, Ease::Linear, 2.0, 0.0f, 2, true},
        {LoopType::Restart, 3, Ease::Linear, 3.0, 1.0f, 3, false},
        {LoopType::Yoyo, 2, Ease::Linear, 0.5, 0.5f, 0, true},
        {LoopType::Yoyo, 2, Ease::Linear, 1.25, 0.75f, 1, true},
        {LoopType::Yoyo, 2, Ease::Linear, 2.0, 0.0f, 2, false},
        {LoopType::Yoyo, 3, Ease::Linear, 2.5, 0.5f, 2, true},
        {LoopType::Yoyo, 3, Ease::Linear, 3.0, 1.0f, 3, false},
        // The way back plays the curve backwards: 0.25 s into it stands where 0.75 s did.
        {LoopType::Yoyo, 2, Ease::OutQuad, 1.25, 0.9375f, 1, true},
        {LoopType::Incremental, 3, Ease::Linear, 1.5, 1.5f, 1, true},
        {LoopType::Incremental, 3, Ease::Linear, 3.0, 3.0f, 3, false},
        {LoopType::Restart, -1, Ease::Linear, 10.25, 0.25f, 10, true},
        {LoopType::Yoyo, -1, Ease::Linear, 9.75, 0.25f, 9, true},
    };
    for (const LoopCase& c : cases) {
        // Endless cases are still running when their row is done; without the reset they would go
        // on writing x during the next row.
        loglark_test::ResetEngine();
        // The tween reads its start from x, so the value left by the last row has to go.
        x = 0.0f;
        int steps = 0;
        Tween t = ToX(1.0f, 1.0f).SetEase(c.ease).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
        const std::string what = "loops " + std::to_string(c.loops) + " type " +
                                 std::to_string(static_cast<int>(c.type)) + " at " + std::to_string(c.at);
        Seconds(c.at);
        EXPECT_NEAR(x, c.value, 1e-5f) << what;
        EXPECT_EQ(steps, c.completedLoops) << what;
        EXPECT_EQ(t.IsActive(), c.active) << what;
        // Once the tween has ended its handle no longer reaches it, so finished loops are then
        // checked through the step counter alone.
        if (c.active) {
            EXPECT_EQ(t.CompletedLoops(), c.completedLoops) << what;
        }
    }
}

TEST_F(TweenValues, ABigFrameCrossingSeveralLoopsReportsEachOne) {
    int steps = 0;
    int completes = 0;
    ToX(1.0f, 0.02f).SetEase(Ease::Linear).SetLoops(4).OnStepComplete([&] { ++steps; }).OnComplete([&] {
        ++completes;
    });
    Frame(0.05);  // two and a half loops in one frame
    EXPECT_EQ(steps, 2);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    // The total of 0.1 s is past the 0.08 s of all four loops. The two steps still missing are
    // reported and the surplus time is dropped, not counted as a fifth.
    Frame(0.05);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(x, 1.0f);
}

TEST_F(TweenValues, RelativeAndFromChooseTheStartAndEnd) {
    x = 2.0f;
    // Relative adds the given value to the start: 2 + 3 = 5.
    ToX(3.0f, 1.0f).SetRelative();
    Seconds(1.0);
    EXPECT_EQ(x, 5.0f);

    // From(): from the given end value back to the value current now, applied at once.
    x = 10.0f;
    ToX(0.0f, 1.0f).SetEase(Ease::Linear).From();
    // No frame has run yet, so this can only hold if From itself calls the setter.
    EXPECT_EQ(x, 0.0f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(x, 5.0f);
    Seconds(0.5);
    EXPECT_EQ(x, 10.0f);

    // From(value): from that value to the end value.
    ToX(0.0f, 1.0f).SetEase(Ease::Linear).From(4.0f);
    EXPECT_EQ(x, 4.0f);
    // A quarter of the way from 4 to 0 is 3; the 10 that x held before plays no part.
    Seconds(0.25);
    EXPECT_FLOAT_EQ(x, 3.0f);

    // A value of the wrong type is refused and changes nothing.
    loglark_test::LogCapture capture;
    // The tween drives a float, so a Vector3 start cannot fit; the call logs a message and the
    // tween lives on as if From had not been called.
    Tween t = ToX(1.0f, 1.0f).From(Vector3(1, 2, 3));
    EXPECT_TRUE(capture.Contains("From"));
    EXPECT_TRUE(t.IsActive());
}

TEST_F(TweenValues, RealTimeTweensRunWhileTheTimeScaleIsZeroAndScaledOnesFreeze) {
    float scaled = 0.0f;
    float real = 0.0f;
    bool scaledStarted = false;
    Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear).OnStart([&] {
        scaledStarted = true;
    });
    Tweens::To([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0.0f);
    // With the scale at 0 the scaled tween gets no time at all, so not even its OnStart runs,
    // while the real-time one reaches half.
    Seconds(0.5);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_FALSE(scaledStarted);
    EXPECT_FLOAT_EQ(real, 0.5f);

    Time::SetTimeScale(0.5f);
    // 0.5 s at half speed is 0.25 s for the scaled tween; the real-time tween gets the full 0.5 s
    // and ends.
    Seconds(0.5);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_EQ(real, 1.0f);
}

TEST_F(TweenValues, DelayedCallsWaitOnTheirClock) {
    int scaledCalls = 0;
    int realCalls = 0;
    Tweens::DelayedCall(0.5f, [&] { ++scaledCalls; });
    Tweens::DelayedCall(0.5f, [&] { ++realCalls; }).SetUpdate(true);
    Time::SetTimeScale(0.0f);
    // Seven frames, one short of the 0.5 s wait; the next single frame brings the real-time call.
    Seconds(0.4375);
    EXPECT_EQ(realCalls, 0);
    Frame();
    EXPECT_EQ(realCalls, 1);
    // A long real wait must neither release the scaled call nor repeat the real-time one.
    Seconds(2.0);
    EXPECT_EQ(scaledCalls, 0);
    Time::SetTimeScale(1.0f);
    Seconds(0.5);
    EXPECT_EQ(scaledCalls, 1);
    EXPECT_EQ(realCalls, 1);
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST_F(TweenValues, KillLeavesTheValueWhereItStandsOrCompletesFirst) {
    std::vector<std::string> log;
    Tween a = ToX(8.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("complete a"); }).OnKill([&] {
        log.push_back("kill a");
    });
    Seconds(0.5);
    a.Kill();
    EXPECT_FLOAT_EQ(x, 4.0f);
    EXPECT_FALSE(a.IsActive());
    a.Kill();  // no-op on an ended tween
    a.Kill(true);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(x, 4.0f);
    // A plain Kill runs OnKill but not OnComplete, and the two later calls on the ended tween add
    // nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"kill a"}));

    log.clear();
    Tween b = ToX(0.0f, 1.0f).OnComplete([&] { log.push_back("complete b"); }).OnKill([&] { log.push_back("kill b"); });
    Seconds(0.25);
    // With true the tween first jumps to its end value and reports completion, then reports the
    // kill.
    b.Kill(true);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"complete b", "kill b"}));
}

TEST_F(TweenValues, CallbacksRunInOrder) {
    std::vector<std::string> log;
    // One loop lasts two frames, so the two loops end on frame four and two more frames run after
    // that. OnUpdate comes before the step in the same frame, and the last frame adds step,
    // complete and kill in that order.
    ToX(1.0f, 0.125f)
        .SetLoops(2)
        .OnStart([&] { log.push_back("start"); })
        .OnUpdate([&] { log.push_back("update"); })
        .OnStepComplete([&] { log.push_back("step"); })
        .OnComplete([&] { log.push_back("complete"); })
        .OnKill([&] { log.push_back("kill"); });
    Frames(6);
    const std::vector<std::string> expected = {"start",  "update", "update",   "step", "update",
                                               "update", "step",   "complete", "kill"};
    EXPECT_EQ(log, expected);
}

TEST_F(TweenValues, CompleteAndCompletingAnEndlessTween) {
    int completes = 0;
    Tween t =
        ToX(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental).OnComplete([&] { ++completes; });
    // Endless loops have no end time, so the total duration is reported as infinity.
    EXPECT_TRUE(std::isinf(t.Duration()));
    Seconds(2.5);
    EXPECT_FLOAT_EQ(x, 2.5f);
    t.Complete();  // ends with the loop under way
    // The third loop was half done at 2.5 and is carried to its own end, as there is no last loop
    // to jump to.
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenValues, PausePlayRestartAndGoto) {
    // Auto-kill has to be off, or the tween would be gone once it finished and Restart below would
    // have nothing to act on.
    Tween t = ToX(1.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false);
    Seconds(0.25);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    // A paused tween no longer counts as playing, though it keeps its place and its value.
    EXPECT_EQ(Tweens::TotalPlaying(), 0);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(x, 0.25f);
    t.Play();
    Seconds(0.25);
    EXPECT_FLOAT_EQ(x, 0.5f);

    t.Goto(0.75f);  // pauses there
    EXPECT_FLOAT_EQ(x, 0.75f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(x, 0.75f);
    // Passing true lets it play on from the new position, so the next second carries it past its
    // end.
    t.Goto(0.125f, true);
    EXPECT_FLOAT_EQ(x, 0.125f);
    Seconds(1.0);
    EXPECT_EQ(x, 1.0f);
    EXPECT_TRUE(t.IsActive()) << "auto-kill off keeps the finished tween";
    EXPECT_TRUE(t.IsComplete());

    // Rewinds to the recorded start at once and sets the finished tween playing again.
    t.Restart();
    EXPECT_EQ(x, 0.0f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(x, 0.5f);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenValues, StaleHandlesNeverReachANewTweenInTheSameSlot) {
    // An empty handle points at no tween. Queries on it give neutral answers and setters can still
    // be chained, so callers need not check first.
    Tween none;
    EXPECT_FALSE(none.IsActive());
    none.Kill();
    none.Complete();
    none.SetEase(Ease::Linear).SetLoops(3).OnComplete([] {});
    EXPECT_EQ(none.Elapsed(), 0.0f);

    Tween old = ToX(1.0f, 0.0625f);
    // The tween lasts a single frame, so this ends it and leaves the handle stale.
    Frame();
    EXPECT_FALSE(old.IsActive());
    Frame();  // the slot goes back to the pool
    float y = 0.0f;
    Tween fresh = Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f);
    // Even if the new tween takes over the old slot, the two handles must differ; otherwise the
    // calls on the old one below would stop the new tween.
    EXPECT_FALSE(old == fresh);
    old.Kill();
    old.Pause();
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_TRUE(fresh.IsPlaying());
    Seconds(1.0);
    EXPECT_EQ(y, 1.0f);
}

TEST_F(TweenValues, CallbacksMayKillRestartAndMakeTweens) {
    // Kills itself half-way through.
    Tween self;
    // The handle is declared before the tween is made because the callback captures it by
    // reference; by the time it runs, the assignment is done.
    self = ToX(1.0f, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
        if (x >= 0.5f) self.Kill();
    });
    Seconds(1.0);
    EXPECT_FLOAT_EQ(x, 0.5f);

    // Restarting from OnComplete keeps an auto-kill tween alive.
    int rounds = 0;
    float y = 0.0f;
    Tween again;
    again = Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 0.25f).OnComplete([&] {
        // Stops restarting after the third round, or the tween would never end.
        if (++rounds < 3) again.Restart();
    });
    Seconds(2.0);
    EXPECT_EQ(rounds, 3);
    EXPECT_FALSE(again.IsActive());

    // Restarted from OnUpdate on its last frame: that frame's OnComplete does not run.
    int completes = 0;
    bool restarted = false;
    float w = 0.0f;
    Tween late;
    late = Tweens::To([&] { return w; }, [&](float v) { w = v; }, 1.0f, 0.25f)
               .OnUpdate([&] {
                   // w is 1 only on the last frame, and the flag limits this to one restart, so
                   // the second run can complete.
                   if (w == 1.0f && !restarted) {
                       restarted = true;
                       late.Restart();
                   }
               })
               .OnComplete([&] { ++completes; });
    Seconds(0.25);
    EXPECT_TRUE(restarted);
    // The restart put the tween back to its beginning, so the completion due in this same frame no
    // longer applies.
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(late.IsActive());
    Seconds(0.25);
    EXPECT_EQ(completes, 1);

    // A tween made in a callback first moves in the next pass.
    float z = 0.0f;
    // The call fires during the first frame's pass. The tween it makes waits for the second pass,
    // which also finishes it, as it lasts one frame.
    Tweens::DelayedCall(0.0625f, [&] { Tweens::To([&] { return z; }, [&](float v) { z = v; }, 1.0f, 0.0625f); });
    Frame();
    EXPECT_EQ(z, 0.0f);
    Frame();
    EXPECT_EQ(z, 1.0f);
}

TEST_F(TweenValues, ZeroLengthTweensEndOnTheirFirstFrameAndBadTimesAreReported) {
    int completes = 0;
    ToX(3.0f, 0.0f).OnComplete([&] { ++completes; });
    Frame();
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(completes, 1);

    loglark_test::LogCapture capture;
    // A negative duration and a delay that is not a number are both logged and replaced by 0, so
    // the tween ends on its first frame like the one above.
    Tween bad = ToX(5.0f, -1.0f).SetDelay(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(capture.Contains("duration"));
    EXPECT_TRUE(capture.Contains("delay"));
    EXPECT_EQ(bad.Duration(), 0.0f);
    EXPECT_EQ(bad.Delay(), 0.0f);
    Frame();
    EXPECT_EQ(x, 5.0f);
}

TEST_F(TweenValues, VectorColourAlphaQuaternionAndFixedValues) {
    Vector3 v(0.0f);
    Tweens::To([&] { return v; }, [&](Vector3 n) { v = n; }, Vector3(2, 4, -8), 1.0f).SetEase(Ease::Linear);
    Vector2 v2(1.0f);
    Tweens::To([&] { return v2; }, [&](Vector2 n) { v2 = n; }, Vector2(3, -1), 1.0f).SetEase(Ease::Linear);
    Color c = Colors::black;
    Tweens::To([&] { return c; }, [&](Color n) { c = n; }, Colors::white, 1.0f).SetEase(Ease::Linear);
    Quaternion q = QuaternionIdentity();
    Tweens::To([&] { return q; }, [&](Quaternion n) { q = n; }, AngleAxis(90.0f, Vec3::up), 1.0f).SetEase(Ease::Linear);
    std::vector<float> seen;
    Tweens::Value(10.0f, 20.0f, 1.0f, [&](float f) { seen.push_back(f); }).SetEase(Ease::Linear);
    // Eight frames, which is why the value callback is expected to have been called eight times,
    // the last with 15.
    Seconds(0.5);
    EXPECT_FLOAT_EQ(v.y, 2.0f);
    EXPECT_FLOAT_EQ(v.z, -4.0f);
    EXPECT_FLOAT_EQ(v2.x, 2.0f);
    EXPECT_FLOAT_EQ(v2.y, 0.0f);
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    // Both colours have alpha 1, so it must stay there while the other channels move.
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    EXPECT_NEAR(QuaternionAngle(q, AngleAxis(45.0f, Vec3::up)), 0.0f, 0.05f);
    ASSERT_EQ(seen.size(), 8u);
    EXPECT_FLOAT_EQ(seen.back(), 15.0f);

    // Alpha only: whoever changes the colour meanwhile keeps its change.
    Color img = Colors::red;
    // The setter receives a whole colour, so the tween must read the current one on each frame and
    // replace only its alpha. A colour remembered from the start would undo the change to green
    // below.
    Tweens::ToAlpha([&] { return img; }, [&](Color n) { img = n; }, 0.0f, 1.0f).SetEase(Ease::Linear);
    Seconds(0.25);
    img.g = 1.0f;
    Seconds(0.25);
    EXPECT_FLOAT_EQ(img.a, 0.5f);
    EXPECT_EQ(img.r, 1.0f);
    EXPECT_EQ(img.g, 1.0f);
}

TEST_F(TweenValues, CustomEaseAndEaseParameters) {
    // Any function from progress to value can serve as an ease. This one jumps at the middle, so x
    // is 0 at 0.4375 s and already 1 at 0.5625 s.
    ToX(1.0f, 1.0f).SetEase([](float t) { return t < 0.5f ? 0.0f : 1.0f; });
    Seconds(0.4375);
    EXPECT_EQ(x, 0.0f);
    Seconds(0.125);
    EXPECT_EQ(x, 1.0f);

    float y = 0.0f;
    // The extra parameter is the overshoot. At 0 OutBack becomes a plain cubic, 1 + (0.5 - 1)^3 =
    // 0.875 at half time.
    Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f).SetEase(Ease::OutBack, 0.0f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(y, 0.875f);
}

TEST_F(TweenValues, KillByTargetIdAndAll) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    float y = 0.0f;
    int killedA = 0;
    ToX(1.0f, 1.0f).SetTarget(a).OnKill([&] { ++killedA; });
    Tweens::LocalMove(a->transform(), Vector3(1, 0, 0), 1.0f);  // bound to a's transform
    Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f).SetTarget(b).SetId("fade");
    Tweens::DelayedCall(5.0f, [] {}).SetId("later");
    EXPECT_TRUE(Tweens::IsTweening(a));
    EXPECT_EQ(Tweens::TotalActive(), 4);

    // The calls by target return how many tweens they touched, here the one bound to b.
    EXPECT_EQ(Tweens::Pause(b), 1);
    EXPECT_EQ(Tweens::TotalPlaying(), 3);
    EXPECT_EQ(Tweens::Play(b), 1);

    // Naming the object also reaches tweens bound to its components.
    EXPECT_EQ(Tweens::Kill(a), 2);  // its own tween and its transform's
    EXPECT_EQ(killedA, 1);
    EXPECT_FALSE(Tweens::IsTweening(a));
    // Completes before killing, so y jumps to its end value although no frame has run.
    EXPECT_EQ(Tweens::KillById("fade", true), 1);
    EXPECT_EQ(y, 1.0f);
    // Only the delayed call is left by now.
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

// A component whose data a tween writes through a raw pointer: any write after its
// destruction would land in freed memory.
struct Gauge : Component {
    float level = 0.0f;
};

TEST_F(TweenValues, ATweenDiesWithItsTargetAndNeverCallsIntoIt) {
    GameObject* go = GameObject::Create("gauge");
    Gauge* gauge = go->AddComponent<Gauge>();
    int calls = 0;
    // The getter and setter hold a raw pointer, so it is the bound target that tells the tween
    // when to stop using them. Each callback raises the same counter, which makes any late call
    // visible.
    Tween t = Tweens::To([gauge] { return gauge->level; },
                         [gauge, &calls](float v) {
                             gauge->level = v;
                             ++calls;
                         },
                         1.0f, 1.0f)
                  .SetTarget(gauge)
                  .OnUpdate([&calls] { ++calls; })
                  .OnComplete([&calls] { ++calls; })
                  .OnKill([&calls] { ++calls; });
    Tween move = Tweens::LocalMove(go->transform(), Vector3(5, 0, 0), 1.0f).OnKill([&calls] { ++calls; });
    WorldFrames(4);
    // Makes sure the tween really ran before its target goes, or the silence checked below would
    // mean nothing.
    EXPECT_GT(calls, 0);
    Destroy(go);
    WorldFrame();  // destroyed at the end of this frame
    // Taken once the object is gone. Not even OnKill may run after this, since callbacks could
    // refer to the dead object too.
    const int before = calls;
    WorldFrames(20);
    EXPECT_EQ(calls, before);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(Tweens::TotalActive(), 0);

    // Killed or completed by hand after the target went, before any pass noticed: still silent.
    GameObject* other = GameObject::Create("other");
    Gauge* g2 = other->AddComponent<Gauge>();
    int late = 0;
    Tween k = Tweens::To([g2] { return g2->level; }, [g2](float v) { g2->level = v; }, 1.0f, 1.0f)
                  .SetTarget(g2)
                  .OnKill([&late] { ++late; });
    Tween c = Tweens::Scale(other->transform(), 2.0f, 1.0f).OnComplete([&late] { ++late; });
    // Destroys the object with no pass in between, so the calls below have to notice the missing
    // target themselves. Completing must not write the end value into it, and neither OnKill nor
    // OnComplete may run.
    DestroyImmediate(other);
    k.Kill();
    c.Complete();
    Tweens::KillAll(true);
    EXPECT_EQ(late, 0);
    EXPECT_FALSE(k.IsActive());
    EXPECT_FALSE(c.IsActive());
}

TEST_F(TweenValues, ATargetDestroyedInsideACallbackStopsTheTweenAtOnce) {
    GameObject* go = GameObject::Create("box");
    Transform* tn = go->transform();
    int updates = 0;
    Tweens::LocalMoveX(tn, 10.0f, 1.0f).OnUpdate([&] {
        ++updates;
        // The target vanishes in the middle of the tween's own update. The tween must look again
        // after the callback returns and end there, which keeps the count at 2.
        if (updates == 2) DestroyImmediate(go);
    });
    WorldFrames(10);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

// Writes x in LateUpdate every frame, as a component fighting a tween would.
struct LateWriter : Component {
    // Has to be set right after the component is added, because LateUpdate writes through it
    // without a check.
    float* x = nullptr;
    void LateUpdate() override { *x = 100.0f; }
};

TEST_F(TweenValues, LateTweensRunAfterLateUpdateAndNormalOnesBefore) {
    float normal = 0.0f;
    float late = 0.0f;
    GameObject* go = GameObject::Create("writer");
    go->AddComponent<LateWriter>()->x = &normal;
    GameObject* go2 = GameObject::Create("writer2");
    go2->AddComponent<LateWriter>()->x = &late;
    Tweens::To([&] { return normal; }, [&](float v) { normal = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    // From(0) is needed here: the writer puts 100 into the variable before the late pass first
    // runs, and the tween would otherwise start from that.
    Tweens::To([&] { return late; }, [&](float v) { late = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateType::Late)
        .From(0.0f);
    WorldFrames(8);
    // LateUpdate runs after the normal pass, so the component has the last word over the normal
    // tween, while the late tween writes after it and shows its half-way value.
    EXPECT_EQ(normal, 100.0f);
    EXPECT_FLOAT_EQ(late, 0.5f);

    // The Normal pass alone leaves late tweens alone.
    float z = 0.0f;
    Tweens::To([&] { return z; }, [&](float v) { z = v; }, 1.0f, 1.0f).SetUpdate(UpdateType::Late, true);
    // Advances the clock by hand and runs the two passes one at a time, to show which of them
    // moves the tween.
    Time::BeginFrame(kStep);
    Tweens::Update(UpdateType::Normal);
    EXPECT_EQ(z, 0.0f);
    Tweens::Update(UpdateType::Late);
    EXPECT_GT(z, 0.0f);
}

}  // namespace
