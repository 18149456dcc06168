/*
 * Steps the engine frame by frame and checks when coroutines started on a component resume, in
 * what order, and that their frames are freed however they end. A test starts one of Runner's
 * routines, which runs at once to its first wait; later steps resume it, and it appends to the
 * runner's log as it goes. The log shows the order, gFrames the coroutine bodies still alive, and
 * RoutineScheduler::Count() what the scheduler still holds. The fixture zeroes gFrames and makes a
 * new runner before each test, so a routine counted by gFrames must hold a FrameToken.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using loglark_test::StepCoreFrame;
using loglark_test::StepCoreFrames;

namespace {

// Counts live coroutine frames: one lives inside each running routine.
int gFrames = 0;
// Held as a local of the coroutine body, so it is destroyed both when the body ends and when a
// suspended frame is destroyed. That makes stopped routines count as well as finished ones.
struct FrameToken {
    FrameToken() { ++gFrames; }
    ~FrameToken() { --gFrames; }
};

class Runner : public Component {
public:
    std::vector<std::string> log;
    bool flag = false;

    Routine Scaled(float s) {
        FrameToken t;
        co_await WaitForSeconds(s);
        log.push_back("scaled");
    }
    Routine Real(float s) {
        FrameToken t;
        co_await WaitForSecondsRealtime(s);
        log.push_back("real");
    }
    Routine Frames() {
        FrameToken t;
        log.push_back("f0");
        co_await NextFrame();
        log.push_back("f1");
        co_await NextFrame();
        log.push_back("f2");
    }
    Routine Until() {
        FrameToken t;
        // Captures this, not the value of flag, so each check sees what the test has set since.
        co_await WaitUntil([this] { return flag; });
        log.push_back("until");
        co_await WaitWhile([this] { return flag; });
        log.push_back("while");
    }
    // The name is taken by value so that it lives in the coroutine frame; a reference could dangle
    // once the routine has waited.
    Routine Child(std::string name) {
        FrameToken t;
        log.push_back(name + ".begin");
        co_await NextFrame();
        log.push_back(name + ".end");
    }
    Routine Parent() {
        FrameToken t;
        log.push_back("parent.begin");
        co_await Child("a");
        log.push_back("parent.mid");
        co_await Child("b");
        log.push_back("parent.end");
    }
    // Never ends by itself, so a gFrames of zero after it started proves that it was stopped.
    Routine Forever() {
        FrameToken t;
        for (;;) {
            co_await NextFrame();
            log.push_back("tick");
        }
    }
    // A child and then one kind of wait: the parent must not reach back into the ended child.
    Routine Quick(std::string name) {
        FrameToken t;
        log.push_back(name);
        co_return;
    }
    // One frame for the child, then the wait chosen by kind, then one more frame to show that the
    // parent can still wait afterwards.
    Routine ChildThenWait(int kind) {
        FrameToken t;
        co_await Child("c");
        switch (kind) {
            case 0: co_await NextFrame(); break;
            case 1: co_await WaitForSeconds(0.05f); break;
            case 2: co_await WaitForSecondsRealtime(0.05f); break;
            case 3: co_await WaitUntil([this] { return flag; }); break;
            // Waits while flag is false, so setting flag to true releases this case as well as
            // case 3.
            case 4: co_await WaitWhile([this] { return !flag; }); break;
            case 5: co_await Child("d"); break;
        }
        log.push_back("after");
        co_await NextFrame();
        log.push_back("done");
    }
    Routine NeverWaitingChildren() {
        FrameToken t;
        co_await Quick("q1");
        co_await Quick("q2");
        co_await NextFrame();
        log.push_back("done");
    }
    Routine Middle() {
        FrameToken t;
        co_await Child("inner");
        co_await NextFrame();
        log.push_back("middle");
        co_await Child("inner2");
    }
    Routine Outer() {
        FrameToken t;
        co_await Middle();
        co_await NextFrame();
        log.push_back("outer");
        co_await Middle();
        log.push_back("outer.end");
    }
    Routine Thrower() {
        // Waits first, so that the throw comes out of a stepped frame and not out of
        // StartCoroutine.
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
};

class RoutineTest : public loglark_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gFrames = 0;
        runner = GameObject::Create("runner")->AddComponent<Runner>();
    }
    Runner* runner = nullptr;
};

TEST_F(RoutineTest, ScaledWaitsStopAtTimeScaleZeroButRealtimeWaitsRun) {
    runner->StartCoroutine(runner->Scaled(0.5f));
    runner->StartCoroutine(runner->Real(0.5f));
    Time::SetTimeScale(0);
    // 60 frames of 0.02 make 1.2 real seconds, well past 0.5, while game time stands still.
    StepCoreFrames(60, 0.02);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"real"}));
    Time::SetTimeScale(1);
    StepCoreFrames(24, 0.02);
    EXPECT_EQ(runner->log.size(), 1u) << "0.48 game-seconds";
    // Brings game time to 0.52. One frame would land right on 0.50, where rounding could decide
    // the result.
    StepCoreFrames(2, 0.02);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"real", "scaled"}));
    EXPECT_EQ(gFrames, 0);
}

TEST_F(RoutineTest, StartRunsToTheFirstWaitAndEachNextFrameTakesOneFrame) {
    runner->StartCoroutine(runner->Frames());
    EXPECT_EQ(runner->log, (std::vector<std::string>{"f0"}));
    StepCoreFrame();
    EXPECT_EQ(runner->log.back(), "f1");
    StepCoreFrame();
    EXPECT_EQ(runner->log.back(), "f2");
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(RoutineTest, UntilAndWhileFollowTheirCondition) {
    runner->StartCoroutine(runner->Until());
    StepCoreFrames(3);
    EXPECT_TRUE(runner->log.empty());
    runner->flag = true;
    StepCoreFrame();
    EXPECT_EQ(runner->log, (std::vector<std::string>{"until"}));
    // With flag still true, WaitWhile must hold through these frames and log nothing.
    StepCoreFrames(3);
    runner->flag = false;
    StepCoreFrame();
    EXPECT_EQ(runner->log, (std::vector<std::string>{"until", "while"}));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEnd) {
    runner->StartCoroutine(runner->Parent());
    EXPECT_EQ(runner->log, (std::vector<std::string>{"parent.begin", "a.begin"}));
    StepCoreFrame();
    // One step does all of this: a ends, the parent goes on in the same frame, and b runs to its
    // first wait.
    EXPECT_EQ(runner->log, (std::vector<std::string>{"parent.begin", "a.begin", "a.end", "parent.mid", "b.begin"}));
    StepCoreFrame();
    EXPECT_EQ(runner->log.back(), "parent.end");
    EXPECT_EQ(gFrames, 0);
}

TEST_F(RoutineTest, AParentWaitsOnAfterItsChildEndedWithEveryKindOfWait) {
    for (int kind = 0; kind <= 5; ++kind) {
        SCOPED_TRACE(kind);
        runner->log.clear();
        runner->flag = false;
        runner->StartCoroutine(runner->ChildThenWait(kind));
        StepCoreFrame();  // c ends; the parent's own wait begins
        // Set only after the parent's wait has begun; if flag were true earlier, kinds 3 and 4
        // would have nothing to wait for.
        runner->flag = true;
        StepCoreFrames(8);
        EXPECT_EQ(runner->log.back(), "done");
        EXPECT_EQ(gFrames, 0);
        EXPECT_EQ(RoutineScheduler::Count(), 0u);
    }
}

TEST_F(RoutineTest, ChildrenThatNeverWaitRunInline) {
    runner->StartCoroutine(runner->NeverWaitingChildren());
    // Both children have ended before any frame is stepped; the parent stops at its own NextFrame.
    EXPECT_EQ(runner->log, (std::vector<std::string>{"q1", "q2"}));
    StepCoreFrames(2);
    EXPECT_EQ(runner->log.back(), "done");
    EXPECT_EQ(gFrames, 0);
}

TEST_F(RoutineTest, ThreeLevelsDeepEachWaitingAfterItsChild) {
    runner->StartCoroutine(runner->Outer());
    // Seven frames are enough: Middle takes three, Outer's NextFrame one, and the second Middle
    // three more. The rest are spare.
    StepCoreFrames(12);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"inner.begin", "inner.end", "middle", "inner2.begin", "inner2.end",
                                                     "outer", "inner.begin", "inner.end", "middle", "inner2.begin",
                                                     "inner2.end", "outer.end"}));
    EXPECT_EQ(gFrames, 0);
}

TEST_F(RoutineTest, OwnerEndingOrStopWhileAChildRunsFreesEveryFrame) {
    enum class End { Deactivate, Destroy, DestroyImmediate, StopParent, StopAll };
    for (End end : {End::Deactivate, End::Destroy, End::DestroyImmediate, End::StopParent, End::StopAll}) {
        SCOPED_TRACE(static_cast<int>(end));
        // The previous way of ending left the runner inactive or destroyed, so each round starts
        // with a new engine and a new runner.
        loglark_test::ResetEngine();
        gFrames = 0;
        runner = GameObject::Create("runner")->AddComponent<Runner>();
        Coroutine parent = runner->StartCoroutine(runner->Outer());
        StepCoreFrame();
        StepCoreFrame();  // Outer -> Middle -> inner2 is running
        // Outer, Middle and inner2; the token of inner went when it ended.
        EXPECT_EQ(gFrames, 3);
        switch (end) {
            case End::Deactivate: runner->gameObject()->SetActive(false); break;
            case End::Destroy: Destroy(runner->gameObject()); break;
            case End::DestroyImmediate: DestroyImmediate(runner->gameObject()); break;
            // The handle is that of Outer alone, yet stopping it must free the children it waits
            // for too.
            case End::StopParent: runner->StopCoroutine(parent); break;
            case End::StopAll: runner->StopAllCoroutines(); break;
        }
        // Destroy takes effect only at the end of a frame, so some steps are needed. Keep them
        // below five: Outer needs seven frames in all and two are done, so with five it would end
        // by itself and prove nothing.
        StepCoreFrames(4);
        EXPECT_EQ(gFrames, 0);
        EXPECT_EQ(RoutineScheduler::Count(), 0u);
    }
}

TEST_F(RoutineTest, DeactivationStopsRoutinesAndFreesTheirFrames) {
    runner->StartCoroutine(runner->Forever());
    runner->StartCoroutine(runner->Parent());
    EXPECT_EQ(gFrames, 3);  // Forever, Parent and its child a
    StepCoreFrame();
    runner->gameObject()->SetActive(false);
    // Checked before another step: deactivation frees the frames during the call.
    EXPECT_EQ(gFrames, 0);
    const auto before = runner->log.size();
    runner->gameObject()->SetActive(true);
    StepCoreFrames(3);
    EXPECT_EQ(runner->log.size(), before) << "a stopped routine never comes back";
}

TEST_F(RoutineTest, DestructionStopsRoutinesWithoutResumingThem) {
    runner->StartCoroutine(runner->Forever());
    Destroy(runner->gameObject());
    StepCoreFrame();  // the routine still ticks in this frame, then the object goes
    EXPECT_EQ(gFrames, 0);
    StepCoreFrames(3);
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(RoutineTest, StopCoroutineStopsOnlyThatOne) {
    Coroutine a = runner->StartCoroutine(runner->Forever());
    runner->StartCoroutine(runner->Real(10));
    EXPECT_TRUE(RoutineScheduler::IsRunning(a));
    runner->StopCoroutine(a);
    EXPECT_FALSE(RoutineScheduler::IsRunning(a));
    // Only the token of Real is left, whose ten seconds can't have passed as no frame was stepped.
    EXPECT_EQ(gFrames, 1);
    runner->StopAllCoroutines();
    EXPECT_EQ(gFrames, 0);
}

TEST_F(RoutineTest, InactiveObjectsStartNoRoutines) {
    runner->gameObject()->SetActive(false);
    // The handle returned for an inactive object tests false.
    EXPECT_FALSE(runner->StartCoroutine(runner->Forever()));
    EXPECT_EQ(gFrames, 0);
}

TEST_F(RoutineTest, AThrowingRoutineIsStoppedAndItsErrorReachesTheLoop) {
    runner->StartCoroutine(runner->Thrower());
    // The exception passes through the frame step to its caller, and the scheduler must still have
    // dropped the routine by then.
    EXPECT_THROW(StepCoreFrame(), std::runtime_error);
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

}  // namespace
