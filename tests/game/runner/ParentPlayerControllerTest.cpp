// The carrier: when it moves the runner, the speed steps, the dash and its timeline, the
// small signs and the title-screen entrance.

#include "engine/render/ParticleSystem.h"
#include "game/anim/LoopRotation.h"
#include "game/world/GameDeltaTime.h"
#include "tests/game/runner/RunnerTestSupport.h"

namespace runner_test {
namespace {

using ParentPlayerControllerTest = RunnerTest;

// Follows the title-screen entrance from start to finish. The carrier saves its place in
// mStartPosition and waits at x 1000; BringInCenter puts it back at scale 0.3 and grows it to the
// scale it was built with, and the spin starts once the growth is over.
TEST_F(ParentPlayerControllerTest, WaitsOutOfSightThenGrowsInAtItsPlaceAndSpins) {
    GameObject* go = nullptr;
    ParentPlayerController* c = nullptr;
    LoopRotation* spin = nullptr;
    ParticleSystem* dust = nullptr;
    {
        BuildScope build;
        go = GameObject::Create("TitleCarrier");
        go->transform()->SetPosition({3.0f, 2.0f, 1.0f});
        go->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
        c = go->AddComponent<ParentPlayerController>();
        spin = go->AddComponent<LoopRotation>();
        dust = go->AddComponent<ParticleSystem>();
        c->loopRotation = spin;
        c->particleDust = dust;
    }
    EXPECT_EQ(ParentPlayerController::ins.get(), c);
    EXPECT_EQ(go->transform()->position(), Vector3(1000.0f, 0.0f, 0.0f));
    EXPECT_EQ(c->mStartPosition, Vector3(3.0f, 2.0f, 1.0f));
    EXPECT_FALSE(spin->enabled());
    EXPECT_FALSE(dust->isPlaying());

    c->BringInCenter();
    EXPECT_EQ(go->transform()->position(), Vector3(3.0f, 2.0f, 1.0f));
    EXPECT_EQ(go->transform()->localScale(), Vector3(0.3f, 0.3f, 0.3f));
    // The growth ends somewhere between 0.1 s and 0.35 s, so the spin is checked on both sides of
    // that moment.
    Seconds(0.1);
    EXPECT_FALSE(spin->enabled());
    Seconds(0.25);
    EXPECT_EQ(go->transform()->localScale(), Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_TRUE(spin->enabled());

    c->StartDustEffect();
    EXPECT_TRUE(dust->isEmitting());
    c->StopDustEffect();
    EXPECT_FALSE(dust->isEmitting());

    // Off to the run: the spin stops, also when the entrance is cut short.
    c->BringInCenter();
    Seconds(0.1);
    c->ReadyForRun();
    // The entrance was cut at 0.1 s, before its spin had started. Waiting past its normal end
    // shows that the spin does not start late, and the scale must be back at 2 rather than stuck
    // part way.
    Seconds(0.5);
    EXPECT_FALSE(spin->enabled());
    EXPECT_EQ(go->transform()->localScale(), Vector3(2.0f, 2.0f, 2.0f));

    Destroy(go);
    Frame();
    EXPECT_EQ(ParentPlayerController::ins.get(), nullptr);
}

// One row of the movement table: the conditions set on the runner, and whether the carrier should
// move under them. In a dash the other conditions no longer count.
struct MoveCase {
    const char* name;
    State state;
    bool running;
    bool blocked;
    bool rotating;
    bool tapsOff;
    bool dash;
    bool moves;
};

class CarrierMoveTest : public RunnerTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(CarrierMoveTest, MovesOnlyWhenTheRunnerMayRunOrInADash) {
    const MoveCase& c = GetParam();
    EnterPlay();
    if (c.blocked) MakeBranch(RunnerPos() + Vector3(0.45f, 0.5f, 0.0f));
    if (c.dash) carrier->Dash();
    // This frame lets the branch probe see the branch. The flags are written after it and after
    // Dash, since a dash can be started only while the runner runs.
    Frame();
    SetState(c.state);
    runner->isPlayerRunning = c.running;
    runner->touchDisable = c.tapsOff;
    runner->isRotatingTrunk = c.rotating;
    const float x0 = carrierGo->transform()->position().x;
    Frames(10);
    const float moved = carrierGo->transform()->position().x - x0;
    const float speed = c.dash ? 15.0f : 8.0f;
    // Ten frames cover 10 x 8 / 60 = 1.333 units at the running speed and 10 x 15 / 60 = 2.5 in a
    // dash.
    EXPECT_NEAR(moved, c.moves ? 10.0f * speed / 60.0f : 0.0f, 1e-4f);
    runner->isRotatingTrunk = false;
}

INSTANTIATE_TEST_SUITE_P(
    Carrier, CarrierMoveTest,
    testing::Values(MoveCase{"Running", State::PLAY, true, false, false, false, false, true},
                    MoveCase{"NotPlay", State::GameOver, true, false, false, false, false, false},
                    MoveCase{"NotRunning", State::PLAY, false, false, false, false, false, false},
                    MoveCase{"BranchAhead", State::PLAY, true, true, false, false, false, false},
                    MoveCase{"Turning", State::PLAY, true, false, true, false, false, false},
                    MoveCase{"TapsOff", State::PLAY, true, false, false, true, false, false},
                    MoveCase{"DashThroughABranch", State::PLAY, true, true, false, false, true, true},
                    MoveCase{"DashWhileTurning", State::PLAY, true, false, true, false, true, true},
                    MoveCase{"DashOutsidePlay", State::GameOver, false, false, false, true, true, true}),
    [](const testing::TestParamInfo<MoveCase>& i) { return i.param.name; });

// A step adds 0.5 to the speed and moves m_speedTriggerValue on by 30. The value records which
// multiples have been used, so one score cannot pay for two steps.
TEST_F(ParentPlayerControllerTest, SpeedStepsEveryThirtyPointsAtMostOneEveryTwoSeconds) {
    EnterPlay();
    SetScore(29);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(carrier->parentPlayerMovingSpeed, 8.0f);
    SetScore(30);
    Frame();
    EXPECT_FLOAT_EQ(carrier->parentPlayerMovingSpeed, 8.5f);
    EXPECT_EQ(carrier->m_speedTriggerValue, 30);

    // A run that starts late (a map skip) catches up one step per two seconds, up to 14.
    SetScore(400);
    std::vector<float> speeds;
    std::vector<int> frames;
    float last = carrier->parentPlayerMovingSpeed;
    // Thirty seconds leave room for the twelve steps still owed, one every two seconds. Score 400
    // covers the multiples 60 to 390; the first eleven raise 8.5 to 14, and the twelfth is counted
    // without any change of speed.
    for (int f = 0; f < 60 * 30; ++f) {
        Frame();
        if (carrier->parentPlayerMovingSpeed != last) {
            last = carrier->parentPlayerMovingSpeed;
            speeds.push_back(last);
            frames.push_back(f);
        }
    }
    const std::vector<float> want{9.0f, 9.5f, 10.0f, 10.5f, 11.0f, 11.5f, 12.0f, 12.5f, 13.0f, 13.5f, 14.0f};
    EXPECT_EQ(speeds, want);
    // Starts at the second entry because the first has no earlier step to be measured from. Two
    // seconds are 120 frames.
    for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_NEAR(frames[i] - frames[i - 1], 120, 2) << i;
    EXPECT_EQ(carrier->m_speedTriggerValue, 390) << "steps past the cap are still counted";

    // No steps outside PLAY.
    SetState(State::GameOver);
    // The speed is put back below the cap by hand, so that the cap cannot be what keeps it still.
    // Score 1000 would otherwise allow a step at once.
    carrier->parentPlayerMovingSpeed = 8.0f;
    SetScore(1000);
    Seconds(3.0);
    EXPECT_FLOAT_EQ(carrier->parentPlayerMovingSpeed, 8.0f);
    EXPECT_EQ(carrier->m_speedTriggerValue, 390);
}

// The dash is timed in game time, which runs twice as fast while it lasts, so its nine
// game-seconds take 4.5 real ones. The frame counts below are real frames, turned into seconds
// with dt.
TEST_F(ParentPlayerControllerTest, DashTimelineAndDoubleGameTime) {
    EnterPlay();
    const float dt = 1.0f / 60.0f;
    EXPECT_NEAR(GameDeltaTime::deltaTime(), dt, 1e-6f);
    carrier->Dash();
    ASSERT_TRUE(carrier->isDash());
    EXPECT_FLOAT_EQ(carrier->parentPlayerMovingSpeed, 15.0f);
    EXPECT_FLOAT_EQ(carrier->m_moveSpeed_backup, 8.0f);
    EXPECT_TRUE(trail->emitting());
    Frame();
    EXPECT_NEAR(GameDeltaTime::deltaTime(), 2.0f * dt, 1e-6f);

    // A second dash coin changes nothing: the saved speed stays the running one.
    carrier->Dash();
    // Saving again here would store 15 as the running speed, and the runner would never slow down
    // after the dash.
    EXPECT_FLOAT_EQ(carrier->m_moveSpeed_backup, 8.0f);

    // Six game-seconds at double speed: the ending warning at 3 s.
    const int warnAt = FramesUntil([&] { return effSlow->activeSelf(); }) + 1;
    // The 1 added above is the frame run before FramesUntil began to count; slowAt adds one for
    // the same reason. Six game-seconds at double time are 3 s, with 2.5 frames of slack.
    EXPECT_NEAR(warnAt * dt, 3.0f, 2.5f * dt);
    Frame();
    EXPECT_GT(slowAlpha->m_twn.IsActive() ? 1 : 0, 0) << "fading in";

    // Nine game-seconds: the speed drops back at 4.5 s...
    const int slowAt = warnAt + 1 + FramesUntil([&] { return carrier->parentPlayerMovingSpeed < 15.0f; });
    EXPECT_NEAR(slowAt * dt, 4.5f, 2.5f * dt);
    EXPECT_FLOAT_EQ(carrier->parentPlayerMovingSpeed, 8.0f);
    EXPECT_TRUE(carrier->isDash()) << "still invincible while the warning fades";

    // ...and the dash, its invincibility and the double time end the fade's 0.3 s later.
    const int endAt = slowAt + FramesUntil([&] { return !carrier->isDash(); });
    EXPECT_NEAR(endAt * dt, 4.8f, 3.5f * dt);
    EXPECT_FALSE(effSlow->activeSelf());
    Frame();
    EXPECT_NEAR(GameDeltaTime::deltaTime(), dt, 1e-6f);
    // One line for the start and one for the end, so the second Dash left no trace either.
    EXPECT_EQ(TraceLines("dash"), (std::vector<std::string>{"on=1", "on=0"}));
}

// The score step at 30 is marked as used while the dash owns the speed. When the dash ends the
// saved 8 comes back, not 8.5, and waiting longer does not bring the step back.
TEST_F(ParentPlayerControllerTest, ASpeedStepDuringADashIsUsedUpForNothing) {
    EnterPlay();
    carrier->Dash();
    SetScore(30);
    Frame();
    EXPECT_EQ(carrier->m_speedTriggerValue, 30);
    EXPECT_FLOAT_EQ(carrier->parentPlayerMovingSpeed, 15.0f);
    ASSERT_GE(FramesUntil([&] { return !carrier->isDash(); }), 0);
    EXPECT_FLOAT_EQ(carrier->parentPlayerMovingSpeed, 8.0f);
    Seconds(3.0);
    EXPECT_FLOAT_EQ(carrier->parentPlayerMovingSpeed, 8.0f) << "the step is not taken again";
}

// The test never enters PLAY, so the runner is not running and the dash is refused without a trace
// line.
TEST_F(ParentPlayerControllerTest, DashNeedsARunningRunner) {
    carrier->Dash();
    EXPECT_FALSE(carrier->isDash());
    EXPECT_TRUE(TraceLines("dash").empty());
}

// Whichever sign is already up wins, and the later request is dropped rather than queued. The wet
// sign is switched off by hand so that the joy sign can be shown and the rule checked the other
// way round.
TEST_F(ParentPlayerControllerTest, WetAndJoySignsExcludeEachOther) {
    carrier->ShowEffect_Wet();
    EXPECT_TRUE(effectWet->activeSelf());
    carrier->PlayEffect_Joy();
    EXPECT_FALSE(effectJoy->activeSelf());
    effectWet->SetActive(false);
    carrier->PlayEffect_Joy();
    EXPECT_TRUE(effectJoy->activeSelf());
    carrier->ShowEffect_Wet();
    EXPECT_FALSE(effectWet->activeSelf());
}

TEST_F(ParentPlayerControllerTest, MorningGreetsOnlyPastThirtyPoints) {
    struct Case {
        DayNightState state;
        int score;
        bool greets;
    };
    for (const Case c : {Case{DayNightState::Day, 30, false}, Case{DayNightState::Day, 31, true},
                         Case{DayNightState::Night, 80, false}, Case{DayNightState::Dawn, 80, false}}) {
        // Clears the greeting left by the row before. Without it the Night row would still see the
        // flag set by the Day row at 31.
        emotion->StopEffect_Morning();
        SetScore(c.score);
        GameMessage::Event_ChangedDayNightState(c.state);
        EXPECT_EQ(emotion->mIsPlay_morning, c.greets) << static_cast<int>(c.state) << " at " << c.score;
    }
}

}  // namespace
}  // namespace runner_test
