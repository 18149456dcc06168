// The safe area: its insets as the command line gives them, the safe rect of odd screens, the
// fitter that keeps a HUD inside it, and a canvas scaler that fits its reference inside it.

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
        {1280, 720, {}}, {1950, 900, {132, 0, 132, 63}}, {1950, 900, {0, 0, 132, 0}}, {1200, 900, {0, 60, 0, 0}},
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

}  // namespace
