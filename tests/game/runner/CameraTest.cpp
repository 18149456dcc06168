// The game camera: scrolling speed and catch-up, when it waits, the shake layers, the
// orthographic fit to the screen, the 2D touch test and the smoothed follower.

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Screen.h"
#include "game/runner/CameraController.h"
#include "game/runner/CameraFollow.h"
#include "game/runner/PCameraScissor.h"
#include "game/runner/PGameCam.h"
#include "game/runner/PShake.h"
#include "tests/game/runner/RunnerTestSupport.h"

namespace runner_test {
namespace {

// Puts a CameraController on the camera object that RunnerTest::SetUp makes, so the base set-up
// has to run first. EnterPlay alone does not move the camera; a test also calls controller->Play()
// for that.
class CameraTest : public RunnerTest {
protected:
    void SetUp() override {
        RunnerTest::SetUp();
        controller = camGo->AddComponent<CameraController>();
        controller->gameManager = gm;
        controller->parentPlayerController = carrier;
        controller->playerController = runner;
    }
    float CamX() const { return camGo->transform()->position().x; }
    // Sets the gap the speed rule works on: afterwards runner x minus camera x equals ahead, while
    // height and depth stay as they were. Zero puts both at the same x.
    void PutCameraBehind(float ahead) {
        const Vector3 p = camGo->transform()->position();
        camGo->transform()->SetPosition({RunnerPos().x - ahead, p.y, p.z});
    }

    CameraController* controller = nullptr;
};

TEST_F(CameraTest, WaitsAtItsPlaceUntilPlayThenStartsOnce) {
    EXPECT_EQ(CameraController::ins.get(), controller);
    EXPECT_EQ(controller->startPosition, Vector3(0.0f, 1.0f, -10.0f));
    EnterPlay();
    Seconds(0.5);
    EXPECT_EQ(CamX(), 0.0f);

    // Half a second of the play state has passed with the camera still at 0, so it is Play() that
    // sets it going.
    controller->Play();
    controller->Play();  // a second start must not double the speed
    MakeBranch(RunnerPos() + Vector3(0.45f, 0.5f, 0.0f));
    PutCameraBehind(2.0f);
    // Gives the branch one frame to stop the runner before the measuring starts.
    Frame();
    const float x0 = CamX();
    Frames(30);
    // The gap starts near 2 and shrinks, so no catch-up is added: 30 frames are 0.5 s, at 6.4
    // units a second that is 3.2 units. A doubled start would give 6.4.
    EXPECT_NEAR(CamX() - x0, 0.5f * 6.4f, 1e-3f);

    controller->ResetPosition();
    EXPECT_EQ(camGo->transform()->position(), Vector3(0.0f, 1.0f, -10.0f));
}

// One row of the speed rule. The base is 6.4, or 12 in a dash. A large gap adds its excess over 4,
// so 5 ahead gives 6.4 + 1 = 7.4 and 6 ahead in a dash gives 12 + 2 = 14. At 4.5 nothing is added
// yet. GameOver stops the camera, except during a dash.
struct SpeedCase {
    float ahead;  // runner x minus camera x
    bool dash;
    State state;
    float speed;
};

class CameraSpeedTest : public CameraTest, public testing::WithParamInterface<SpeedCase> {};

TEST_P(CameraSpeedTest, EightyPercentOfTheRunnerPlusCatchUp) {
    const SpeedCase& c = GetParam();
    EnterPlay();
    controller->Play();
    // The runner held by a branch, so only the camera moves.
    MakeBranch(RunnerPos() + Vector3(0.45f, 0.5f, 0.0f));
    Frame();
    if (c.dash) {
        carrier->Dash();
        ASSERT_TRUE(carrier->isDash());
        carrier->movingDirection = Vec3::zero;  // the dash speed counts, the runner stays
    }
    SetState(c.state);
    // Placed last, after the dash and the state are set, so that nothing earlier in the test can
    // alter the gap the next frame reads.
    PutCameraBehind(c.ahead);
    const float x0 = CamX();
    Frame();
    EXPECT_NEAR(controller->cameraSpeed, c.speed, 1e-4f) << "ahead " << c.ahead;
    // One frame is 1/60 s, so a speed of 7.4 must show as a step of about 0.1233.
    EXPECT_NEAR(CamX() - x0, c.speed / 60.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Camera, CameraSpeedTest,
    testing::Values(SpeedCase{2.0f, false, State::PLAY, 6.4f}, SpeedCase{4.5f, false, State::PLAY, 6.4f},
                    SpeedCase{5.0f, false, State::PLAY, 7.4f}, SpeedCase{7.0f, false, State::PLAY, 9.4f},
                    SpeedCase{3.0f, false, State::GameOver, 0.0f}, SpeedCase{3.0f, true, State::PLAY, 12.0f},
                    SpeedCase{3.0f, true, State::GameOver, 12.0f}, SpeedCase{6.0f, true, State::GameContinue, 14.0f}));

// The camera starts level with a runner that gains 8 - 6.4 = 1.6 units a second on it, until the
// catch-up sets in and the gap settles. Twenty seconds leave ample time for both phases.
TEST_F(CameraTest, FreeRunnerSettlesWhereTheCatchUpMakesUpTheDifference) {
    EnterPlay();
    controller->Play();
    PutCameraBehind(0.0f);
    Seconds(20.0);
    // 6.4 + (d - 4) = 8 when the runner is 5.6 ahead as the camera looks, which is before
    // the camera's own step of the frame.
    EXPECT_NEAR(controller->cameraSpeed, 8.0f, 1e-3f);
    // Measured after the camera has moved, so the gap is short by one camera step: 5.6 - 0.1333 =
    // 5.4667.
    EXPECT_NEAR(RunnerPos().x - CamX(), 5.6f - 8.0f / 60.0f, 1e-3f);
}

TEST_F(CameraTest, TurnStopsBothWhileABranchStopsOnlyTheRunner) {
    EnterPlay();
    controller->Play();
    PutCameraBehind(3.0f);
    Frame();
    Tap();
    const float cam0 = CamX();
    const float run0 = RunnerPos().x;
    // Five frames stay well inside a quarter turn, which takes about eleven, so both positions
    // must be exactly unchanged.
    Frames(5);
    EXPECT_TRUE(runner->isRotatingTrunk);
    EXPECT_EQ(CamX(), cam0);
    EXPECT_EQ(RunnerPos().x, run0);
    ASSERT_GE(FramesUntil([&] { return !runner->isRotatingTrunk; }), 0);

    MakeBranch(RunnerPos() + Vector3(0.45f, 0.5f, 0.0f));
    Frame();
    const float cam1 = CamX();
    const float run1 = RunnerPos().x;
    Frames(30);
    EXPECT_EQ(RunnerPos().x, run1);
    EXPECT_NEAR(CamX() - cam1, 0.5f * 6.4f, 1e-3f) << "the screen leaves the held runner behind";
}

// ---- shakes -------------------------------------------------------------------------------

TEST_F(CameraTest, ShakesStayInTheirStrengthEndAtZeroAndRestartFromZero) {
    // The layers are nested, camera then layer1 then layer2, and each shake moves the local
    // position of its own layer. That is why the two can be checked apart, with zero as the rest
    // position of both.
    GameObject* layer1 = GameObject::Create("Shake1");
    layer1->transform()->SetParent(camGo->transform(), false);
    GameObject* layer2 = GameObject::Create("Shake2");
    layer2->transform()->SetParent(layer1->transform(), false);
    auto* cam2 = camGo->AddComponent<PGameCam>();
    cam2->mShakeLayer1 = layer1->AddComponent<PShake>();
    cam2->mShakeLayer2 = layer2->AddComponent<PShake>();

    // The rules' stream is not touched: a shake changes nothing in the run.
    RandomStream rules = Random::Rules();

    cam2->ShakeCamera();
    bool moved = false;
    // 40 frames are about 0.67 s, less than the 0.8 s of a full shake, so the restart below falls
    // inside the first one.
    for (int f = 0; f < 40; ++f) {
        Frame();
        const Vector3 p = layer1->transform()->localPosition();
        EXPECT_LE(std::fabs(p.x), 0.6f + 1e-4f);
        EXPECT_LE(std::fabs(p.y), 0.6f + 1e-4f);
        EXPECT_EQ(p.z, 0.0f);
        // Without this, a shake that never moved the layer would pass the limits above.
        moved = moved || glm::length(p) > 0.01f;
    }
    EXPECT_TRUE(moved);

    // Restarted mid-shake: back at zero at once, a full 0.8 s from there.
    ASSERT_GT(glm::length(layer1->transform()->localPosition()), 0.0f);
    cam2->ShakeCamera();
    EXPECT_EQ(layer1->transform()->localPosition(), Vec3::zero);
    // At 0.7 s after the restart the first shake's own end is long past, so a tween that is still
    // active shows the time was counted anew. The next 0.15 s carry it over 0.8.
    Seconds(0.7);
    EXPECT_TRUE(cam2->mShakeLayer1->mTwn.IsActive());
    Seconds(0.15);
    EXPECT_FALSE(cam2->mShakeLayer1->mTwn.IsActive());
    EXPECT_EQ(layer1->transform()->localPosition(), Vec3::zero);

    // The touch tick: short and small, on the second layer.
    cam2->ShakeTouch();
    Frame();
    const Vector3 p = layer2->transform()->localPosition();
    EXPECT_LE(std::fabs(p.x), 0.2f + 1e-4f);
    EXPECT_LE(std::fabs(p.y), 0.2f + 1e-4f);
    Frames(4);
    EXPECT_EQ(layer2->transform()->localPosition(), Vec3::zero);
    EXPECT_EQ(layer1->transform()->localPosition(), Vec3::zero);

    // The copy taken before the shakes and the live stream give the same next number just when
    // nothing drew from the live one in between.
    EXPECT_EQ(rules.NextUInt(), Random::Rules().NextUInt());
}

// ---- the fit to the screen ----------------------------------------------------------------

TEST_F(CameraTest, ScissorKeepsTheVisibleWidthOfA1280By720Screen) {
    // The expected size is 5 * (1280/720) / (w/h). For 640x720 the rate is 0.889, half of 1.778,
    // so the size doubles to 10; for 1440x720 the rate is 2 and the size falls to 4.444.
    struct Case {
        int w, h;
        float size;
    };
    auto* scissor = camGo->AddComponent<PCameraScissor>();
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 5.0f);
    EXPECT_FLOAT_EQ(scissor->basedRate, 1280.0f / 720.0f);
    for (const Case c : {Case{1280, 720, 5.0f}, Case{2560, 1440, 5.0f}, Case{640, 720, 10.0f},
                         Case{720, 1280, 5.0f * (16.0f / 9.0f) * (16.0f / 9.0f)}, Case{1440, 720, 4.4444447f}}) {
        Screen::SetResolution(c.w, c.h);
        scissor->Update();  // follows a resized screen
        EXPECT_NEAR(cam->orthographicSize(), c.size, 1e-4f) << c.w << "x" << c.h;
        EXPECT_NEAR(scissor->sizeX(), 5.0f * 1280.0f / 720.0f, 1e-4f) << "half the visible width";
    }

    // A based size that is not positive is refused and named; the camera keeps its size.
    loglark_test::LogCapture log;
    // The camera still has the 4.444 of the 1440x720 case. At 1280x720 an accepted fit would give
    // 5, so the unchanged value shows the refusal.
    scissor->basedHeight = 0.0f;
    Screen::SetResolution(1280, 720);
    scissor->AdjustSize();
    EXPECT_NEAR(cam->orthographicSize(), 4.4444447f, 1e-4f);
    EXPECT_TRUE(log.Contains("PCameraScissor"));
}

TEST_F(CameraTest, GameCamFindsTheTouchedColliderOnItsLayersAndSizes) {
    auto* gameCam = camGo->AddComponent<PGameCam>();
    EXPECT_EQ(PGameCam::Ins.get(), gameCam);
    EXPECT_EQ(gameCam->Cam.get(), cam);
    gameCam->Initlize();
    EXPECT_FLOAT_EQ(gameCam->originalOrthographic, 5.0f);
    EXPECT_NEAR(gameCam->originalOrthographic_horizontal(), 5.0f * 1280.0f / 720.0f, 1e-5f);
    gameCam->OnChangedSizeToSmall(3.0f);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 3.0f);
    gameCam->OnChangedSizeToNormal(5.0f);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 5.0f);

    GameObject* button = GameObject::Create("Button2D");
    // Layer 5 is bit 1 << 5 of the mask that the end of this test clears.
    button->SetLayer(5);
    button->AddComponent<BoxCollider2D>()->SetSize({1.0f, 1.0f});
    button->transform()->SetPosition({2.0f, 1.0f, 0.0f});
    // World (2, 1) is 2 units right of the middle of the screen, at its height.
    const Vector3 on{640.0f + 2.0f * kPixelsPerUnit, 360.0f, 0.0f};
    EXPECT_TRUE(gameCam->IsTouch2D(on));
    EXPECT_NE(gameCam->Touch2D(Vector2(on.x, on.y)), nullptr);
    // The middle of the screen is world (0, 1), while the box spans x from 1.5 to 2.5, so this
    // touch misses.
    EXPECT_FALSE(gameCam->IsTouch2D(Vector3(640.0f, 360.0f, 0.0f)));

    gameCam->SetPosition({0.0f, 1.0f, -20.0f});
    EXPECT_EQ(gameCam->position(), Vector3(0.0f, 1.0f, -20.0f));

    // Only the layers the camera drew when it was made.
    gameCam->mUiLayer = ~(1 << 5);
    // The camera has moved along z alone since the hit above, which shifts nothing in an
    // orthographic view, so the miss comes from the mask.
    EXPECT_FALSE(gameCam->IsTouch2D(on));
}

TEST_F(CameraTest, FollowerClosesTheGapSmoothlyAndKeepsItsOffset) {
    GameObject* target = GameObject::Create("Target");
    GameObject* follower = GameObject::Create("Follower");
    follower->transform()->SetPosition({0.0f, 3.0f, -5.0f});
    auto* follow = follower->AddComponent<CameraFollow>();
    follow->target = target->transform();
    // The offset is taken from where follower and target stand on the first frame, so the target
    // may not move before it.
    Frame();
    EXPECT_EQ(follow->offset, Vector3(0.0f, 3.0f, -5.0f));

    target->transform()->SetPosition({10.0f, 0.0f, 0.0f});
    Frame();
    const float first = follower->transform()->position().x;
    EXPECT_NEAR(first, 10.0f * 5.0f / 60.0f, 1e-4f) << "smoothing x frame time of the gap";
    // Each frame leaves 11/12 of the gap. After 180 frames the 10 units have shrunk to far below
    // the tolerance.
    Seconds(3.0);
    EXPECT_NEAR(glm::length(follower->transform()->position() - Vector3(10.0f, 3.0f, -5.0f)), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace runner_test
