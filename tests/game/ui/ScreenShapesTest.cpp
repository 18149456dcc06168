// The run's screens on the phone shapes: 16:9, a long 19.5:9 phone with a notch (insets on both
// sides, or more on one) and a 4:3 tablet with rounded corners. What stands in one row on the
// reference shape stays in one row, and every button stays inside the safe area.

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/SafeArea.h"
#include "game/ui/frame/PUiCam.h"
#include "game/ui/title/UiBtnAchievements.h"
#include "game/ui/title/UiBtnCharacter.h"
#include "game/ui/title/UiBtnItem.h"
#include "game/ui/title/UiMenuButtons.h"
#include "tests/game/ui/RunWindowTestSupport.h"

namespace window_test {
namespace {

struct Shape {
    const char* name;
    int width, height;
    SafeAreaInsets insets;
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }
const Shape kShapes[] = {
    {"16x9", 1280, 720, {}},
    {"19x9_notch", 1950, 900, {88, 0, 88, 40}},
    {"19x9_notch_on_one_side", 1950, 900, {132, 0, 44, 63}},
    {"4x3_corners", 1200, 900, {0, 40, 0, 40}},
};

class ScreenShapes : public RunWindowTest, public ::testing::WithParamInterface<Shape> {
protected:
    ScreenShapes() : RunWindowTest(GetParam().width, GetParam().height) { SafeArea::SetInsets(GetParam().insets); }
    void TearDown() override {
        RunWindowTest::TearDown();
        SafeArea::Reset();
    }

    // The screen rectangle (pixels, origin bottom-left) that a UI element covers.
    static Rect OnScreen(Transform* t) {
        const auto c = static_cast<RectTransform*>(t)->GetWorldCorners();
        const Camera* cam = PUiCam::ins->cam.get();
        const Vector3 a = cam->WorldToScreenPoint(c[0]), b = cam->WorldToScreenPoint(c[2]);
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    static void ExpectInsideSafeArea(const Rect& r, const std::string& what) {
        const Rect safe = SafeArea::rect();
        EXPECT_GE(r.x, safe.x - 0.5f) << what;
        EXPECT_GE(r.y, safe.y - 0.5f) << what;
        EXPECT_LE(r.xMax(), safe.xMax() + 0.5f) << what;
        EXPECT_LE(r.yMax(), safe.yMax() + 0.5f) << what;
    }
    // The button named `name` below `window`.
    static Transform* ButtonOf(PUiBase* window, const std::string& name) {
        for (Button* b : window->gameObject()->GetComponentsInChildren<Button>(true))
            if (b->gameObject()->name() == name) return b->transform();
        ADD_FAILURE() << "no button " << name;
        return window->transform();
    }
    // Pixels per reference unit on this screen.
    static float Scale() {
        const Rect safe = SafeArea::rect();
        return std::min(safe.width / 1280.0f, safe.height / 720.0f);
    }
};

TEST_P(ScreenShapes, TheTitlesBottomButtonsStandInOneRowInsideTheSafeArea) {
    auto* menu = Make<UiMenuButtons>(layout::BuildUiMenuButtons);
    auto* character = Make<UiBtnCharacter>(layout::BuildUiBtnCharacter);
    auto* item = Make<UiBtnItem>(layout::BuildUiBtnItem);
    auto* achievements = Make<UiBtnAchievements>(layout::BuildUiBtnAchievements);
    menu->In_BringIn(State::Prepare);
    for (PUiBase* w : std::initializer_list<PUiBase*>{character, item, achievements}) w->In_BringIn();
    Run(1.0);

    const Rect play = OnScreen(ButtonOf(menu, "BtnPlay"));
    const Rect settings = OnScreen(ButtonOf(menu, "BtnSettings"));
    const Rect ranking = OnScreen(ButtonOf(menu, "BtnRanking"));
    const Rect corners[] = {OnScreen(ButtonOf(character, "Btn")), OnScreen(ButtonOf(item, "Btn")),
                            OnScreen(ButtonOf(achievements, "Btn"))};
    // One row: the centres of the menu's buttons and of the corner buttons a few units apart
    // at most (they differ a little in height), on every shape.
    const float tolerance = 24.0f * Scale();
    for (const Rect& corner : corners) EXPECT_NEAR(play.center().y, corner.center().y, tolerance);
    EXPECT_FLOAT_EQ(settings.center().y, play.center().y);
    EXPECT_FLOAT_EQ(ranking.center().y, play.center().y);
    for (const Rect& r : {play, settings, ranking}) ExpectInsideSafeArea(r, "menu button");
    for (const Rect& r : corners) ExpectInsideSafeArea(r, "corner button");
    // The menu keeps to the middle of the screen, clear of the corner buttons.
    EXPECT_NEAR(play.center().x, Screen::width() / 2.0f, 1.0f);
    for (const Rect& corner : corners) {
        EXPECT_TRUE(corner.xMax() <= settings.x || corner.x >= ranking.xMax()) << "a corner button over the menu";
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreenShapes, ::testing::ValuesIn(kShapes),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace window_test
