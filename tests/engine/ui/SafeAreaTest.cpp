// The safe area: its insets as the command line gives them, the safe rect of odd screens, the
// fitter that keeps a HUD inside it, a canvas scaler that fits its reference inside it, and a
// strip docked at an edge (a banner) that the windows' screen leaves out.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/SafeArea.h"
#include "engine/ui/SafeAreaFitter.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using namespace ui_test;

namespace {

class SafeAreaTest : public UiTest {
protected:
    void TearDown() override {
        SafeArea::Reset();
        UiTest::TearDown();
    }
};

TEST_F(SafeAreaTest, ParsesFourPixelInsetsAndRefusesAnythingElse) {
    struct Case {
        const char* text;
        bool ok;
        SafeAreaInsets insets;
    };
    const Case cases[] = {
        {"88,0,44,21", true, {88, 0, 44, 21}},
        {"0,0,0,0", true, {}},
        {"10000,0,0,0", true, {10000, 0, 0, 0}},
        {"", false, {}},
        {"1,2,3", false, {}},
        {"1,2,3,4,5", false, {}},
        {"1,,3,4", false, {}},
        {"-1,0,0,0", false, {}},
        {"1.5,0,0,0", false, {}},
        {"10001,0,0,0", false, {}},
        {"a,b,c,d", false, {}},
        {" 1,2,3,4", false, {}},
    };
    for (const Case& c : cases) {
        SafeAreaInsets got{7, 7, 7, 7};
        std::string error;
        EXPECT_EQ(SafeArea::Parse(c.text, got, error), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(got, c.insets) << c.text;
        } else {
            EXPECT_EQ(got, (SafeAreaInsets{7, 7, 7, 7})) << "a refused text changes nothing: " << c.text;
            EXPECT_NE(error.find(c.text), std::string::npos) << "the message names the text: " << error;
        }
    }
}

TEST_F(SafeAreaTest, TheSafeRectLeavesTheInsetsAndNeverVanishes) {
    SafeArea::SetInsets({88, 10, 44, 21});
    ExpectRect(SafeArea::RectIn(1950, 900), 88, 21, 1950 - 132, 900 - 31);
    Screen::SetResolution(1200, 900);
    ExpectRect(SafeArea::rect(), 88, 21, 1200 - 132, 900 - 31);
    // Insets larger than the screen keep their proportions and leave a pixel.
    SafeArea::SetInsets({300, 0, 100, 0});
    ExpectRect(SafeArea::RectIn(201, 100), 150, 0, 1, 100);
    // Negative insets count as none; a change bumps the version, the same insets do not.
    const auto v = SafeArea::version();
    SafeArea::SetInsets({-5, -5, 0, 0});
    EXPECT_EQ(SafeArea::insets(), SafeAreaInsets{});
    EXPECT_NE(SafeArea::version(), v);
    const auto same = SafeArea::version();
    SafeArea::SetInsets({});
    EXPECT_EQ(SafeArea::version(), same);
}

TEST_F(SafeAreaTest, TheFitterKeepsPinnedPartsInsideTheSafeAreaOfAnyScreen) {
    // A HUD corner piece pinned to the top right of the safe part of a full-screen window.
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    RectTransform* window = MakeRect("Window", canvas->rectTransform());
    window->StretchToParent();
    RectTransform* safe = MakeRect("Safe", window);
    safe->gameObject()->AddComponent<SafeAreaFitter>();
    RectTransform* coin = MakeRect("Coin", safe, {1, 1}, {1, 1}, {1, 1}, {200, 80}, {-24, -20});

    struct Case {
        int w, h;
        SafeAreaInsets insets;
    };
    const Case cases[] = {
        {1280, 720, {}},
        {1950, 900, {132, 0, 132, 63}},
        {1950, 900, {0, 0, 132, 0}},
        {1200, 900, {0, 60, 0, 0}},
        {2400, 1080, {110, 0, 0, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::SetResolution(c.w, c.h);
        SafeArea::SetInsets(c.insets);
        safe->GetComponent<SafeAreaFitter>()->LateUpdate();
        UiSystem::UpdateOrder();
        // In screen pixels, the piece keeps 24 x 20 canvas units from the safe corner.
        const float k = canvas->scaleFactor();
        const auto corners = coin->GetWorldCorners();
        EXPECT_NEAR(corners[2].x, static_cast<float>(c.w - c.insets.right) - 24 * k, 0.01f);
        EXPECT_NEAR(corners[2].y, static_cast<float>(c.h - c.insets.top) - 20 * k, 0.01f);
        // And the window itself still covers the whole screen (for backgrounds and dimming).
        const auto all = window->GetWorldCorners();
        EXPECT_NEAR(all[0].x, 0, 0.01f);
        EXPECT_NEAR(all[2].x, static_cast<float>(c.w), 0.01f);
        EXPECT_NEAR(all[2].y, static_cast<float>(c.h), 0.01f);
    }
}

TEST_F(SafeAreaTest, AScalerCanFitItsReferenceInsideTheSafeAreaAroundTheCentre) {
    CanvasScaler scaler;
    scaler.SetReferenceResolution({1280, 720});
    scaler.SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    struct Case {
        float w, h;
        SafeAreaInsets insets;
        float plain, fitted;
    };
    const Case cases[] = {
        // 19.5:9 with a notch: the height still decides.
        {1950, 900, {132, 0, 0, 0}, 1.25f, 1.25f},
        // 16:9 with a notch on one side: the larger side is taken on both.
        {1600, 900, {100, 0, 20, 0}, 1.25f, 1400.0f / 1280.0f},
        // 4:3: the width decides, less what the insets take.
        {1200, 900, {0, 30, 0, 90}, 1200.0f / 1280.0f, 1200.0f / 1280.0f},
        {1200, 900, {60, 0, 60, 0}, 1200.0f / 1280.0f, 1080.0f / 1280.0f},
    };
    for (const Case& c : cases) {
        SafeArea::SetInsets(c.insets);
        scaler.SetFitInSafeArea(false);
        EXPECT_NEAR(scaler.ComputeScaleFactor(c.w, c.h), c.plain, 1e-4f);
        scaler.SetFitInSafeArea(true);
        const float k = scaler.ComputeScaleFactor(c.w, c.h);
        EXPECT_NEAR(k, c.fitted, 1e-4f);
        // The reference, centred, lies inside the safe rect.
        const Rect safe = SafeArea::RectIn(c.w, c.h);
        EXPECT_GE(c.w / 2 - 640 * k, safe.x - 0.01f);
        EXPECT_LE(c.w / 2 + 640 * k, safe.x + safe.width + 0.01f);
        EXPECT_GE(c.h / 2 - 360 * k, safe.y - 0.01f);
        EXPECT_LE(c.h / 2 + 360 * k, safe.y + safe.height + 0.01f);
    }
}

// A banner docked at the bottom stands on the notch's inset there; the windows' screen ends
// above it and the safe area with it. Edges without a strip keep the notch's insets.
TEST_F(SafeAreaTest, ADockedStripTakesItsEdgeWithTheNotchsInsetBeyondIt) {
    SafeArea::SetInsets({88, 10, 44, 21});
    const auto v = SafeArea::version();
    SafeArea::SetDocked({0, 0, 0, 125});
    EXPECT_NE(SafeArea::version(), v) << "layouts follow a strip as they follow the notch";
    ExpectRect(SafeArea::ScreenIn(1950, 900), 0, 146, 1950, 754);
    ExpectRect(SafeArea::RectIn(1950, 900), 88, 146, 1950 - 132, 900 - 146 - 10);
    SafeArea::SetDocked({0, 50, 0, 0});
    ExpectRect(SafeArea::ScreenIn(1950, 900), 0, 0, 1950, 840);
    ExpectRect(SafeArea::RectIn(1950, 900), 88, 21, 1950 - 132, 840 - 21);
    // A strip taller than the screen leaves a pixel, and the safe rect stays inside it.
    SafeArea::SetDocked({0, 0, 0, 5000});
    const Rect screen = SafeArea::ScreenIn(1280, 720), safe = SafeArea::RectIn(1280, 720);
    EXPECT_NEAR(screen.height, 1.0f, 1e-3f);
    EXPECT_GE(safe.y, screen.y - 1e-3f);
    EXPECT_LE(safe.yMax(), screen.yMax() + 1e-3f);
    // Undocked, the screen is whole again; Reset clears both.
    SafeArea::SetDocked({});
    ExpectRect(SafeArea::ScreenIn(1950, 900), 0, 0, 1950, 900);
    SafeArea::SetDocked({0, 0, 0, 100});
    SafeArea::Reset();
    EXPECT_EQ(SafeArea::docked(), SafeAreaInsets{});
    EXPECT_EQ(SafeArea::insets(), SafeAreaInsets{});
}

// The windows' canvas covers the screen above the strip, with its reference fitted in there
// (the layout moves up and shrinks as little as it must); a fitter under it pins to the safe
// area; a canvas that does not fit the safe area still covers the whole screen.
TEST_F(SafeAreaTest, ACanvasThatFitsTheSafeAreaMovesAboveADockedStrip) {
    struct Case {
        int w, h;
        SafeAreaInsets notch;
        int strip;
        float scale;  // what the reference takes
    };
    const Case cases[] = {
        {1280, 720, {}, 100, 620.0f / 720.0f},
        {1950, 900, {132, 0, 44, 63}, 125, (900.0f - 63 - 125) / 720.0f},
        {1200, 900, {0, 40, 0, 40}, 125, std::min(1200.0f / 1280.0f, (900.0f - 40 - 125 - 2 * 40) / 720.0f)},
    };
    Canvas* windows = MakeCanvas("Windows");
    auto* scaler = windows->GetComponent<CanvasScaler>();
    scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    scaler->SetFitInSafeArea(true);
    RectTransform* window = MakeRect("Window", windows->rectTransform());
    window->StretchToParent();
    RectTransform* middle =
        MakeRect("Middle", windows->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1280, 720});
    RectTransform* safe = MakeRect("Safe", window);
    safe->gameObject()->AddComponent<SafeAreaFitter>();
    RectTransform* corner = MakeRect("Corner", safe, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {0, 0});
    Canvas* plain = MakeCanvas("Plain", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::SetResolution(c.w, c.h);
        SafeArea::SetInsets(c.notch);
        SafeArea::SetDocked({0, 0, 0, c.strip});
        safe->GetComponent<SafeAreaFitter>()->LateUpdate();
        UiSystem::UpdateOrder();
        const float top = static_cast<float>(c.notch.bottom + c.strip);
        EXPECT_NEAR(windows->scaleFactor(), c.scale, 1e-4f);
        const auto all = window->GetWorldCorners();
        ExpectVec(all[0], {0, top, 0}, 0.01f);
        ExpectVec(all[2], {static_cast<float>(c.w), static_cast<float>(c.h), 0}, 0.01f);
        // The reference lies inside the safe area, centred over the strip.
        const Rect safeRect = SafeArea::rect();
        const auto ref = middle->GetWorldCorners();
        EXPECT_NEAR((ref[0].y + ref[2].y) / 2, (top + c.h) / 2.0f, 0.01f);
        EXPECT_GE(ref[0].x, safeRect.x - 0.01f);
        EXPECT_GE(ref[0].y, safeRect.y - 0.01f);
        EXPECT_LE(ref[2].x, safeRect.xMax() + 0.01f);
        EXPECT_LE(ref[2].y, safeRect.yMax() + 0.01f);
        // What pins to the safe area's corner stands on the strip, clear of the notch.
        const auto pinned = corner->GetWorldCorners();
        ExpectVec(pinned[0], {static_cast<float>(c.notch.left), top, 0}, 0.01f);
        const auto whole = plain->rectTransform()->GetWorldCorners();
        ExpectVec(whole[0], {0, 0, 0}, 0.01f);
        ExpectVec(whole[2], {static_cast<float>(c.w), static_cast<float>(c.h), 0}, 0.01f);
    }
}

}  // namespace
