/*
 * Builds small UI scenes, renders them with the shared backend and judges them by the pixels read
 * back. The cameras clear to black, so whatever is lit comes from the UI. Elements placed from the
 * bottom left use the same coordinates as Frame, which lets the checks reuse the layout's numbers
 * directly. Where a test renders more than once, it either changes one property of the same scene
 * or resets the engine and builds the scene anew.
 */
#include <gtest/gtest.h>

#include "engine/backend/sdl/gl/GlRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/sdl/SdlTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;
using loglark_test::Frame;

class UiRenderTest : public loglark_test::EngineTest {
protected:
    // An overlay canvas whose units are pixels, over a black camera.
    Transform* Overlay() {
        GameObject* cam = GameObject::Create("Camera");
        auto* c = cam->AddComponent<Camera>();
        c->SetClearFlags(CameraClearFlags::SolidColor);
        c->SetBackgroundColor(Colors::black);
        GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
        return canvas->transform();
    }
    // An element with its bottom-left corner at (x, y) pixels.
    GameObject* Element(Transform* parent, float x, float y, float w, float h) {
        GameObject* go = GameObject::CreateWith<RectTransform>("Element");
        go->transform()->SetParent(parent, false);
        auto* rt = static_cast<RectTransform*>(go->transform());
        // With both anchors on the parent's bottom-left corner, the size delta is the size itself
        // and the anchored position is the offset of the pivot, here the element's own corner.
        // Element(root, 150, 10, 50, 50) so covers x 150 to 200 and y 10 to 60.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({w, h});
        rt->SetAnchoredPosition({x, y});
        return go;
    }
    Image* Box(Transform* parent, float x, float y, float w, float h, const Color& c) {
        auto* image = Element(parent, x, y, w, h)->AddComponent<Image>();
        image->SetColor(c);
        return image;
    }
};

// Pixels bright enough to be glyph ink on black.
int Ink(const Frame& f, int x, int y, int w, int h, float level = 0.5f) {
    int n = 0;
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) {
            const Color c = f.At(xx, yy);
            // The brightest channel decides, so coloured text counts as much as white.
            if (std::max({c.r, c.g, c.b}) > level) ++n;
        }
    return n;
}

TEST_F(UiRenderTest, ImagesCoverTheirRectInSiblingOrderWithGroupAlpha) {
    LOGLARK_REQUIRE_GL(backend);
    Transform* root = Overlay();
    Box(root, 10, 10, 60, 40, Colors::red);
    Box(root, 40, 20, 60, 40, Colors::green);  // later sibling: on top
    GameObject* group = Element(root, 150, 10, 50, 50);
    group->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Box(group->transform(), 0, 0, 50, 50, Colors::white);
    const Frame f = loglark_test::RenderFrames(*backend);
    // Red covers x 10 to 70 and green starts at x = 40, so red is seen alone from 10 to 40. The
    // checks stay one pixel inside the edges: 11 + 28 = 39.
    EXPECT_EQ(f.CountDifferent(11, 11, 28, 38, Colors::red), 0);
    EXPECT_EQ(f.CountDifferent(41, 21, 58, 38, Colors::green), 0);
    // x 71 to 99 lies right of the red box, and y 11 to 19 lies below the green one, which starts
    // at y = 20.
    EXPECT_EQ(f.CountDifferent(71, 11, 28, 8, Colors::black), 0) << "outside both rects";
    // The middle of the group's box: white at half alpha over black gives 0.5.
    EXPECT_NEAR(f.At(175, 35).r, 0.5f, 0.02f);
    EXPECT_EQ(backend->glStats().drawCalls, 1) << "untextured quads share one draw";
}

TEST_F(UiRenderTest, RawImageShowsAndScrollsItsTextureRect) {
    LOGLARK_REQUIRE_GL(backend);
    Transform* root = Overlay();
    // Left half red, right half green, repeating.
    auto tex = std::make_shared<Texture>("halves", 2, 1);
    tex->SetPixel(0, 0, Colors::red);
    tex->SetPixel(1, 0, Colors::green);
    // Without point sampling the two texels would blend across the quad and the colours would not
    // be pure.
    tex->filterMode = FilterMode::Point;
    tex->wrapMode = WrapMode::Repeat;
    auto* raw = Element(root, 0, 0, 100, 50)->AddComponent<RawImage>();
    raw->SetTexture(tex);
    Frame f = loglark_test::RenderFrames(*backend);
    EXPECT_GT(f.At(25, 25).r, 0.9f);
    EXPECT_GT(f.At(75, 25).g, 0.9f);
    // u now runs from 0.5 to 1.5, which needs the repeat mode. At x = 25 of 100 it is 0.75, green;
    // at x = 75 it is 1.25, which wraps to 0.25, red.
    raw->SetUvRect(Rect(0.5f, 0, 1, 1));  // scrolled by half: green first, then red again
    f = loglark_test::RenderFrames(*backend);
    EXPECT_GT(f.At(25, 25).g, 0.9f);
    EXPECT_GT(f.At(75, 25).r, 0.9f);
    // u is now twice x / 100: 0.24 at x = 12 is red, 0.74 at 37 is green, and 1.24 at 62 wraps to
    // 0.24, red again.
    raw->SetUvRect(Rect(0, 0, 2, 1));  // tiled twice
    f = loglark_test::RenderFrames(*backend);
    EXPECT_GT(f.At(12, 25).r, 0.9f);
    EXPECT_GT(f.At(37, 25).g, 0.9f);
    EXPECT_GT(f.At(62, 25).r, 0.9f);
}

TEST_F(UiRenderTest, TextIsDrawnInsideItsRectInItsAlignment) {
    LOGLARK_REQUIRE_GL(backend);
    Transform* root = Overlay();
    const struct {
        TextAnchor anchor;
        bool inkLeft, inkRight;
    } cases[] = {{TextAnchor::MiddleLeft, true, false}, {TextAnchor::MiddleRight, false, true}};
    for (const auto& c : cases) {
        // Clears the scene of the case before, so that its text adds no ink to this one. The old
        // root goes with it and has to be replaced before it is used.
        loglark_test::ResetEngine();
        root = Overlay();
        auto* text = Element(root, 20, 60, 280, 60)->AddComponent<Text>();
        text->SetText("Tap");
        text->SetFontSize(40);
        text->SetAlignment(c.anchor);
        const Frame f = loglark_test::RenderFrames(*backend);
        EXPECT_GT(Ink(f, 20, 60, 280, 60), 150);
        // The rect covers y 60 to 120; this check and the next leave two rows free on either side
        // for soft glyph edges.
        EXPECT_EQ(Ink(f, 0, 0, f.width, 58), 0) << "nothing below the rect";
        EXPECT_EQ(Ink(f, 0, 122, f.width, f.height - 122), 0) << "nothing above the rect";
        // The rect runs from x = 20 to 300. These are its first and its last 100 pixels, and the
        // short word fits into one of them, so ink in both or in the wrong one shows a wrong
        // alignment.
        EXPECT_EQ(Ink(f, 20, 60, 100, 60) > 0, c.inkLeft);
        EXPECT_EQ(Ink(f, 200, 60, 100, 60) > 0, c.inkRight);
        EXPECT_GE(backend->glStats().glyphs, 3);
    }
}

TEST_F(UiRenderTest, RichTextRunsKeepTheirColoursAndSizes) {
    LOGLARK_REQUIRE_GL(backend);
    Transform* root = Overlay();
    auto* text = Element(root, 10, 40, 300, 100)->AddComponent<Text>();
    // The first run takes the font size set below, 24; the second brings its own, 60.
    text->SetText("<color=#FF0000FF>MMM</color><size=60><color=#00FF00FF>MMM</color></size>");
    text->SetFontSize(24);
    text->SetAlignment(TextAnchor::MiddleLeft);
    const Frame f = loglark_test::RenderFrames(*backend);
    int red = 0, green = 0, tallestRed = 0, tallestGreen = 0;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            const Color c = f.At(x, y);
            // The gap between the two thresholds leaves out dim edge pixels, so a pixel counts
            // only when it clearly belongs to one run.
            if (c.r > 0.6f && c.g < 0.2f) {
                ++red;
                // y counts from the bottom, so the greatest y is the top of the run.
                tallestRed = std::max(tallestRed, y);
                EXPECT_LT(x, 130) << "red only in the first run";
            }
            if (c.g > 0.6f && c.r < 0.2f) {
                ++green;
                tallestGreen = std::max(tallestGreen, y);
            }
        }
    EXPECT_GT(red, 100);
    // The area grows with the square of the size: (60 / 24) squared is 6.25, so a factor of 3
    // leaves ample room for soft edges.
    EXPECT_GT(green, red * 3) << "the bigger run covers more";
    // With capitals about 0.7 em high, the tops lie near 17 and 42 pixels above the shared
    // baseline, a difference of about 25.
    EXPECT_GT(tallestGreen, tallestRed + 15) << "sizes share a baseline, so the big run reaches higher";
}

TEST_F(UiRenderTest, CameraCanvasesAreDrawnByTheirCamera) {
    LOGLARK_REQUIRE_GL(backend);
    GameObject* camObject = GameObject::Create("UI Camera");
    auto* cam = camObject->AddComponent<Camera>();
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(Colors::black);
    GameObject* canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(cam);
    canvas->SetPlaneDistance(10);
    GameObject* full = GameObject::CreateWith<RectTransform>("Full");
    full->transform()->SetParent(canvasObject->transform(), false);
    static_cast<RectTransform*>(full->transform())->StretchToParent();
    // On a stretched rect the size delta is added to the parent's size, so the image is 100 units
    // smaller than the canvas each way.
    static_cast<RectTransform*>(full->transform())->SetSizeDelta({-100, -100});
    full->AddComponent<Image>()->SetColor(Colors::blue);
    const Frame f = loglark_test::RenderFrames(*backend);
    EXPECT_GT(f.At(f.width / 2, f.height / 2).b, 0.9f);
    EXPECT_LT(f.At(5, 5).b, 0.1f) << "the inset leaves the corners";
    // Nothing else in the scene changes, so blue in the second frame can only come from the canvas
    // being drawn without its camera.
    cam->SetEnabled(false);
    const Frame g = loglark_test::RenderFrames(*backend);
    EXPECT_GT(g.At(g.width / 2, g.height / 2).b, 0.9f) << "without its camera it draws as an overlay";
}

}  // namespace
