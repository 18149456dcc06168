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
        co_await WaitUntil([this] { return flag; });
        log.push_back("until");
        co_await WaitWhile([this] { return flag; });
        log.push_back("while");
    }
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
    Routine Forever() {
        FrameToken t;
        for (;;) {
            co_await NextFrame();
            log.push_back("tick");
        }
    }
    Routine Thrower() {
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
    StepCoreFrames(60, 0.02);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"real"}));
    Time::SetTimeScale(1);
    StepCoreFrames(24, 0.02);
    EXPECT_EQ(runner->log.size(), 1u) << "0.48 game-seconds";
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
    StepCoreFrames(3);
    runner->flag = false;
    StepCoreFrame();
    EXPECT_EQ(runner->log, (std::vector<std::string>{"until", "while"}));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEnd) {
    runner->StartCoroutine(runner->Parent());
    EXPECT_EQ(runner->log, (std::vector<std::string>{"parent.begin", "a.begin"}));
    StepCoreFrame();
    EXPECT_EQ(runner->log, (std::vector<std::string>{"parent.begin", "a.begin", "a.end", "parent.mid", "b.begin"}));
    StepCoreFrame();
    EXPECT_EQ(runner->log.back(), "parent.end");
    EXPECT_EQ(gFrames, 0);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesAndFreesTheirFrames) {
    runner->StartCoroutine(runner->Forever());
    runner->StartCoroutine(runner->Parent());
    EXPECT_EQ(gFrames, 3);  // Forever, Parent and its child a
    StepCoreFrame();
    runner->gameObject()->SetActive(false);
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
    EXPECT_EQ(gFrames, 1);
    runner->StopAllCoroutines();
    EXPECT_EQ(gFrames, 0);
}

TEST_F(RoutineTest, InactiveObjectsStartNoRoutines) {
    runner->gameObject()->SetActive(false);
    EXPECT_FALSE(runner->StartCoroutine(runner->Forever()));
    EXPECT_EQ(gFrames, 0);
}

TEST_F(RoutineTest, AThrowingRoutineIsStoppedAndItsErrorReachesTheLoop) {
    runner->StartCoroutine(runner->Thrower());
    EXPECT_THROW(StepCoreFrame(), std::runtime_error);
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

}  // namespace
