/*
 * Checks how a canvas gets its size and place, from the screen through a CanvasScaler, from its
 * own scale factor or from a camera's view, and how nested canvases enter the drawing order. Each
 * test changes the screen, scaler, camera or canvas, then calls UiSystem::Layout() and reads the
 * rects, world corners or draw order that follow from it. Without that call the expectations would
 * be compared with the state before the change. Tests that set no resolution expect a 1280 x 720
 * screen at scale 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using namespace ui_test;

namespace {

class CanvasTest : public UiTest {};

// One screen size and scaler setting, with the scale expected from them. A match of 0 follows the
// width only and 1 the height only.
struct ScaleCase {
    const char* what;
    int width, height;
    CanvasScaler::ScreenMatchMode mode;
    float match;
    float scale;
};

TEST_F(CanvasTest, ScalerFollowsTheScreenFromTheReferenceResolution) {
    using M = CanvasScaler::ScreenMatchMode;
    // Two ratios decide each row: width / 1280 and height / 720. For 2560 x 1080 they are 2 and
    // 1.5, so Expand takes the smaller, Shrink the larger, and a match of 0.5 gives 2^0.5 *
    // 1.5^0.5 = sqrt(3). In the half-size row both are 0.5, so its match of 0.3 makes no
    // difference.
    const ScaleCase cases[] = {
        {"the reference itself", 1280, 720, M::MatchWidthOrHeight, 0, 1.0f},
        {"full HD, by width", 1920, 1080, M::MatchWidthOrHeight, 0, 1.5f},
        {"wide phone, by width", 2560, 1080, M::MatchWidthOrHeight, 0, 2.0f},
        {"wide phone, by height", 2560, 1080, M::MatchWidthOrHeight, 1, 1.5f},
        {"wide phone, halfway (in log space)", 2560, 1080, M::MatchWidthOrHeight, 0.5f, std::sqrt(3.0f)},
        {"wide phone, expand", 2560, 1080, M::Expand, 0, 1.5f},
        {"wide phone, shrink", 2560, 1080, M::Shrink, 0, 2.0f},
        {"half size", 640, 360, M::MatchWidthOrHeight, 0.3f, 0.5f},
    };
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Screen::SetResolution(c.width, c.height);
        scaler->SetScreenMatchMode(c.mode);
        scaler->SetMatchWidthOrHeight(c.match);
        UiSystem::Layout();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        // The root rect is the screen in canvas units, and covers the screen in pixels.
        const Rect r = canvas->rectTransform()->rect();
        EXPECT_NEAR(r.width, static_cast<float>(c.width) / c.scale, 1e-2f);
        EXPECT_NEAR(r.height, static_cast<float>(c.height) / c.scale, 1e-2f);
        const auto corners = canvas->rectTransform()->GetWorldCorners();
        ExpectVec(corners[0], {0, 0, 0}, 1e-2f);
        ExpectVec(corners[2], {static_cast<float>(c.width), static_cast<float>(c.height), 0}, 1e-2f);
    }
}

TEST_F(CanvasTest, ConstantPixelSizeAndNoScaler) {
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler->SetScaleFactor(2);
    Screen::SetResolution(1000, 500);
    UiSystem::Layout();
    // 1000 x 500 pixels at factor 2 leave 500 x 250 units. The rect starts at minus half of that
    // because it is measured from a pivot in the middle.
    ExpectRect(canvas->rectTransform()->rect(), -250, -125, 500, 250);

    // With the scaler gone the canvas's own factor counts: 1000 / 0.5 = 2000 units wide.
    DestroyImmediate(scaler);
    canvas->SetScaleFactor(0.5f);
    UiSystem::Layout();
    ExpectRect(canvas->rectTransform()->rect(), -1000, -500, 2000, 1000);
}

TEST_F(CanvasTest, AnchoredElementsFollowAScreenChange) {
    Canvas* canvas = MakeCanvas();
    // A button pinned 20 units inside the top-right corner of the screen.
    RectTransform* button = MakeRect("button", canvas->rectTransform(), {1, 1}, {1, 1}, {1, 1}, {100, 40}, {-20, -20});
    UiSystem::Layout();
    ExpectVec(button->GetWorldCorners()[2], {1260, 700, 0});

    // A taller phone, matched by width: scale 1080 / 1280, and the corner stays 20 units in.
    Screen::SetResolution(1080, 2340);
    UiSystem::Layout();
    const float s = 1080.0f / 1280.0f;
    ExpectVec(button->GetWorldCorners()[2], {1080 - 20 * s, 2340 - 20 * s, 0}, 1e-2f);
    // In its own units the button is still 100 x 40, measured from its top-right pivot; only the
    // canvas's scale makes it smaller on the screen.
    ExpectRect(button->rect(), -100, -40, 100, 40);
}

TEST_F(CanvasTest, CameraCanvasFillsTheCameraView) {
    GameObject* camGo = GameObject::Create("UiCamera");
    auto* cam = camGo->AddComponent<Camera>();
    // The camera is moved and turned, so a canvas laid along the world axes at the origin would
    // fail.
    camGo->transform()->SetPosition({5, 2, -10});
    camGo->transform()->SetEulerAngles({0, 30, 0});

    for (bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        cam->SetOrthographic(orthographic);
        Canvas* canvas = MakeCanvas();
        canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(cam);
        canvas->SetPlaneDistance(50);
        UiSystem::Layout();
        EXPECT_EQ(canvas->drawingCamera(), cam);
        const auto corners = canvas->rectTransform()->GetWorldCorners();
        // The canvas's corners are the screen's corners, planeDistance in front of the camera.
        const Vector3 bl = cam->WorldToScreenPoint(corners[0]);
        const Vector3 tr = cam->WorldToScreenPoint(corners[2]);
        ExpectVec(bl, {0, 0, 50}, 1e-2f);
        ExpectVec(tr, {1280, 720, 50}, 1e-2f);
        // A screen point's ray meets the canvas where that point is drawn.
        const Ray ray = canvas->ScreenPointToRay({320, 540});
        Vector2 local;
        ASSERT_TRUE(canvas->rectTransform()->RayToLocalPoint(ray.origin, ray.direction, local));
        // Local coordinates count from the canvas's centre, pixel (640, 360), at one unit a pixel,
        // so (320, 540) becomes (-320, 180).
        EXPECT_NEAR(local.x, 320 - 640, 1e-2f);
        EXPECT_NEAR(local.y, 540 - 360, 1e-2f);
        DestroyImmediate(canvas->gameObject());
    }
}

TEST_F(CanvasTest, NestedCanvasesShareTheRootAndOnlyOverridesSortOnTheirOwn) {
    Canvas* root = MakeCanvas("root");
    root->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    RectTransform* inner = MakeRect("inner", root->rectTransform());
    auto* nested = inner->gameObject()->AddComponent<Canvas>();
    nested->SetRenderMode(RenderMode::ScreenSpaceCamera);  // ignored: the root decides
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(nested->rootCanvas(), root);
    EXPECT_EQ(nested->renderMode(), RenderMode::ScreenSpaceOverlay);

    UiSystem::Layout();
    EXPECT_EQ(UiSystem::canvasesInDrawOrder(), std::vector<Canvas*>{root});
    // -1 goes with having no entry of its own in the draw order.
    EXPECT_EQ(nested->renderOrder(), -1);
    nested->SetOverrideSorting(true);
    UiSystem::Layout();
    EXPECT_EQ(UiSystem::canvasesInDrawOrder(), (std::vector<Canvas*>{root, nested}));
    // A negative order puts the nested canvas behind the root, although it sits below it in the
    // hierarchy.
    nested->SetSortingOrder(-1);
    UiSystem::Layout();
    EXPECT_EQ(UiSystem::canvasesInDrawOrder(), (std::vector<Canvas*>{nested, root}));

    // Canvases that go away leave the order.
    root->gameObject()->SetActive(false);
    // Switching off the root also removes the nested canvas, even though that had its own entry.
    UiSystem::Layout();
    EXPECT_TRUE(UiSystem::canvasesInDrawOrder().empty());
}

}  // namespace
