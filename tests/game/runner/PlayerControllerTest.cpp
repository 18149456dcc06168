// The runner: taps into quarter turns of the world root, the two deaths, the branch probe,
// the direction flips, pick-ups and the dash look.

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/progress/CharacterManager.h"
#include "game/progress/GameSystem.h"
#include "game/sound/SoundManager.h"
#include "game/ui/run/UiPause.h"
#include "tests/game/runner/RunnerTestSupport.h"

namespace runner_test {
namespace {

using PlayerControllerTest = RunnerTest;

// The world root's rotation is exactly `degrees` about x (its remainder by 360).
void ExpectRootAt(const GameObject* root, float degrees) {
    // The remainder is taken before the angle becomes a rotation, because a large float angle
    // would lose precision there: 9000090 degrees is compared as 90.
    const Quaternion want = AngleAxis(std::fmod(degrees, 360.0f), Vec3::right);
    const Quaternion got = root->transform()->rotation();
    const float sign = glm::dot(want, got) < 0.0f ? -1.0f : 1.0f;  // q and -q are one rotation
    EXPECT_NEAR(got.w * sign, want.w, 1e-6f) << "at " << degrees;
    EXPECT_NEAR(got.x * sign, want.x, 1e-6f) << "at " << degrees;
    EXPECT_NEAR(got.y, 0.0f, 1e-6f) << "at " << degrees;
    EXPECT_NEAR(got.z, 0.0f, 1e-6f) << "at " << degrees;
}

// A tap needs three things to turn the root: a connected input, the PLAY state and taps switched
// on. Each refusal is tried with one of them lacking, then a tap with all three.
TEST_F(PlayerControllerTest, TapsOutsidePlayOrWithTapsOffOrDisconnectedTurnNothing) {
    runner->ConnectInput();
    Tap();  // state is not PLAY yet
    Frame();
    EXPECT_FALSE(runner->isRotatingTrunk);

    SetState(State::PLAY);
    Tap();  // PLAY, but taps are still off until PLAY is announced
    Frame();
    EXPECT_FALSE(runner->isRotatingTrunk);

    // Raises the announcement by hand, since SetState left the taps off. The handler is what
    // switches taps on and marks the runner as running.
    GameManager::GameStateChanged.Raise(State::PLAY, State::GameReady);
    EXPECT_FALSE(runner->touchDisable);
    EXPECT_TRUE(runner->isPlayerRunning);
    runner->DisconnectInput();
    Tap();
    Frame();
    EXPECT_FALSE(runner->isRotatingTrunk);
    EXPECT_EQ(runner->fixedAngle, 0.0f);
    // Refused taps are not counted either, so the counter still stands at 0 here.
    EXPECT_EQ(runner->checkRotateTrunk, 0);

    runner->ConnectInput();
    runner->ConnectInput();  // connecting twice subscribes once
    Tap();
    EXPECT_TRUE(runner->isRotatingTrunk);
    // A double subscription would have handled this one tap twice and left the counter at 2.
    EXPECT_EQ(runner->checkRotateTrunk, 1);
}

TEST_F(PlayerControllerTest, SecondTapWithinOneTurnIsDropped) {
    EnterPlay();
    Tap();
    EXPECT_TRUE(runner->isRotatingTrunk);
    // fixedAngle is the target of the turn and jumps by 90 at the tap, while the root itself
    // follows over the next frames.
    EXPECT_EQ(runner->fixedAngle, 90.0f);
    Frame();
    Tap();  // mid-turn: lost, not queued
    // Unlike a tap outside play, a tap during a turn is counted, but it leaves the target alone.
    EXPECT_EQ(runner->checkRotateTrunk, 2);
    EXPECT_EQ(runner->fixedAngle, 90.0f);

    // 500 degrees a second: a quarter turn is 0.18 s, 11 frames.
    const int frames = FramesUntil([&] { return !runner->isRotatingTrunk; });
    // 90 degrees at 500 / 60 = 8.33 a frame make 10.8, so eleven steps. Part of them are done
    // before the wait starts, hence the range.
    EXPECT_GE(frames, 9);
    EXPECT_LE(frames, 11);
    EXPECT_EQ(runner->fixedAngle, 90.0f);
    ExpectRootAt(worldRoot, 90.0f);
    Seconds(0.5);
    EXPECT_EQ(runner->fixedAngle, 90.0f) << "the dropped tap never turns later";
    ASSERT_EQ(TraceLines("turn").size(), 1u);
    EXPECT_EQ(TraceLines("turn")[0], "angle=90");
}

TEST_F(PlayerControllerTest, RootStaysExactlyAtTheSumOfTurnsInBothSenses) {
    EnterPlay();
    float sum = 0.0f;
    for (int i = 0; i < 40; ++i) {
        // Four right turns, then three left, over and over. This covers repeats of one sense as
        // well as both kinds of reversal, and each block of seven adds 90 degrees to the sum.
        runner->dirRotate = (i % 7 < 4) ? Vec3::right : Vec3::left;
        sum += runner->dirRotate == Vec3::right ? 90.0f : -90.0f;
        Tap();
        ASSERT_GE(FramesUntil([&] { return !runner->isRotatingTrunk; }), 0);
        // Compared exactly: the sum consists of whole quarter turns, so no step of a turn may
        // leave a remainder in it.
        ASSERT_EQ(runner->fixedAngle, sum);
        ExpectRootAt(worldRoot, sum);
    }
    // Midway through a turn the root is between the two quarter positions, about x only.
    runner->dirRotate = Vec3::left;
    Tap();
    Frames(4);
    const Quaternion q = worldRoot->transform()->rotation();
    EXPECT_NEAR(q.y, 0.0f, 1e-6f);
    EXPECT_NEAR(q.z, 0.0f, 1e-6f);
    // Five steps of 8.33 degrees, 41.67 in all, after four frames: the first step is made with the
    // tap itself, not on the frame after it.
    ExpectRootAt(worldRoot, sum - 4.0f * 500.0f / 60.0f - 500.0f / 60.0f);
}

TEST_F(PlayerControllerTest, RootIsExactAfterAVeryLongRun) {
    // A hundred thousand turns behind: the sum is large, the root must still sit exactly.
    EnterPlay();
    // Sets the sum directly instead of turning that often. 9000000 is still exact in a float, but
    // neighbouring values there are a whole degree apart, so steps of 8.33 could not be added to
    // it cleanly.
    runner->fixedAngle = 90.0f * 100000.0f;
    Tap();
    ASSERT_GE(FramesUntil([&] { return !runner->isRotatingTrunk; }), 0);
    EXPECT_EQ(runner->fixedAngle, 90.0f * 100001.0f);
    // 100000 quarter turns are 25000 full ones, so the root must look as it does after a single
    // turn.
    ExpectRootAt(worldRoot, 90.0f);
    runner->dirRotate = Vec3::left;
    Tap();
    ASSERT_GE(FramesUntil([&] { return !runner->isRotatingTrunk; }), 0);
    ExpectRootAt(worldRoot, 0.0f);
}

// What blocks the tap is the window being shown, not its existence: the same object, once hidden,
// lets the next tap through.
TEST_F(PlayerControllerTest, TapBehindThePauseWindowIsLost) {
    EnterPlay();
    GameObject* window = GameObject::Create("UiPause");
    window->AddComponent<UiPause>();
    ASSERT_EQ(UiPause::ins.get(), window->GetComponent<UiPause>());
    window->SetActive(true);  // shown
    Tap();
    EXPECT_FALSE(runner->isRotatingTrunk);
    // The target has not moved either, so nothing of the lost tap is left to act once the window
    // closes.
    EXPECT_EQ(runner->fixedAngle, 0.0f);
    window->SetActive(false);
    Tap();
    EXPECT_TRUE(runner->isRotatingTrunk);
}

// Covers a flip of direction in the middle of a turn. The turn must still finish, and at the
// quarter position it set out for, even though the sign it reads has changed under it.
TEST_F(PlayerControllerTest, ATapThatFindsTheSenseFlippedEndsTheTurnAtItsTarget) {
    EnterPlay();
    Tap();
    Frames(2);
    runner->dirRotate = Vec3::left;  // the sense flips mid-turn
    Tap();                           // dropped, but it reverses the sign the turn reads
    EXPECT_EQ(runner->rotateAngle, -90.0f);
    Frame();
    Frame();
    // At the flip the root had turned about 25 of its 90 degrees. The turn is over two frames
    // later, well short of its usual time, and the root is put on the target kept in fixedAngle.
    EXPECT_FALSE(runner->isRotatingTrunk);
    EXPECT_EQ(runner->fixedAngle, 90.0f);
    ExpectRootAt(worldRoot, 90.0f);
}

// ---- preparation and score ---------------------------------------------------------------

class PreparedRunnerTest : public RunnerTest {
protected:
    // Length of the die clip on the figure registered below. The delays of a death are multiples
    // of it, so a test can tell that they come from the body's own clip.
    static constexpr float kBodyDie = 0.3f;
    void SetUp() override {
        RunnerTest::SetUp();
        // Registered under the path of the current character, which is where Initlize gets the
        // body from. The states have the names the runner plays, while the clip names differ on
        // purpose: state "Die" holds clip "tumble".
        Resources::RegisterPrefab(CharacterManager::PrefabPath(CharacterManager::CurrentCharacterIndex()), [] {
            GameObject* go = GameObject::Create("Figure");
            auto controller = AnimatorController::Create("Figure");
            controller->AddState("Player", AnimationClip::Create("run", 0.4f, true));
            controller->AddState("Idle", AnimationClip::Create("idle", 2.0f, true));
            controller->AddState("Die", AnimationClip::Create("tumble", kBodyDie, false));
            go->AddComponent<Animator>(controller);
            return go;
        });
        runner->dieAnim = nullptr;  // taken from the body
    }
    // Frames between the score's steps.
    std::vector<int> ScoreIntervals(int points) {
        std::vector<int> out;
        int last = Score();
        int frames = 0;
        while (static_cast<int>(out.size()) < points && frames < 100000) {
            Frame();
            ++frames;
            if (Score() != last) {
                EXPECT_EQ(Score(), last + 1);
                last = Score();
                out.push_back(frames);
                frames = 0;
            }
        }
        return out;
    }
};

// Starts from a used run, with points on the score and the sense turned left, so that each reset
// shows as a change.
TEST_F(PreparedRunnerTest, InitlizeMakesTheBodyAndResetsTheRun) {
    SetScore(50);
    runner->dirTurn = -1;
    runner->dirRotate = Vec3::left;
    // A Ref turns false once its object is destroyed, which is how the test sees the old body go.
    Ref<GameObject> old = body;
    runner->Initlize();
    EXPECT_FALSE(old) << "the old body goes at once";
    ASSERT_TRUE(runner->mBody);
    EXPECT_EQ(runner->mBody->transform()->parent(), runnerGo->transform());
    EXPECT_EQ(runner->mBody->name(), "Figure");
    ASSERT_TRUE(runner->dieAnim);
    // The clip is found through the "Die" state; its own name shows that it came from the new
    // figure.
    EXPECT_EQ(runner->dieAnim->name(), "tumble");
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(runner->dirTurn, 1);
    EXPECT_EQ(runner->dirRotate, Vec3::right);
    EXPECT_EQ(runner->mConceptManager.get(), concepts);

    // Prepared again: still one body.
    runner->Initlize();
    // Counts the direct children by name, since a second preparation that kept the first figure
    // would leave two under the runner.
    int bodies = 0;
    for (int i = 0; i < runnerGo->transform()->childCount(); ++i)
        bodies += runnerGo->transform()->GetChild(i)->gameObject()->name() == "Figure";
    EXPECT_EQ(bodies, 1);

    // The die state is the body's: played by name, its length sets the death's delays.
    EnterPlay();
    carrier->parentPlayerMovingSpeed = 0.0f;
    Tap();
    Frame();
    MakeBranch(RunnerPos() + Vector3(0.0f, 0.5f, 0.0f));
    Frame();
    Animator* animator = runner->mBody->GetComponent<Animator>();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Die"));
    // Five die lengths are 1.5 s. The runner must still be stopped at about 1.4 s and be released
    // by about 1.55 s.
    Seconds(5 * kBodyDie - 0.1);
    EXPECT_FALSE(runner->isPlayerRunning);
    Seconds(0.15);
    EXPECT_TRUE(runner->isPlayerRunning);
}

TEST_F(PreparedRunnerTest, ScoreIsWholeGameSecondsAndDoublesInADash) {
    runner->Initlize();
    // If each preparation started a counter of its own, a point would come every 30 frames instead
    // of every 60.
    runner->Initlize();  // a second preparation does not count twice
    Seconds(2.0);
    EXPECT_EQ(Score(), 0) << "nothing counts before PLAY";
    EnterPlay();
    for (int n : ScoreIntervals(3)) {
        // A point takes one second, 60 frames; the extra frame allows for rounding in the summed
        // frame times.
        EXPECT_GE(n, 60);
        EXPECT_LE(n, 61);
    }
    carrier->Dash();
    ASSERT_TRUE(carrier->isDash());
    // In a dash a point takes half a second, so 30 or 31 frames.
    for (int n : ScoreIntervals(4)) {
        EXPECT_GE(n, 30);
        EXPECT_LE(n, 31);
    }
    // Neither a branch nor the screen's edge kills while dashing.
    int deaths = 0;
    PlayerController::PlayerDie.Add([&] { ++deaths; });
    // Sets up both deaths at once, a roll that touches a branch and a place far beyond the left
    // edge, so the dash has to hold off each of them.
    Tap();
    MakeBranch(RunnerPos() + Vector3(0.2f, 0.5f, 0.0f));
    PutRunnerAtScreenX(-300.0f);
    Frames(3);
    EXPECT_EQ(deaths, 0);
    // The runner is put back off screen on every check, because runner and camera move on
    // meanwhile. The wait therefore covers the whole dash, up to its last frame.
    ASSERT_GE(FramesUntil([&] {
                  PutRunnerAtScreenX(-300.0f);
                  return !carrier->isDash();
              }),
              0);
    EXPECT_EQ(deaths, 0);
    // Back on screen before the next frame, as the dash no longer protects the runner.
    PutRunnerAtScreenX(640.0f);

    // Paused (time scale 0) or not running: the score stands.
    Time::SetTimeScale(0.0f);
    const int paused = Score();
    Seconds(3.0);
    EXPECT_EQ(Score(), paused);
    Time::SetTimeScale(1.0f);
    // With time running again the stopped runner alone must hold the score.
    runner->isPlayerRunning = false;
    Seconds(3.0);
    EXPECT_EQ(Score(), paused);
}

// ---- deaths -------------------------------------------------------------------------------

struct BranchCase {
    const char* name;
    bool turning;
    bool blockedAhead;
    bool dashing;
    bool dies;
};

class BranchContactTest : public RunnerTest, public testing::WithParamInterface<BranchCase> {};

TEST_P(BranchContactTest, OnlyARollKillsAndADashBlowsTheBranchAway) {
    const BranchCase& c = GetParam();
    EnterPlay();
    int deaths = 0;
    PlayerController::PlayerDie.Add([&] { ++deaths; });
    carrier->parentPlayerMovingSpeed = 0.0f;  // keep the runner where the branches are
    if (c.blockedAhead) {
        MakeBranch(RunnerPos() + Vector3(0.4f, 0.5f, 0.0f));
        // The probe for branches ahead runs with the frame, so the flag can be checked only after
        // one.
        Frame();
        ASSERT_TRUE(runner->isBlockedByBranch);
    }
    if (c.dashing) {
        // With no dash speed the runner stays in place, and the branch made below really touches
        // it.
        carrier->m_dashSpeed = 0.0f;
        carrier->Dash();
        ASSERT_TRUE(carrier->isDash());
    }
    if (c.turning) Tap();
    Frame();
    // Made after the tap and one frame, so that the contact happens during the turn. Half a unit
    // up puts the branch on the body.
    GameObject* branch = MakeBranch(RunnerPos() + Vector3(0.0f, 0.5f, 0.0f));
    BlowAway* blow = branch->GetComponent<BlowAway>();
    Frame();

    EXPECT_EQ(deaths, c.dies ? 1 : 0);
    EXPECT_EQ(runner->isPlayerRunning, !c.dies);
    EXPECT_EQ(runner->touchDisable, c.dies);
    EXPECT_EQ(dead->activeSelf(), c.dies);
    // Blowing away belongs to the dash alone: a branch that touches a runner standing still, or
    // kills one that rolls, stays put.
    EXPECT_EQ(blow->isPlaying(), c.dashing);
    EXPECT_EQ(TraceLines("death").size(), c.dies ? 1u : 0u);
}

// RollingWhileBlocked differs from Rolling just by the branch ahead, and that is enough for the
// runner to survive the contact.
INSTANTIATE_TEST_SUITE_P(Runner, BranchContactTest,
                         testing::Values(BranchCase{"StandingStill", false, false, false, false},
                                         BranchCase{"Rolling", true, false, false, true},
                                         BranchCase{"RollingWhileBlocked", true, true, false, false},
                                         BranchCase{"RollingInADash", true, false, true, false},
                                         BranchCase{"StillInADash", false, false, true, false}),
                         [](const testing::TestParamInfo<BranchCase>& i) { return i.param.name; });

// Follows a hit death from contact to continue: the knock to the side, the wait of five die
// lengths, the release of the world and the return of the runner.
TEST_F(PlayerControllerTest, HitDeathKnocksTheRunnerOffThenLetsTheWorldClearUp) {
    EnterPlay();
    int deaths = 0;
    PlayerController::PlayerDie.Add([&] { ++deaths; });
    carrier->parentPlayerMovingSpeed = 0.0f;
    SetScore(12);
    Tap();
    Frame();
    // Two branches of one roll touch at once: one death.
    MakeBranch(RunnerPos() + Vector3(0.0f, 0.5f, 0.0f));
    MakeBranch(RunnerPos() + Vector3(0.05f, 0.4f, 0.0f));
    // Read before the contact frame, because the death moves the carrier and later checks need the
    // place where it happened.
    const Vector3 before = RunnerPos();
    Frame();
    ASSERT_EQ(deaths, 1);
    EXPECT_EQ(TraceLines("death"), std::vector<std::string>{"kind=hit\tscore=12"});
    EXPECT_TRUE(bodyAnimator->GetCurrentAnimatorStateInfo().IsName("Die"));
    EXPECT_TRUE(dead->activeSelf());
    EXPECT_NEAR(dead->transform()->position().y, before.y + 2.0f, 1e-4f) << "placed by its offset";

    // Knocked sideways, away from the sense of the turn, in 0.3 s.
    Seconds(0.35);
    const Vector3 c = carrierGo->transform()->position();
    EXPECT_NEAR(c.x, before.x, 1e-4f);
    // A right turn knocks towards positive z. The knock changes z alone, so x must still be the
    // old one.
    EXPECT_NEAR(c.z, 0.7f, 1e-5f);

    // After five die lengths the world may clear away its trunks; the body is gone.
    Seconds(5 * kDieLength - 0.45);
    // About 0.08 s before the five die lengths are over. The next 0.2 s carry the clock past them.
    EXPECT_FALSE(runner->isPlayerRunning);
    Seconds(0.2);
    // Running here does not mean alive: the flag comes back so that the world can move on, while
    // the body is already hidden.
    EXPECT_TRUE(runner->isPlayerRunning);
    EXPECT_FALSE(body->activeSelf());

    // A continue brings it all back.
    carrier->RunAgain();
    EXPECT_TRUE(runner->isPlayerRunning);
    EXPECT_FALSE(runner->touchDisable);
    EXPECT_TRUE(body->activeSelf());
    EXPECT_EQ(carrierGo->transform()->localPosition(), Vector3(0.0f, 0.5f, 0.0f));
    // The animator takes up the run state on its next update, so a frame has to pass before it is
    // read.
    Frame();
    EXPECT_TRUE(bodyAnimator->GetCurrentAnimatorStateInfo().IsName("Player"));
}

// The mirror image of the hit above: the same contact in a left turn must end at z = -0.7. Half a
// second covers the 0.3 s of the knock.
TEST_F(PlayerControllerTest, HitDuringALeftTurnKnocksTheOtherWay) {
    EnterPlay();
    carrier->parentPlayerMovingSpeed = 0.0f;
    runner->dirRotate = Vec3::left;
    Tap();
    Frame();
    MakeBranch(RunnerPos() + Vector3(0.0f, 0.5f, 0.0f));
    Seconds(0.5);
    EXPECT_NEAR(carrierGo->transform()->position().z, -0.7f, 1e-5f);
}

TEST_F(PlayerControllerTest, BranchAheadHoldsTheCarrierWhileOtherThingsAheadChangeNothing) {
    EnterPlay();
    Frame();
    const float x0 = carrierGo->transform()->position().x;
    Frame();
    EXPECT_GT(carrierGo->transform()->position().x, x0) << "runs while the way is free";

    GameObject* branch = MakeBranch(RunnerPos() + Vector3(0.45f, 0.5f, 0.0f));
    Frame();
    ASSERT_TRUE(runner->isBlockedByBranch);
    const float held = carrierGo->transform()->position().x;
    Seconds(1.0);
    // Exactly equal, not nearly: a held carrier makes no step at all, rather than small ones.
    EXPECT_EQ(carrierGo->transform()->position().x, held);
    EXPECT_TRUE(runner->isPlayerRunning) << "held up, not dead";

    // A coin in the ray's way leaves the flag as it was.
    GameObject* coin = MakePickup("Untagged", RunnerPos() + Vector3(0.3f, 0.5f, 1.5f));
    (void)coin;
    Destroy(branch);
    // One frame for the branch to go and one for the probe to look again.
    Frame();
    Frame();
    EXPECT_FALSE(runner->isBlockedByBranch);
    GameObject* rock = MakePickup("Untagged", RunnerPos() + Vector3(0.55f, 0.5f, 0.0f));
    // Set by hand, since the rock would not set it. The probe has three results: a branch ahead
    // sets the flag, nothing ahead clears it, and anything else leaves it as it is.
    runner->isBlockedByBranch = true;
    Frame();
    EXPECT_TRUE(runner->isBlockedByBranch) << "something else ahead keeps the flag";
    Destroy(rock);
    Frame();
    Frame();
    EXPECT_FALSE(runner->isBlockedByBranch);
}

// A screen x in pixels and what it leads to. The warning begins between 140 and 120, before the
// runner has left the screen; death comes between -60 and -80, once it is some way beyond the left
// edge. A dying runner has the warning on too.
struct ScreenCase {
    float sx;
    bool wet;
    bool dies;
};

class ScreenEdgeTest : public RunnerTest, public testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenEdgeTest, WetWarningThenScreenOutDeath) {
    const ScreenCase& c = GetParam();
    EnterPlay();
    int deaths = 0;
    PlayerController::PlayerDie.Add([&] { ++deaths; });
    carrier->parentPlayerMovingSpeed = 0.0f;
    SetScore(13);
    PutRunnerAtScreenX(c.sx);
    // Read before the frame, because the dead figure is placed relative to where the runner was
    // when it died.
    const Vector3 at = RunnerPos();
    Frame();
    EXPECT_EQ(effectWet->activeSelf(), c.wet) << c.sx;
    EXPECT_EQ(deaths, c.dies ? 1 : 0) << c.sx;
    EXPECT_EQ(dead->activeSelf(), c.dies);
    if (c.dies) {
        EXPECT_EQ(TraceLines("death"), std::vector<std::string>{"kind=screen\tscore=13"});
        // This death freezes the body by switching its animator off, whereas a hit plays the die
        // state.
        EXPECT_FALSE(bodyAnimator->enabled()) << "the body stops where it is";
        const Vector3 want = at + Vector3(4.0f, 5.0f, 0.0f);
        EXPECT_NEAR(glm::length(dead->transform()->position() - want), 0.0f, 1e-4f);
    }
}

// The pairs 140 and 120, and -60 and -80, enclose the two limits from both sides, so a limit moved
// by more than a few pixels fails a case.
INSTANTIATE_TEST_SUITE_P(Runner, ScreenEdgeTest,
                         testing::Values(ScreenCase{400.0f, false, false}, ScreenCase{140.0f, false, false},
                                         ScreenCase{120.0f, true, false}, ScreenCase{0.0f, true, false},
                                         ScreenCase{-60.0f, true, false}, ScreenCase{-80.0f, true, true},
                                         ScreenCase{-500.0f, true, true}));

TEST_F(PlayerControllerTest, ScreenTestSleepsOutsidePlayAndSparesADashingRunner) {
    int deaths = 0;
    PlayerController::PlayerDie.Add([&] { ++deaths; });
    carrier->parentPlayerMovingSpeed = 0.0f;
    PutRunnerAtScreenX(-200.0f);
    // Running and off screen, yet not in PLAY: the state alone has to keep the screen test asleep.
    runner->isPlayerRunning = true;
    SetState(State::GameOver);  // the runner runs again after a death to clear the trunks
    Frames(3);
    EXPECT_EQ(deaths, 0);
    EXPECT_FALSE(effectWet->activeSelf());

    EnterPlay();
    carrier->m_dashSpeed = 0.0f;
    // The dash starts before the frames below run, so the screen test never meets an unprotected
    // runner.
    carrier->Dash();
    ASSERT_TRUE(carrier->isDash());
    PutRunnerAtScreenX(-200.0f);
    Frames(3);
    EXPECT_EQ(deaths, 0);
    EXPECT_FALSE(dead->activeSelf()) << "no death looks for a runner that cannot die";
    EXPECT_TRUE(bodyAnimator->enabled());
}

// Time stands still behind the pause window (and with the time scale at 0): a runner that the
// screen left behind, or that a branch of a roll touched, dies only once the game runs again,
// never under the window.
struct FrozenCase {
    const char* name;
    bool byWindow;  // else by the time scale alone
    bool hit;       // else left behind by the screen
};

class FrozenDeathTest : public RunnerTest, public testing::WithParamInterface<FrozenCase> {};

TEST_P(FrozenDeathTest, NoDeathWhileTimeStandsStillItComesOnTheResume) {
    const FrozenCase& c = GetParam();
    GameObject* window = GameObject::Create("UiPause");
    window->AddComponent<UiPause>();
    window->SetActive(false);
    EnterPlay();
    int deaths = 0;
    // The state change matters for the count. A screen death leaves isPlayerRunning true with the
    // runner still off screen, and leaving PLAY is what keeps the screen test from killing it
    // again.
    PlayerController::PlayerDie.Add([&] {
        ++deaths;
        SetState(State::GameOver);  // as the game flow leaves the run
    });
    carrier->parentPlayerMovingSpeed = 0.0f;
    // The roll has to begin before time stops, since a tap behind the window would be lost.
    if (c.hit) {
        Tap();
        Frame();
        ASSERT_TRUE(runner->isRotatingTrunk);
    }
    if (c.byWindow)
        window->SetActive(true);
    else
        Time::SetTimeScale(0.0f);
    if (c.hit)
        MakeBranch(RunnerPos() + Vector3(0.0f, 0.5f, 0.0f));
    else
        PutRunnerAtScreenX(-200.0f);
    // Frames still pass while time stands still, so the contact or the off-screen place is there
    // to be noticed, and must not be acted on.
    Frames(3);
    EXPECT_EQ(deaths, 0);
    EXPECT_TRUE(TraceLines("death").empty());
    EXPECT_TRUE(runner->isPlayerRunning);
    EXPECT_FALSE(dead->activeSelf());

    // Both ways of stopping time are undone here, whichever one the case used.
    window->SetActive(false);
    Time::SetTimeScale(1.0f);
    Frame();
    EXPECT_EQ(deaths, 1) << "on the first frame that runs";
    EXPECT_EQ(TraceLines("death"), std::vector<std::string>{c.hit ? "kind=hit\tscore=0" : "kind=screen\tscore=0"});
    // The two deaths differ here: a hit stops the runner, a screen death leaves the flag on.
    EXPECT_EQ(runner->isPlayerRunning, !c.hit);
    EXPECT_TRUE(dead->activeSelf());
    Frames(2);
    EXPECT_EQ(deaths, 1) << "once";
}

INSTANTIATE_TEST_SUITE_P(Runner, FrozenDeathTest,
                         testing::Values(FrozenCase{"ScreenBehindTheWindow", true, false},
                                         FrozenCase{"ScreenAtTimeScaleZero", false, false},
                                         FrozenCase{"HitBehindTheWindow", true, true},
                                         FrozenCase{"HitAtTimeScaleZero", false, true}),
                         [](const testing::TestParamInfo<FrozenCase>& i) { return i.param.name; });

// ---- direction flips ----------------------------------------------------------------------

struct FlipCase {
    const char* name;
    int concept_;
    int every;
    int upTo;
    std::vector<std::string> flips;
    std::vector<int> warnings;
};

class FlipTest : public RunnerTest, public testing::WithParamInterface<FlipCase> {};

TEST_P(FlipTest, SenseFlipsOncePerMultipleFromTheSecondMap) {
    const FlipCase& c = GetParam();
    concepts->SetConcept_NoEvent(c.concept_);
    gm->changeRotateDirectionScore = c.every;
    std::vector<int> warnings;
    std::vector<Vector3> senses;
    // The score is set by hand and held for 60 frames, so a flip has many chances to repeat within
    // one score and must still come once.
    for (int s = 0; s <= c.upTo; ++s) {
        SetScore(s);
        // One game-second per point, as in play.
        for (int f = 0; f < 60; ++f) {
            const bool wasPlaying = emotion->mIsPlay_Rotation;
            Frame();
            // Notes just the frame on which the sign goes from off to on; one that stays on across
            // frames or scores is a single warning.
            if (!wasPlaying && emotion->mIsPlay_Rotation) warnings.push_back(s);
        }
        senses.push_back(runner->dirRotate);
    }
    EXPECT_EQ(TraceLines("flip"), c.flips);
    EXPECT_EQ(warnings, c.warnings);
    // The sense after each score: right until the first flip, then alternating.
    int flipped = 0;
    for (int s = 0; s <= c.upTo; ++s) {
        // Works out the rule independently of the runner. With a spacing of 20 the sense is left
        // from 20, right from 40 and left again from 60. Zero is excluded by name because 0 % 20
        // is 0 as well.
        if (c.concept_ >= 2 && c.every > 0 && s != 0 && s % c.every == 0) ++flipped;
        EXPECT_EQ(senses[static_cast<std::size_t>(s)], flipped % 2 ? Vec3::left : Vec3::right) << "score " << s;
    }
}

// Each upTo ends just past a multiple or well short of the next, so the last flip has been seen
// and no further one is due.
INSTANTIATE_TEST_SUITE_P(
    Runner, FlipTest,
    testing::Values(FlipCase{"FirstMapNever", 1, 20, 45, {}, {}},
                    FlipCase{"SecondMap", 2, 20, 61, {"score=20", "score=40", "score=60"}, {19, 39, 59}},
                    FlipCase{"LaterMapOtherSpacing", 7, 5, 16, {"score=5", "score=10", "score=15"}, {4, 9, 14}},
                    // A scene that sets no spacing gets no flips rather than a division by zero.
                    FlipCase{"NoSpacing", 3, 0, 5, {}, {}}),
    [](const testing::TestParamInfo<FlipCase>& i) { return i.param.name; });

// Holding the score on a multiple is where a flip could repeat on every frame. An even number of
// flips would also bring the sense back to right, so the trace is checked along with the sense.
TEST_F(PlayerControllerTest, AScoreThatStandsStillFlipsOnceAndZeroNever) {
    concepts->SetConcept_NoEvent(2);
    SetScore(0);
    Seconds(5.0);
    EXPECT_TRUE(TraceLines("flip").empty());
    EXPECT_EQ(runner->dirRotate, Vec3::right);

    // The continue offer holds the score for ten seconds: still one flip.
    SetScore(40);
    Seconds(10.0);
    EXPECT_EQ(TraceLines("flip"), std::vector<std::string>{"score=40"});
    EXPECT_EQ(runner->dirRotate, Vec3::left);
    EXPECT_EQ(runner->dirTurn, -1);

    // A left turn then rolls the other way.
    EnterPlay();
    // The flips above happened before play began, and the sense they left is the one the first tap
    // uses.
    Tap();
    EXPECT_EQ(runner->fixedAngle, -90.0f);
    ASSERT_GE(FramesUntil([&] { return !runner->isRotatingTrunk; }), 0);
    ExpectRootAt(worldRoot, -90.0f);
}

// ---- pick-ups -----------------------------------------------------------------------------

TEST_F(PlayerControllerTest, CoinsPayByTheScoreOnceEach) {
    struct Case {
        int score;
        int coins;
    };
    EnterPlay();
    carrier->parentPlayerMovingSpeed = 0.0f;
    // A second collider on the body: both meet the coin in one pass.
    auto* bodyBox = body->AddComponent<BoxCollider>();
    // With two triggers on the body the coin is met twice in the same pass, and a coin that paid
    // per contact would show double amounts below.
    bodyBox->SetIsTrigger(true);
    bodyBox->SetSize({0.3f, 0.3f, 0.3f});
    bodyBox->SetCenter({0.0f, 0.5f, 0.0f});
    // playOnAwake is off, so a burst found playing was started by the pick-up and not by its own
    // creation.
    Prefab burst{"Effect/CoinBurst", [] {
                     GameObject* go = GameObject::Create("CoinBurst");
                     go->AddComponent<ParticleSystem>()->main.playOnAwake = false;
                     return go;
                 }};
    runner->coinParticle = burst;

    // 60 and 61 lie on either side of the step from one coin to two.
    for (const Case c : {Case{60, 1}, Case{61, 2}}) {
        SetScore(c.score);
        const int before = CoinManager::Instance->DisplayCoin();
        Ref<GameObject> coin = MakePickup("Gold", RunnerPos() + Vector3(0.0f, 0.5f, 0.0f));
        Frame();
        EXPECT_EQ(GameSystem::ScoreToCoin(c.score), c.coins);
        EXPECT_EQ(CoinManager::Instance->DisplayCoin() - before, c.coins) << "score " << c.score;
        EXPECT_FALSE(coin) << "taken";
        GameObject* fx = GameObject::Find("CoinBurst");
        ASSERT_NE(fx, nullptr);
        EXPECT_TRUE(fx->GetComponent<ParticleSystem>()->isPlaying());
        EXPECT_TRUE(emotion->mIsPlay_CoinGet);
        // Also clears the way for the second case, which looks its burst up by the same name.
        Seconds(0.6);
        EXPECT_EQ(GameObject::Find("CoinBurst"), nullptr) << "the burst lasts timeToDestroyParticle";
    }
    EXPECT_EQ(TraceLines("pickup"), (std::vector<std::string>{"kind=Gold\tamount=1", "kind=Gold\tamount=2"}));
}

// A dash coin is used up in either case, but it starts a dash just for a running runner. That is
// why the trace holds two pick-ups and one dash.
TEST_F(PlayerControllerTest, DashCoinStartsADashOnlyForARunningRunner) {
    carrier->parentPlayerMovingSpeed = 0.0f;
    // Not running (dead, or not started): the coin goes, no dash.
    Ref<GameObject> first = MakePickup("DashCoin", RunnerPos() + Vector3(0.0f, 0.5f, 0.0f));
    Frame();
    EXPECT_FALSE(first);
    EXPECT_FALSE(carrier->isDash());

    EnterPlay();
    Ref<GameObject> second = MakePickup("DashCoin", RunnerPos() + Vector3(0.0f, 0.5f, 0.0f));
    Frame();
    EXPECT_FALSE(second);
    EXPECT_TRUE(carrier->isDash());
    EXPECT_EQ(TraceLines("pickup"), (std::vector<std::string>{"kind=DashCoin\tamount=0", "kind=DashCoin\tamount=0"}));
    EXPECT_EQ(TraceLines("dash"), std::vector<std::string>{"on=1"});
    EXPECT_TRUE(emotion->mIsPlay_CoinGet);
}

// Counts the plays of each sound. The clips made here are 20 s long, so a play stays counted for
// 14 s and the counts add up over the test instead of dropping back.
TEST_F(PlayerControllerTest, SoundsOfTurnsPickUpsAndBothDeaths) {
    SoundManager* sm = nullptr;
    {
        loglark_test::LogCapture quiet;  // the content's clips are not registered here
        sm = SoundManager::Place();
    }
    // Long silent clips: a clip counts as playing for 0.7 of its length.
    for (Sound* s : {&sm->rotateTrunk, &sm->coin, &sm->dash_run, &sm->hitTrunk, &sm->gameOver, &sm->screenOut})
        s->clip = AudioClip::Create("clip", 8000, 1, std::vector<float>(8000 * 20, 0.0f));
    Frame();
    EnterPlay();
    carrier->parentPlayerMovingSpeed = 0.0f;

    MakePickup("Gold", RunnerPos() + Vector3(0.0f, 0.5f, 0.0f));
    Frame();
    EXPECT_EQ(sm->coin.simultaneousPlayCount, 1);
    MakePickup("DashCoin", RunnerPos() + Vector3(0.0f, 0.5f, 0.0f));
    Frame();
    EXPECT_EQ(sm->dash_run.simultaneousPlayCount, 1);
    // The dash has to be over first, or the branch below would be blown away instead of killing
    // the runner.
    ASSERT_GE(FramesUntil([&] { return !carrier->isDash(); }), 0);

    Tap();
    EXPECT_EQ(sm->rotateTrunk.simultaneousPlayCount, 1);
    Frame();
    MakeBranch(RunnerPos() + Vector3(0.0f, 0.5f, 0.0f));
    Frame();
    EXPECT_EQ(sm->hitTrunk.simultaneousPlayCount, 1);
    EXPECT_EQ(sm->gameOver.simultaneousPlayCount, 0) << "the game-over sound waits four die lengths";
    // The small extra takes the clock just past the delay, so the sound has started when it is
    // counted.
    Seconds(4 * kDieLength + 0.05);
    EXPECT_EQ(sm->gameOver.simultaneousPlayCount, 1);

    // The screen-out death sounds both at once.
    carrier->RunAgain();
    PutRunnerAtScreenX(-100.0f);
    Frame();
    EXPECT_EQ(sm->screenOut.simultaneousPlayCount, 1);
    // Two, because the game-over sound of the hit death still counts as playing.
    EXPECT_EQ(sm->gameOver.simultaneousPlayCount, 2);
}

// ---- dash look ----------------------------------------------------------------------------

TEST_F(PlayerControllerTest, DashLookLeansAndTrailsThenFadesBack) {
    // Calls the look of the dash directly, without a dash of the carrier, so the lean and the
    // trail are tested on their own.
    runner->Dash_Start();
    EXPECT_TRUE(trail->emitting());
    EXPECT_FLOAT_EQ(trail->time(), 0.5f);
    Seconds(0.25);
    EXPECT_NEAR(runnerGo->transform()->localEulerAngles().x, 20.0f, 1e-3f);

    runner->Dash_Stop();
    Seconds(0.25);
    EXPECT_NEAR(runnerGo->transform()->localEulerAngles().x, 0.0f, 1e-3f);
    // The trail shrinks from 0.5 to 0 in half a second, so halfway through it stands at 0.25. The
    // tolerance allows for a frame or so either way.
    EXPECT_NEAR(trail->time(), 0.25f, 0.03f);
    EXPECT_TRUE(trail->emitting());
    // 0.55 s after the stop the fade is over, and only then does the trail stop emitting; at 0.25
    // s it still did.
    Seconds(0.3);
    EXPECT_FALSE(trail->emitting());

    // A dash that starts while the last one's trail still fades keeps its trail.
    runner->Dash_Start();
    runner->Dash_Stop();
    Seconds(0.2);
    runner->Dash_Start();
    // The earlier fade had 0.3 s left to run. Waiting 0.6 s goes past that end, where a fade that
    // was not cancelled would have switched the new trail off.
    Seconds(0.6);
    EXPECT_TRUE(trail->emitting());
    EXPECT_FLOAT_EQ(trail->time(), 0.5f);
}

}  // namespace
}  // namespace runner_test
