/*
 * Checks a camera's conversions between world, viewport and screen, along with its matrices, rays,
 * frustum test, layer mask and the choice of the main camera. The expected numbers rest on a 1280
 * by 720 screen and, unless a test sets another, a vertical field of view of 60 degrees. Screen
 * points are in pixels counted from the bottom left, and their z is the distance along the
 * camera's forward axis. Screen is global state, so changing the resolution alters what an
 * existing camera returns.
 */
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

class CameraTest : public loglark_test::RenderTest {
protected:
    // Each call adds another live camera to the scene. Creation order matters to the test of
    // Camera::main(), which expects the earlier of two tagged cameras.
    Camera* MakeCamera(const Vector3& position = Vector3(0), const Vector3& euler = Vector3(0)) {
        GameObject* go = GameObject::Create("Camera");
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
};

// Compares component by component, so a failure shows which axis is off. For screen points one
// tolerance covers x and y in pixels and z in world units.
void ExpectNear(const Vector3& a, const Vector3& b, float tol, const char* what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

// Tangent of half the 60 degree field. At distance d the view reaches d * kTan30 above the centre,
// about 5.77 at 10, and kAspect times that to the side, about 10.264 at 10.
const float kTan30 = std::tan(30.0f * Mathf::Deg2Rad);
const float kAspect = 1280.0f / 720.0f;

struct ScreenCase {
    const char* what;
    Vector3 world;
    Vector3 screen;
};

TEST_F(CameraTest, PerspectiveWorldToScreenTable) {
    Camera* cam = MakeCamera();
    // Stops the test here if the aspect is different, since the left and right edge rows are
    // computed from it.
    ASSERT_FLOAT_EQ(cam->aspect(), kAspect);
    // Edge rows scale with distance: the corner at 100 is ten times as far out as an edge at 10
    // and still lands on the border. In the last row half the view height is 5 * kTan30, so 2.5 *
    // kTan30 is half way up, 360 + 180 = 540.
    const ScreenCase cases[] = {
        {"straight ahead lands in the centre", {0, 0, 10}, {640, 360, 10}},
        {"top edge", {0, 10 * kTan30, 10}, {640, 720, 10}},
        {"bottom edge", {0, -10 * kTan30, 10}, {640, 0, 10}},
        {"right edge", {10 * kTan30 * kAspect, 0, 10}, {1280, 360, 10}},
        {"left-bottom corner far away", {-100 * kTan30 * kAspect, -100 * kTan30, 100}, {0, 0, 100}},
        {"half way up at 5", {0, 2.5f * kTan30, 5}, {640, 540, 5}},
    };
    for (const auto& c : cases) {
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, 0.05f, c.what);
        // And back: the screen point at that distance is the world point.
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world, 1e-3f, c.what);
    }
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheScreenHeight) {
    Camera* cam = MakeCamera({3, 4, -10});
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(5);
    // Distance changes only z here: the bottom edge stays at pixel 0 even at distance 40. For the
    // quarter row the half width is 5 * kAspect, so going 2.5 * kAspect left gives 640 - 320 =
    // 320, and 2.5 up gives 360 + 180 = 540.
    const ScreenCase cases[] = {
        {"centre", {3, 4, 0}, {640, 360, 10}},
        {"top edge", {3, 9, 0}, {640, 720, 10}},
        {"bottom edge, farther", {3, -1, 30}, {640, 0, 40}},
        {"right edge", {3 + 5 * kAspect, 4, 0}, {1280, 360, 10}},
        {"quarter", {3 - 2.5f * kAspect, 6.5f, 0}, {320, 540, 10}},
    };
    for (const auto& c : cases) {
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, 0.05f, c.what);
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world, 1e-3f, c.what);
    }
    // A narrower screen shows less width for the same size; the height stays 2 x size.
    Screen::SetResolution(640, 720);
    // The camera exists before the resolution changes, so it must pick up the new aspect of 640 /
    // 720 by itself. Half the width is now about 4.44 units, which puts that offset on the right
    // border at 640.
    EXPECT_NEAR(cam->WorldToScreenPoint({3, 9, 0}).y, 720, 0.05f);
    EXPECT_NEAR(cam->WorldToScreenPoint({3 + 5 * (640.0f / 720.0f), 4, 0}).x, 640, 0.05f);
}

TEST_F(CameraTest, RotatedCameraLooksAlongItsForward) {
    // Yaw 90 turns +Z onto +X; pitch 90 looks down.
    Camera* yawed = MakeCamera({0, 0, 0}, {0, 90, 0});
    ExpectNear(yawed->transform()->forward(), {1, 0, 0}, 1e-5f, "yaw forward");
    ExpectNear(yawed->WorldToScreenPoint({10, 0, 0}), {640, 360, 10}, 0.05f, "ahead after yaw");
    EXPECT_NEAR(yawed->WorldToScreenPoint({-10, 0, 0}).z, -10.0f, 1e-4f);  // behind: negative distance
    // Screen right is the camera's right: world -Z after a yaw of 90.
    EXPECT_GT(yawed->WorldToScreenPoint({10, 0, -1}).x, 640.0f);

    Camera* down = MakeCamera({0, 20, 0}, {90, 0, 0});
    ExpectNear(down->WorldToScreenPoint({0, 0, 0}), {640, 360, 20}, 0.05f, "looking down");
    // Pitching down turns the camera's up onto world +Z, so +Z is up the screen.
    EXPECT_GT(down->WorldToScreenPoint({0, 0, 1}).y, 360.0f);
}

TEST_F(CameraTest, RoundTripsAtManyPointsAndBothProjections) {
    for (bool ortho : {false, true}) {
        Camera* cam = MakeCamera({1, 2, -3}, {15, 30, 5});
        cam->SetOrthographic(ortho);
        // Both settings are given in each pass, though the field of view matters only to the
        // perspective one and the size only to the orthographic one.
        cam->SetFieldOfView(45);
        cam->SetOrthographicSize(7);
        const Vector3 points[] = {{0, 0, 10}, {5, -3, 20}, {-8, 6, 4}, {2, 2, 50}, {1, 2.5f, -2.5f}};
        for (const Vector3& p : points) {
            const Vector3 s = cam->WorldToScreenPoint(p);
            if (s.z <= 0) continue;  // behind the camera has no screen point to come back from
            ExpectNear(cam->ScreenToWorldPoint(s), p, 2e-3f, ortho ? "ortho screen" : "persp screen");
            const Vector3 v = cam->WorldToViewportPoint(p);
            ExpectNear(cam->ViewportToWorldPoint(v), p, 2e-3f, ortho ? "ortho viewport" : "persp viewport");
            ExpectNear(cam->ViewportToScreenPoint(v), s, 1e-2f, "viewport to screen");
            ExpectNear(cam->ScreenToViewportPoint(s), v, 1e-5f, "screen to viewport");
        }
        // The destroyed camera is gone after the frame step, so the next pass starts without it.
        Destroy(cam->gameObject());
        StepFrame();
    }
}

TEST_F(CameraTest, ProjectionMatrixAgreesWithTheConversions) {
    for (bool ortho : {false, true}) {
        Camera* cam = MakeCamera({2, 1, -4}, {10, -20, 0});
        cam->SetOrthographic(ortho);
        cam->SetNearClipPlane(0.5f);
        cam->SetFarClipPlane(200);
        const Matrix4x4 vp = cam->viewProjectionMatrix();
        for (const Vector3& p : {Vector3(0, 0, 5), Vector3(3, -2, 15), Vector3(-4, 3, 60)}) {
            const Vector4 clip = vp * Vector4(p, 1.0f);
            // Dividing by w turns clip space into the range -1 to 1, and this is where perspective
            // shrinks distant points. Halving and adding 0.5 then gives viewport units: 0 becomes
            // 0.5, the centre, and 1 becomes the right or top edge.
            const Vector3 ndc = Vector3(clip) / clip.w;
            const Vector3 v = cam->WorldToViewportPoint(p);
            EXPECT_NEAR(ndc.x * 0.5f + 0.5f, v.x, 1e-4f);
            EXPECT_NEAR(ndc.y * 0.5f + 0.5f, v.y, 1e-4f);
            // Camera space: +Z ahead.
            EXPECT_NEAR((cam->worldToCameraMatrix() * Vector4(p, 1.0f)).z, v.z, 1e-4f);
        }
        // The near plane maps to -1 and the far plane to +1 (OpenGL depth).
        const Vector3 f = cam->transform()->forward(), e = cam->transform()->position();
        // Both points lie on the view axis, exactly on the clip planes. The literals 0.5 and 200
        // must match the near and far values set above.
        const Vector4 n = vp * Vector4(e + f * 0.5f, 1.0f), fa = vp * Vector4(e + f * 200.0f, 1.0f);
        EXPECT_NEAR(n.z / n.w, -1.0f, 1e-4f);
        EXPECT_NEAR(fa.z / fa.w, 1.0f, 1e-3f);
        // The inverse matrices really are inverses.
        const Matrix4x4 id = cam->worldToCameraMatrix() * cam->cameraToWorldMatrix();
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) EXPECT_NEAR(id[i][j], i == j ? 1.0f : 0.0f, 1e-5f);
        Destroy(cam->gameObject());
        StepFrame();
    }
}

TEST_F(CameraTest, ViewportRectPlacesTheCameraOnPartOfTheScreen) {
    Camera* cam = MakeCamera();
    cam->SetRect({0.5f, 0.0f, 0.5f, 0.5f});  // bottom-right quarter
    // Half of 1280 by 720 is 640 by 360, which leaves the aspect unchanged. The quarter starts at
    // x 640 and y 0, so its centre is at 640 + 320 = 960 and 0 + 180 = 180.
    EXPECT_EQ(cam->pixelWidth(), 640);
    EXPECT_EQ(cam->pixelHeight(), 360);
    EXPECT_FLOAT_EQ(cam->aspect(), kAspect);
    ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {960, 180, 10}, 0.05f, "centre of the quarter");
    ExpectNear(cam->ScreenToViewportPoint({960, 180, 3}), {0.5f, 0.5f, 3}, 1e-5f, "viewport centre");
    // A rect hanging off the screen is clipped to it.
    cam->SetRect({0.75f, 0.0f, 0.5f, 1.0f});
    // The rect would run from 0.75 to 1.25 of the width. Only the part up to 1 counts, so 0.25 *
    // 1280 = 320 pixels remain, and it is this clipped width that ResetAspect goes back to below.
    EXPECT_EQ(cam->pixelWidth(), 320);
    // An explicit aspect wins over the rect's.
    cam->SetAspect(2.0f);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    cam->ResetAspect();
    EXPECT_FLOAT_EQ(cam->aspect(), 320.0f / 720.0f);
}

TEST_F(CameraTest, ScreenPointToRayStartsAtTheNearPlaneAndPassesThroughThePoint) {
    for (bool ortho : {false, true}) {
        Camera* cam = MakeCamera({0, 5, -10}, {20, 0, 0});
        cam->SetOrthographic(ortho);
        const Vector3 target(1.5f, 0.5f, 8.0f);
        const Vector3 s = cam->WorldToScreenPoint(target);
        const Ray ray = cam->ScreenPointToRay(s);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        EXPECT_NEAR(cam->WorldToScreenPoint(ray.origin).z, cam->nearClipPlane(), 1e-4f);
        // The target lies on the ray.
        const float along = glm::dot(target - ray.origin, ray.direction);
        EXPECT_GT(along, 0.0f);
        ExpectNear(ray.GetPoint(along), target, 2e-3f, ortho ? "ortho ray" : "persp ray");
        if (ortho) ExpectNear(ray.direction, cam->transform()->forward(), 1e-5f, "ortho rays are parallel");
        Destroy(cam->gameObject());
        StepFrame();
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* ui = MakeCamera();
    Camera* game = MakeCamera();
    Camera* other = MakeCamera();
    game->gameObject()->SetTag("MainCamera");
    other->gameObject()->SetTag("MainCamera");
    // The untagged camera was made first and is skipped, and of the two tagged ones the earlier
    // wins.
    EXPECT_EQ(Camera::main(), game);
    EXPECT_EQ(Camera::allCamerasCount(), 3);

    game->SetEnabled(false);
    EXPECT_EQ(Camera::main(), other);
    // Deactivating the object takes its camera out of the running just as disabling the component
    // does, so only the untagged one is still listed.
    other->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras().size(), 1u);
    EXPECT_EQ(Camera::allCameras().front(), ui);

    game->SetEnabled(true);
    EXPECT_EQ(Camera::main(), game);
    Destroy(game->gameObject());
    StepFrame();
    // The other tagged camera is still on an inactive object, so destroying this one leaves no
    // candidate.
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCamerasCount(), 1);
}

TEST_F(CameraTest, FrustumTellsBoxesInViewFromBoxesOutside) {
    Camera* cam = MakeCamera();
    cam->SetFarClipPlane(100);
    struct Case {
        const char* what;
        Bounds box;
        bool visible;
    };
    // The second Bounds argument is the full size, not the half extent. The box poking in from the
    // left is centred at -10.664, so its right side reaches -10.164, just inside the view edge of
    // -10.264 at distance 10.
    const Case cases[] = {
        {"in front", Bounds({0, 0, 10}, {1, 1, 1}), true},
        {"behind", Bounds({0, 0, -10}, {1, 1, 1}), false},
        {"beyond the far plane", Bounds({0, 0, 150}, {1, 1, 1}), false},
        {"straddling the far plane", Bounds({0, 0, 100}, {1, 1, 4}), true},
        {"far off to the left", Bounds({-50, 0, 10}, {1, 1, 1}), false},
        {"poking in from the left edge", Bounds({-10.264f - 0.4f, 0, 10}, {1, 1, 1}), true},
        {"above the top edge", Bounds({0, 7, 10}, {1, 1, 1}), false},
        {"around the camera", Bounds({0, 0, 0}, {4, 4, 4}), true},
        {"between the camera and the near plane", Bounds({0, 0, 0.1f}, {0.05f, 0.05f, 0.05f}), false},
    };
    for (const auto& c : cases) EXPECT_EQ(cam->IsVisible(c.box), c.visible) << c.what;

    cam->SetOrthographic(true);
    cam->SetOrthographicSize(5);
    // Half the width is 5 * 16 / 9, about 8.89, so a box spanning 8 to 9 crosses the right edge.
    // The next one spans 5.5 to 6.5 in height and lies wholly above the top edge at 5.
    EXPECT_TRUE(cam->IsVisible(Bounds({8.5f, 0, 50}, {1, 1, 1})));
    EXPECT_FALSE(cam->IsVisible(Bounds({0, 6, 50}, {1, 1, 1})));
}

TEST_F(CameraTest, CullingMaskHoldsABitPerLayer) {
    Camera* cam = MakeCamera();
    EXPECT_TRUE(cam->SeesLayer(0));
    EXPECT_TRUE(cam->SeesLayer(31));
    cam->SetCullingMask(1u << 5);
    EXPECT_TRUE(cam->SeesLayer(5));
    EXPECT_FALSE(cam->SeesLayer(0));
    // Layers outside 0 to 31 have no bit and must read as unseen. They need a range check, because
    // shifting a 32-bit value by 32 or by a negative count is undefined in C++.
    EXPECT_FALSE(cam->SeesLayer(32));
    EXPECT_FALSE(cam->SeesLayer(-1));
}

TEST_F(CameraTest, ScreenSizesBelowOneAreKeptAtOne) {
    Screen::SetResolution(0, -5);
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
    Camera* cam = MakeCamera();
    // A height of zero would make the aspect a division by zero, and the result could reach the
    // screen point as infinity or NaN.
    const Vector3 s = cam->WorldToScreenPoint({0, 0, 10});
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
    Screen::Reset();
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
}

}  // namespace
