// HUD pieces that follow the run: the map title banner (held through midnight, shown 4 real
// seconds), the progress bar towards the next map, the coin pop-up and the icon-and-text pair.

#include "game/data/Msg.h"
#include "game/rules/GameMessage.h"
#include "game/ui/frame/UiCenterUtil.h"
#include "game/ui/run/UiCoinGet.h"
#include "game/ui/run/UiDistVier.h"
#include "game/ui/run/UiDistViewerTen.h"
#include "game/ui/run/UiMapTitle.h"
#include "game/world/ConceptManager.h"
#include "game/world/GameDayNight.h"
#include "tests/game/ui/RunWindowTestSupport.h"

namespace window_test {
namespace {

// Base fixture for the HUD tests. Pieces that look at the time of day find a clock already
// standing at Day, so a test that needs midnight or another day count changes the clock itself.
class Hud : public RunWindowTest {
protected:
    void SetUp() override {
        RunWindowTest::SetUp();
        clock = GameObject::Create("GameDayNight")->AddComponent<GameDayNight>();
        clock->dayNightState = DayNightState::Day;
        Frame();
    }
    GameDayNight* clock = nullptr;
};

// Adds the banner to the running clock. The ASSERT in SetUp is fatal, so no test body runs unless
// UiMapTitle::ins points at this very banner.
class MapTitle : public Hud {
protected:
    void SetUp() override {
        Hud::SetUp();
        title = Make<UiMapTitle>(layout::BuildUiMapTitle);
        ASSERT_EQ(UiMapTitle::ins.get(), title);
    }
    // Both objects must be active: while the banner waits for midnight to pass, its own object is
    // active but anim is not.
    bool BannerShown() const { return title->gameObject()->activeSelf() && title->anim->activeSelf(); }
    UiMapTitle* title = nullptr;
};

TEST_F(MapTitle, StartsHiddenAndShowsTheMapsTitleForFourSeconds) {
    EXPECT_FALSE(title->gameObject()->activeSelf());
    title->Play(3);
    EXPECT_EQ(title->lbTitle->text(), Msg::MAP_TITLE_03());
    Frame();
    EXPECT_TRUE(BannerShown());
    // The two runs bracket the limit: at about 3.9 seconds the banner is still up, at about 4.1
    // both anim and the banner's object are off.
    Run(3.9);
    EXPECT_TRUE(BannerShown());
    Run(0.2);
    EXPECT_FALSE(title->anim->activeSelf());
    EXPECT_FALSE(title->gameObject()->activeSelf());
}

TEST_F(MapTitle, AtMidnightTheBannerWaitsUntilMidnightHasPassed) {
    clock->dayNightState = DayNightState::Midnight;
    GameMessage::Event_ChangedConcept(2);
    EXPECT_EQ(title->lbTitle->text(), Msg::MAP_TITLE_02()) << "a concept change plays the banner";
    // Six seconds is longer than a whole show, so a count that began at the concept change would
    // already have run out here.
    Run(6.0);
    EXPECT_TRUE(title->gameObject()->activeSelf());
    EXPECT_FALSE(title->anim->activeSelf()) << "nothing shows during midnight";
    clock->dayNightState = DayNightState::Dawn;
    Frame();
    Frame();
    EXPECT_TRUE(BannerShown());
    Run(3.9);
    EXPECT_TRUE(BannerShown()) << "four seconds counted from the end of midnight";
    Run(0.2);
    EXPECT_FALSE(title->gameObject()->activeSelf());
}

TEST_F(MapTitle, ASecondChangeWithinFourSecondsTakesTheTitleAndTheFirstEndHidesIt) {
    // Counted from this call, the second title comes at 2.0 seconds, the banner is still up at 3.9
    // and gone at 4.1. A show of its own would have kept the second title up until 6.0.
    title->Play(2);
    Run(2.0);
    title->Play(3);
    EXPECT_EQ(title->lbTitle->text(), Msg::MAP_TITLE_03());
    Run(1.9);
    EXPECT_TRUE(BannerShown());
    Run(0.2);
    EXPECT_FALSE(title->gameObject()->activeSelf()) << "the first show's end hides the banner early";
    // This goes to about 7.1 seconds, past the second show's own end, and the banner must not come
    // back.
    Run(3.0);
    EXPECT_FALSE(title->gameObject()->activeSelf());
}

TEST_F(MapTitle, NumbersOutsideTheTenMapsShowNull) {
    for (int map : {0, 11, -1}) {
        title->Play(map);
        EXPECT_EQ(title->lbTitle->text(), "Null") << map;
    }
    // The last valid number, played after the bad ones, shows both where the range ends and that
    // "Null" does not stick.
    title->Play(10);
    EXPECT_EQ(title->lbTitle->text(), Msg::MAP_TITLE_10());
}

TEST_F(MapTitle, StopsListeningWhenDestroyed) {
    DestroyImmediate(title->gameObject());
    EXPECT_EQ(UiMapTitle::ins.get(), nullptr);
    GameMessage::Event_ChangedConcept(4);  // must reach nothing
    Frame();
}

class ProgressBar : public Hud {
protected:
    void SetUp() override {
        Hud::SetUp();
        concepts = GameObject::Create("ConceptManager")->AddComponent<ConceptManager>();
        Frame();
        bar = Make<UiDistVier>(layout::BuildUiDistVier);
    }
    // Finds the ticks among the direct children of the marker's start point's parent, in child
    // order. Siblings without the tick component are passed over.
    std::vector<UiDistViewerTen*> Ticks() const {
        std::vector<UiDistViewerTen*> ticks;
        Transform* parent = bar->startTransform->parent();
        for (int i = 0; i < parent->childCount(); ++i)
            if (auto* t = parent->GetChild(i)->GetComponent<UiDistViewerTen>()) ticks.push_back(t);
        return ticks;
    }
    int Lit() const {
        int n = 0;
        // A tick counts as lit only when its image is exactly white; the comparison adds 0 or 1.
        for (UiDistViewerTen* t : Ticks()) n += t->GetComponent<Image>()->color() == Colors::white;
        return n;
    }
    // Shown to the end of the marker's move.
    void Show() {
        bar->In_BringIn();
        Run(0.5 + UiDistVier::kMoveSeconds + 0.1);
    }
    ConceptManager* concepts = nullptr;
    UiDistVier* bar = nullptr;
};

TEST_F(ProgressBar, TheMarkerStopsAtTheRunsShareOfTheWayAndLightsTheTicksItPassed) {
    ASSERT_EQ(Ticks().size(), 10u);
    // p is the expected share of a three-day way, (day - 1 + persent) / 3: day 1 at 0.75 gives
    // 0.25, day 2 at 0.5 gives 0.5. A share of 0.25 has passed the ticks at 0.1 and 0.2, so two
    // are lit; at 0.5 the tick standing right there counts too, which makes five.
    struct Case {
        int day;
        float persent;
        float p;
        int lit;
    };
    // The ten ticks stand at tenths of the bar, the first one a tenth in.
    const Case cases[] = {{1, 0.0f, 0.0f, 0}, {1, 0.75f, 0.25f, 2}, {2, 0.5f, 0.5f, 5}, {3, 1.0f, 1.0f, 10}};
    for (const Case& c : cases) {
        clock->dayCount = c.day;
        clock->persent = c.persent;
        Show();
        const float x0 = bar->startTransform->localPosition().x;
        const float x1 = bar->endTransform->localPosition().x;
        EXPECT_NEAR(bar->runner->localPosition().x, x0 + (x1 - x0) * c.p, 0.5f) << c.p;
        EXPECT_EQ(Lit(), c.lit) << c.p;
        // The bar is put away before the next case, so each case begins with a fresh showing.
        bar->In_DissMiss();
        Run(0.5);
    }
}

TEST_F(ProgressBar, EachShowingStartsFromTheStartWithDarkTicks) {
    clock->dayCount = 3;
    clock->persent = 1.0f;
    // A full bar first, so that all ten ticks and the marker have something to be reset from.
    Show();
    ASSERT_EQ(Lit(), 10);
    bar->In_DissMiss();
    Run(0.5);
    clock->dayCount = 1;
    clock->persent = 0.0f;
    bar->In_BringIn();
    // No frame has run since In_BringIn, so the call itself must darken the ticks and put the
    // marker back.
    EXPECT_EQ(Lit(), 0) << "dark again before the bar comes in";
    EXPECT_NEAR(bar->runner->localPosition().x, bar->startTransform->localPosition().x, 1e-3f);
    Run(2.5);
    EXPECT_EQ(Lit(), 0);
}

TEST_F(ProgressBar, ShowsTheIconOfTheCurrentMap) {
    concepts->SetConcept_NoEvent(4);
    bar->In_BringIn();
    // Maps count from 1 and iconMap from 0, so map 4 takes entry 3.
    EXPECT_EQ(bar->imageMap->sprite(), bar->iconMap[3]);
    EXPECT_TRUE(bar->IsActive());
}

TEST_F(Hud, TheCoinPopUpShowsPlusTheAmountAndFades) {
    auto* pop = Make<UiCoinGet>(layout::BuildUiCoinGet);
    EXPECT_FALSE(pop->body->activeSelf());
    EXPECT_EQ(pop->canvasGroup->alpha(), 0.0f);
    pop->EffectGetCoin(5);
    EXPECT_EQ(pop->lbGetCoin->text(), "+5");
    // The pop-up is up at 0.3 seconds and has to be gone by 1.8.
    Run(0.3);
    EXPECT_TRUE(pop->body->activeSelf());
    Run(1.5);
    EXPECT_FALSE(pop->body->activeSelf()) << "gone again after its show";
}

TEST_F(Hud, AnIconAndItsTextStayCentredAsAPair) {
    RectTransform* pair = UiLook::Rect("Pair", root, {10, 40});
    RectTransform* body = UiLook::Rect("Body", pair, {10, 40});
    auto* util = pair->gameObject()->AddComponent<UiCenterUtil>();
    util->img = UiLook::Picture("Img", body, "", Colors::white, {40, 40});
    util->txt = UiLook::Label("Txt", body, {400, 40}, {0, 0}, 30, Colors::white);
    util->body = body;
    util->txt->SetText("1,090");
    Frame();
    const float wide = -body->localPosition().x;
    // The body moves left by half the pair's width: both preferred widths plus a gap of 10. With
    // widths of 40 and 80 that would be 65. The label's rect is 400 wide whatever the text, so
    // measuring the rect instead would push the pair much too far.
    EXPECT_NEAR(wide, (util->img->preferredWidth() + util->txt->preferredWidth() + 10.0f) * 0.5f, 1e-3f);
    util->txt->SetText("9");
    // The new width is taken up in a frame, so the position is read only after one.
    Frame();
    EXPECT_LT(-body->localPosition().x, wide) << "a shorter text moves the pair back";
}

}  // namespace
}  // namespace window_test
