// The screens around a run through the real Main scene, headless, on three phone shapes (16:9,
// 19.5:9 with a notch, 4:3): where the game flow stands the continue and result offers (first
// and second death, an ad ready or not, the free present due or not), that they and the HUD
// lie inside the safe area while the dimming covers the whole screen; the back key on each
// screen; taps that land while windows move, or under a window over another, reaching nothing
// they should not; and the click of each button the player meets.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/AdSettings.h"
#include "engine/platform/Device.h"
#include "engine/platform/LocalGameService.h"
#include "engine/platform/WallClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "game/data/Msg.h"
#include "game/flow/GameManager.h"
#include "game/progress/CoinManager.h"
#include "game/progress/DailyRewardController.h"
#include "game/rules/Const.h"
#include "game/runner/PlayerController.h"
#include "game/services/PAdNet_Banner.h"
#include "game/services/PGameAds.h"
#include "game/services/PGoogleGame.h"
#include "game/sound/SoundManager.h"
#include "game/ui/frame/PBackKey.h"
#include "game/ui/frame/PUiCam.h"
#include "game/ui/frame/PUiRoot.h"
#include "game/ui/frame/PUiSuperBlind.h"
#include "game/ui/frame/UiMsg.h"
#include "game/ui/results/UiContinue.h"
#include "game/ui/results/UiResultRewardBox.h"
#include "game/ui/results/UiSimpleAsk_AdsForContinue.h"
#include "game/ui/results/UiSimpleAsk_CoinForContinue.h"
#include "game/ui/results/UiSimpleAsk_FreeCoin.h"
#include "game/ui/results/UiSimpleAsk_FreePresent.h"
#include "game/ui/results/UiSimpleAsk_FreePresentNext.h"
#include "game/ui/run/UiBtnPause.h"
#include "game/ui/run/UiInputCheck.h"
#include "game/ui/run/UiMainCoin.h"
#include "game/ui/run/UiMainScore.h"
#include "game/ui/run/UiMapSkip.h"
#include "game/ui/run/UiPause.h"
#include "game/ui/services/UiAdBanner.h"
#include "game/ui/title/UiBtnAchievements.h"
#include "game/ui/title/UiMenuButtons.h"
#include "game/ui/title/UiOption.h"
#include "game/ui/title/UiRewardBox.h"
#include "tests/scenes/SceneTestSupport.h"

namespace {

using namespace engine;
using namespace loglark;

struct Shape {
    const char* name;
    int width, height;
    SafeAreaInsets insets;
};
const Shape kShapes[] = {
    {"16:9", 1280, 720, {}},
    {"19.5:9 with a notch", 1950, 900, {132, 0, 44, 63}},
    {"4:3 with rounded corners", 1200, 900, {0, 40, 0, 40}},
};

class RunScreens : public scene_test::SceneTest {
protected:
    void Start(const Shape& shape, bool adReady, bool presentDue, int coins = 0, int bestMap = 1, bool banner = false) {
        backend = std::make_unique<HeadlessBackend>(shape.width, shape.height);
        SafeArea::SetInsets(shape.insets);
        StartGame(*backend, 5);
        AdSettings s;
        std::string error;
        ASSERT_TRUE(s.ApplyOption(
            std::string(adReady ? "fill=1,delay=1" : "fill=0,delay=1") + (banner ? ",banner=1" : ""), error))
            << error;
        AdSettings::SetCurrent(s);
        if (!presentDue)
            PlayerPrefs::SetString(Const::Key_NextRewardTime,
                                   DailyRewardController::ToStoredForm(WallClock::Now() + std::chrono::hours(3)));
        if (coins) PlayerPrefs::SetInt(Const::Key_PPK_COINS, coins);
        if (bestMap > 1) PlayerPrefs::SetInt(Const::Key_BestMap, bestMap);
        SceneManager::LoadScene("Main");
        SceneManager::ProcessPendingLoad();
        Frames(150);
        ASSERT_EQ(gm()->GetState(), State::Prepare);
    }
    void TearDown() override {
        StopGame();
        SafeArea::Reset();
        SceneTest::TearDown();
    }

    // From the title into a run that then ends at once, up to its offers.
    void PlayAndDie() {
        gm()->BtnPlayGame();
        ASSERT_TRUE(RunUntil(State::PLAY, 5));
        Frames(60);
        gm()->playerController->EventDie();
        Seconds(5);
        ASSERT_EQ(gm()->GetState(), State::GameOver_Continue);
    }
    // The count-down hurried by taps on it, as a player in a hurry does, to the result screen.
    void ToTheResults() {
        for (int i = 0; i < 12 && gm()->GetState() == State::GameOver_Continue; ++i) {
            UiContinue::ins->Btn_SkipCount_One();
            Frames(3);
        }
        ASSERT_TRUE(RunUntil(State::GameOver_Reward, 3));
        Seconds(2);
    }

    // The screen rectangle (pixels, origin bottom-left) that a UI element covers.
    static Rect OnScreen(Transform* t) {
        const auto c = static_cast<RectTransform*>(t)->GetWorldCorners();
        const Camera* cam = PUiCam::ins->cam.get();
        const Vector3 a = cam->WorldToScreenPoint(c[0]), b = cam->WorldToScreenPoint(c[2]);
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    static void ExpectInsideSafeArea(Transform* t, const std::string& what) {
        const Rect r = OnScreen(t), safe = SafeArea::rect();
        EXPECT_GE(r.x, safe.x - 0.5f) << what;
        EXPECT_GE(r.y, safe.y - 0.5f) << what;
        EXPECT_LE(r.xMax(), safe.xMax() + 0.5f) << what;
        EXPECT_LE(r.yMax(), safe.yMax() + 0.5f) << what;
    }
    static void ExpectWholeScreen(Transform* t, const std::string& what) {
        const Rect r = OnScreen(t);
        EXPECT_LE(r.x, 0.5f) << what;
        EXPECT_LE(r.y, 0.5f) << what;
        EXPECT_GE(r.xMax(), Screen::width() - 0.5f) << what;
        EXPECT_GE(r.yMax(), Screen::height() - 0.5f) << what;
    }
    template <class TWindow>
    static bool Shown(const Ref<TWindow>& w) {
        return w && w->gameObject()->activeSelf();
    }
    template <class TWindow>
    static float Y(const Ref<TWindow>& w) {
        return w->transform()->localPosition().y;
    }
    // A tap where a UI element is drawn.
    static void TapOn(Transform* t) {
        const Rect r = OnScreen(t);
        Input::QueueEvent(InputEvent::TouchDown(0, r.center()));
        Input::QueueEvent(InputEvent::TouchUp(0, r.center()));
    }
    static void TapAt(Vector2 p) {
        Input::QueueEvent(InputEvent::TouchDown(0, p));
        Input::QueueEvent(InputEvent::TouchUp(0, p));
    }
    void PressBack() {
        Input::QueueEvent(InputEvent::KeyDownEvent(KeyCode::Escape));
        Frames(1);
        Input::QueueEvent(InputEvent::KeyUpEvent(KeyCode::Escape));
        Frames(1);
    }
    static bool Asking(const std::string& text) {
        return Shown(UiMsg::ins) && UiMsg::ins->boxNormal->activeSelf() && UiMsg::ins->lbAsk->text() == text;
    }

    std::unique_ptr<HeadlessBackend> backend;
};

class RunScreensOnShapes : public RunScreens, public ::testing::WithParamInterface<Shape> {};

TEST_P(RunScreensOnShapes, TheContinueOffersOfTheFirstAndSecondDeathStandInPlaceInsideTheSafeArea) {
    for (bool adReady : {true, false}) {
        SCOPED_TRACE(adReady ? "an ad ready" : "no ad ready");
        StopGame();
        Start(GetParam(), adReady, true, 5000);
        // The run's HUD clears the notch.
        gm()->BtnPlayGame();
        ASSERT_TRUE(RunUntil(State::PLAY, 5));
        Seconds(1);
        ExpectInsideSafeArea(UiMainCoin::ins->transform()->Find("Body/Safe/Counter"), "coin counter");
        ExpectInsideSafeArea(UiBtnPause::ins->transform()->Find("Body/Safe/Place/Btn"), "pause button");
        ExpectInsideSafeArea(UiMainScore::ins->lbScore->transform(), "score");
        gm()->playerController->EventDie();
        Seconds(5);
        ASSERT_EQ(gm()->GetState(), State::GameOver_Continue);

        // First death: the ad offer above the coin offer, whether or not an ad is ready now.
        ASSERT_TRUE(Shown(UiSimpleAsk_AdsForContinue::ins));
        ASSERT_TRUE(Shown(UiSimpleAsk_CoinForContinue::ins));
        EXPECT_FLOAT_EQ(Y(UiSimpleAsk_AdsForContinue::ins), -215.5f);
        EXPECT_FLOAT_EQ(Y(UiSimpleAsk_CoinForContinue::ins), -353.0f);
        ExpectInsideSafeArea(UiSimpleAsk_AdsForContinue::ins->m_body.get(), "ad offer");
        ExpectInsideSafeArea(UiSimpleAsk_CoinForContinue::ins->m_body.get(), "coin offer");
        ExpectInsideSafeArea(UiContinue::ins->lbNumber->transform(), "count-down");
        ExpectWholeScreen(UiContinue::ins->m_body.get(), "the count-down's dimming");

        // Continued by coins; the second death offers coins alone, in the ad offer's place.
        gm()->Continue_Coin();
        ASSERT_TRUE(RunUntil(State::PLAY, 5));
        Seconds(1);
        gm()->playerController->EventDie();
        Seconds(5);
        ASSERT_EQ(gm()->GetState(), State::GameOver_Continue);
        EXPECT_FALSE(Shown(UiSimpleAsk_AdsForContinue::ins)) << "an ad continues the first life only";
        ASSERT_TRUE(Shown(UiSimpleAsk_CoinForContinue::ins));
        EXPECT_FLOAT_EQ(Y(UiSimpleAsk_CoinForContinue::ins), -215.5f);
        ExpectInsideSafeArea(UiSimpleAsk_CoinForContinue::ins->m_body.get(), "coin offer, second death");
    }
}

TEST_P(RunScreensOnShapes, TheResultOffersStackByWhatIsDueAndReady) {
    struct Case {
        bool presentDue, adReady;
        float present, freeCoin, next;  // NAN: not shown
    };
    const float no = NAN;
    const Case cases[] = {
        {true, true, 24, -106, no},
        {true, false, 24, no, no},
        {false, true, no, 24, -106},
        {false, false, no, no, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.presentDue ? "present due, " : "present not due, ") +
                     (c.adReady ? "an ad ready" : "no ad ready"));
        StopGame();
        Start(GetParam(), c.adReady, c.presentDue);
        PlayAndDie();
        ToTheResults();
        auto expect = [](bool shown, float y, float want, const std::string& what) {
            EXPECT_EQ(shown, !std::isnan(want)) << what;
            if (shown && !std::isnan(want)) {
                EXPECT_FLOAT_EQ(y, want) << what;
            }
        };
        expect(Shown(UiSimpleAsk_FreePresent::ins), Y(UiSimpleAsk_FreePresent::ins), c.present, "free present");
        expect(Shown(UiSimpleAsk_FreeCoin::ins), Y(UiSimpleAsk_FreeCoin::ins), c.freeCoin, "free coins");
        expect(Shown(UiSimpleAsk_FreePresentNext::ins), Y(UiSimpleAsk_FreePresentNext::ins), c.next, "next present");
        for (PUiBase* w :
             std::initializer_list<PUiBase*>{UiSimpleAsk_FreePresent::ins.get(), UiSimpleAsk_FreeCoin::ins.get(),
                                             UiSimpleAsk_FreePresentNext::ins.get()})
            if (w && w->gameObject()->activeSelf()) ExpectInsideSafeArea(w->m_body.get(), w->gameObject()->name());
        ExpectInsideSafeArea(UiMenuButtons::ins->m_body.get(), "menu buttons");

        if (c.presentDue) {
            // Taken: the next present's countdown comes in below the others, and the box opens.
            gm()->GameOver_Reward_FreePresent();
            Seconds(1);
            EXPECT_FALSE(UiSimpleAsk_FreePresent::ins->gainButton->IsInteractable());
            ASSERT_TRUE(Shown(UiSimpleAsk_FreePresentNext::ins));
            EXPECT_FLOAT_EQ(Y(UiSimpleAsk_FreePresentNext::ins), c.adReady ? -236.0f : -106.0f);
            ExpectInsideSafeArea(UiSimpleAsk_FreePresentNext::ins->m_body.get(), "next present, after the present");
            ASSERT_TRUE(Shown(UiResultRewardBox::ins));
            ExpectInsideSafeArea(UiResultRewardBox::ins->m_body.get(), "reward box");
        }
    }
}

// A banner takes a strip across the bottom of the screen: the windows' screen ends above it, so
// on every screen of a run no button reaches into it and the HUD keeps clear of it; when the
// banner goes, the layout takes the strip back.
TEST_P(RunScreensOnShapes, ABannerTakesItsOwnStripAndNoButtonLiesUnderIt) {
    const Shape& shape = GetParam();
    Start(shape, true, true, 5000, 1, true);
    ASSERT_TRUE(UiAdBanner::ins && UiAdBanner::ins->IsShowing());
    // The banner draws on an overlay canvas: its world is the screen's pixels.
    auto overlay = [](RectTransform* t) {
        const auto c = t->GetWorldCorners();
        return Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    };
    const Rect strip = overlay(UiAdBanner::ins->strip.get());
    const Rect ad = overlay(UiAdBanner::ins->ad.get());
    // A 50 dp banner on a phone held sideways, 360 dp tall: a seventh of the height, standing on
    // the notch's inset, in a strip of the whole width.
    const float dp = static_cast<float>(shape.height) / 360.0f;
    EXPECT_NEAR(ad.height, 50 * dp, 0.01f);
    EXPECT_NEAR(ad.width, 320 * dp, 0.01f);
    EXPECT_NEAR(ad.center().x, shape.width / 2.0f, 0.01f);
    EXPECT_NEAR(ad.y, static_cast<float>(shape.insets.bottom), 0.01f);
    EXPECT_NEAR(strip.x, 0, 0.01f);
    EXPECT_NEAR(strip.y, 0, 0.01f);
    EXPECT_NEAR(strip.width, static_cast<float>(shape.width), 0.01f);
    EXPECT_GE(strip.yMax(), ad.yMax());
    EXPECT_LT(strip.yMax(), ad.yMax() + 1.0f);
    EXPECT_NEAR(SafeArea::rect().y, strip.yMax(), 0.01f) << "the safe area starts above the strip";

    auto expectClear = [&](const std::string& screen) {
        SCOPED_TRACE(screen);
        int buttons = 0;
        for (Button* b : PUiRoot::Ins->gameObject()->GetComponentsInChildren<Button>()) {
            if (!b->gameObject()->activeInHierarchy() || !b->IsInteractable()) continue;
            ++buttons;
            EXPECT_GE(OnScreen(b->transform()).y, strip.yMax() - 0.5f) << b->gameObject()->name();
        }
        EXPECT_GT(buttons, 0);
    };
    auto expectDimmingAboveTheStrip = [&](Transform* t, const std::string& what) {
        const Rect r = OnScreen(t);
        EXPECT_NEAR(r.y, strip.yMax(), 0.5f) << what;
        EXPECT_LE(r.x, 0.5f) << what;
        EXPECT_GE(r.xMax(), Screen::width() - 0.5f) << what;
        EXPECT_GE(r.yMax(), Screen::height() - 0.5f) << what;
    };

    expectClear("title");
    ExpectInsideSafeArea(UiMenuButtons::ins->m_body.get(), "menu buttons on the title");
    gm()->BtnPlayGame();
    ASSERT_TRUE(RunUntil(State::PLAY, 5));
    Seconds(1);
    expectClear("run");
    ExpectInsideSafeArea(UiBtnPause::ins->transform()->Find("Body/Safe/Place/Btn"), "pause button");
    ExpectInsideSafeArea(UiMainScore::ins->lbScore->transform(), "score");
    gm()->OnPuaseGame();
    Seconds(1);
    ASSERT_TRUE(UiPause::ins->IsActive());
    expectClear("pause");
    UiPause::ins->Btn_Resume();
    Seconds(1);
    ASSERT_EQ(Time::timeScale(), 1.0f);
    gm()->playerController->EventDie();
    Seconds(5);
    ASSERT_EQ(gm()->GetState(), State::GameOver_Continue);
    expectClear("continue");
    ExpectInsideSafeArea(UiSimpleAsk_CoinForContinue::ins->m_body.get(), "coin offer");
    expectDimmingAboveTheStrip(UiContinue::ins->m_body.get(), "the count-down's dimming");
    ToTheResults();
    expectClear("results");
    for (PUiBase* w : std::initializer_list<PUiBase*>{UiSimpleAsk_FreePresent::ins.get(),
                                                      UiSimpleAsk_FreeCoin::ins.get(), UiMenuButtons::ins.get()})
        ExpectInsideSafeArea(w->m_body.get(), w->gameObject()->name());
    gm()->GameOver_Reward_FreePresent();
    Seconds(1);
    ASSERT_TRUE(Shown(UiResultRewardBox::ins));
    expectClear("reward box");

    // The banner goes: the strip is given back.
    const Rect menu = OnScreen(UiMenuButtons::ins->m_body.get());
    DestroyImmediate(PAdNet_Banner::ins->gameObject());
    Frames(2);
    EXPECT_EQ(SafeArea::docked(), SafeAreaInsets{});
    EXPECT_EQ(SafeArea::rect(), SafeArea::RectIn(static_cast<float>(shape.width), static_cast<float>(shape.height)));
    EXPECT_NEAR(SafeArea::rect().y, static_cast<float>(shape.insets.bottom), 0.01f);
    EXPECT_LT(OnScreen(UiMenuButtons::ins->m_body.get()).y, menu.y - 1.0f) << "the menu moves back down";
    ExpectInsideSafeArea(UiMenuButtons::ins->m_body.get(), "menu buttons without the banner");
}

INSTANTIATE_TEST_SUITE_P(Phones, RunScreensOnShapes, ::testing::ValuesIn(kShapes), [](const auto& p) {
    return std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
});

// The back key on each screen of a run, as the chain of windows and the flow's quit action say.
TEST_F(RunScreens, TheBackKeyDoesWhatEachScreenSays) {
    Start(kShapes[0], false, true, 5000);
    // Options over the title: back closes them and asks nothing.
    UiMenuButtons::ins->BtnSettings();
    Seconds(0.6);
    ASSERT_TRUE(Shown(UiOption::ins));
    PressBack();
    Seconds(0.6);
    EXPECT_FALSE(Shown(UiOption::ins));
    EXPECT_FALSE(Shown(UiMsg::ins)) << "the options took the key";
    // The title itself asks whether to quit; back on the question answers Cancel.
    PressBack();
    Seconds(0.6);
    EXPECT_TRUE(Asking(Msg::ASK_EXIT_APP()));
    PressBack();
    Seconds(0.6);
    EXPECT_FALSE(Shown(UiMsg::ins));
    EXPECT_FALSE(Application::isQuitting()) << "Cancel does not quit";

    gm()->BtnPlayGame();
    ASSERT_TRUE(RunUntil(State::PLAY, 5));
    Seconds(1);
    // In the run: pause; in the pause window, once it is in: back resumes.
    PressBack();
    EXPECT_TRUE(UiPause::ins->IsActive());
    Seconds(0.6);
    PressBack();
    Seconds(0.6);
    EXPECT_FALSE(UiPause::ins->IsActive());
    EXPECT_EQ(Time::timeScale(), 1.0f);

    // Right after the death the windows are still coming: the key does nothing then.
    gm()->playerController->EventDie();
    Frames(10);
    ASSERT_TRUE(PUiSuperBlind::ins->gameObject()->activeSelf());
    PressBack();
    Frames(2);
    EXPECT_FALSE(Shown(UiMsg::ins));
    EXPECT_FALSE(UiPause::ins->IsActive());
    // On the count-down: the quit question, which holds the count until it is answered.
    Seconds(5);
    ASSERT_EQ(gm()->GetState(), State::GameOver_Continue);
    PressBack();
    Seconds(0.5);
    ASSERT_TRUE(Asking(Msg::ASK_EXIT_APP()));
    const int count = UiContinue::ins->mCurrentCount;
    Seconds(3);
    EXPECT_EQ(UiContinue::ins->mCurrentCount, count) << "the count waits for the answer";
    PressBack();
    Seconds(1.2);
    EXPECT_FALSE(Shown(UiMsg::ins));
    EXPECT_LT(UiContinue::ins->mCurrentCount, count) << "and runs on after it";

    // The results with the reward box up: the box is left only through its buttons.
    ToTheResults();
    gm()->GameOver_Reward_FreePresent();
    Seconds(1);
    ASSERT_TRUE(Shown(UiResultRewardBox::ins));
    PressBack();
    Seconds(0.6);
    EXPECT_TRUE(Shown(UiResultRewardBox::ins)) << "its coins would stay hidden";
    EXPECT_FALSE(Shown(UiMsg::ins));
    // Without it, the result screen asks whether to quit.
    UiResultRewardBox::ins->Btn_OpenBox();
    Seconds(2);
    UiResultRewardBox::ins->Btn_Next();
    Seconds(1);
    ASSERT_FALSE(Shown(UiResultRewardBox::ins));
    PressBack();
    Seconds(0.6);
    EXPECT_TRUE(Asking(Msg::ASK_EXIT_APP()));
}

// Taps that come while windows move, or on a window under another, reach nothing they should
// not: the super blind and the back blind take them, and nothing is queued for the run.
TEST_F(RunScreens, TapsDuringTransitionsAndUnderADialogReachNothing) {
    Start(kShapes[0], true, true, 5000);
    int presses = 0;
    const auto token = UiInputCheck::onPressStart.Add([&] { ++presses; });
    // The play button pressed, and the screen tapped while the run is being set up.
    gm()->BtnPlayGame();
    for (int i = 0; i < 6 && gm()->GetState() != State::PLAY; ++i) {
        TapAt({640, 360});
        Frames(8);
    }
    ASSERT_TRUE(RunUntil(State::PLAY, 5));
    Seconds(0.5);
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(gm()->playerController->fixedAngle, 0.0f) << "no quarter turn waited for the run";

    gm()->playerController->EventDie();
    Seconds(5);
    ASSERT_EQ(gm()->GetState(), State::GameOver_Continue);
    // The quit question over the count-down: a tap where the coin offer's button is drawn goes to
    // the question's dimming, which cancels the question; no coins, no skipped number.
    PressBack();
    Seconds(0.5);
    ASSERT_TRUE(Asking(Msg::ASK_EXIT_APP()));
    const int coins = CoinManager::Instance->DisplayCoin();
    const int count = UiContinue::ins->mCurrentCount;
    Transform* coinButton = UiSimpleAsk_CoinForContinue::ins->transform()->Find("Body/Btn");
    ASSERT_TRUE(coinButton);
    TapOn(coinButton);
    Frames(2);
    EXPECT_EQ(CoinManager::Instance->DisplayCoin(), coins);
    EXPECT_EQ(gm()->GetState(), State::GameOver_Continue);
    EXPECT_EQ(UiContinue::ins->mCurrentCount, count);
    Seconds(0.5);
    EXPECT_FALSE(Shown(UiMsg::ins)) << "the tap on the dimming cancelled the question";

    // The coin offer taken; taps while the windows leave and the line is laid again.
    TapOn(coinButton);
    Frames(2);
    ASSERT_EQ(gm()->GetState(), State::GameContinue);
    const int paid = CoinManager::Instance->DisplayCoin();
    EXPECT_LT(paid, coins);
    for (int i = 0; i < 8 && gm()->GetState() != State::PLAY; ++i) {
        TapAt({640, 360});
        TapOn(coinButton);
        Frames(10);
    }
    ASSERT_TRUE(RunUntil(State::PLAY, 5));
    Seconds(0.5);
    EXPECT_EQ(presses, 0) << "taps while the run came back were not kept for it";
    EXPECT_EQ(gm()->playerController->fixedAngle, 0.0f);
    EXPECT_EQ(CoinManager::Instance->DisplayCoin(), paid) << "paid once";
    // Once it runs, a tap rolls the line.
    TapAt({640, 360});
    Frames(30);
    EXPECT_EQ(presses, 1);
    UiInputCheck::onPressStart.Remove(token);
}

// Each button the player meets clicks once when it is pressed where it is drawn.
TEST_F(RunScreens, EveryButtonOfTheRunsScreensClicksOnce) {
    Start(kShapes[1], true, true, 5000);
    SoundManager* sm = SoundManager::Instance.get();
    ASSERT_TRUE(sm);
    // Silent clips long enough that every copy is still counted.
    sm->button.clip = AudioClip::Create("click", 8000, 1, std::vector<float>(8000 * 60, 0.0f));
    sm->maxSimultaneousSounds = 1000;
    int expected = sm->button.simultaneousPlayCount;
    auto press = [&](Transform* t, const std::string& what, double settle = 0.6, int clicks = 1) {
        ASSERT_TRUE(t) << what;
        TapOn(t);
        Frames(2);
        expected += clicks;
        EXPECT_EQ(sm->button.simultaneousPlayCount, expected) << what;
        Seconds(settle);
    };
    Transform* menu = UiMenuButtons::ins->transform();
    press(menu->Find("Body/BtnSettings"), "settings");
    Transform* options = UiOption::ins->transform();
    press(options->Find("Body/BtnSoundOn"), "sound off");
    press(options->Find("Body/BtnSoundOff"), "sound on");
    press(options->Find("Body/BtnBgmOn"), "music off");
    press(options->Find("Body/BtnBgmOff"), "music on");
    press(options->Find("Body/BtnClose"), "options' close");
    press(menu->Find("Body/BtnPlay"), "play", 0.1);
    ASSERT_TRUE(RunUntil(State::PLAY, 5));
    Seconds(1);
    press(UiBtnPause::ins->transform()->Find("Body/Safe/Place/Btn"), "pause");
    press(UiPause::ins->transform()->Find("Body/BtnResume"), "resume", 1.0);
    gm()->playerController->EventDie();
    Seconds(5);
    ASSERT_EQ(gm()->GetState(), State::GameOver_Continue);
    // No coins enough for the continue: the shop question, answered "no thanks".
    CoinManager::Instance->AddCoins(-CoinManager::Instance->DisplayCoin());
    press(UiSimpleAsk_CoinForContinue::ins->transform()->Find("Body/Btn"), "continue by coins");
    ASSERT_TRUE(Shown(UiMsg::ins) && UiMsg::ins->boxShop->activeSelf());
    press(UiMsg::ins->transform()->Find("Body/BoxShop/BtnNoThanks"), "no thanks");
    ToTheResults();
    press(UiSimpleAsk_FreePresent::ins->transform()->Find("Body/Btn"), "free present", 1.0);
    ASSERT_TRUE(Shown(UiResultRewardBox::ins));
    press(UiResultRewardBox::ins->transform()->Find("Body/BtnOpen"), "open the box", 2.0);
    press(UiResultRewardBox::ins->transform()->Find("Body/BtnOk"), "next");
}

// Signed out, the achievements button starts a sign-in, which is silent: the button clicks.
TEST_F(RunScreens, TheAchievementsButtonClicksOnceSignedOutToo) {
    LocalGameService::SetSignInOverride(LocalGameService::SignInMode::Fail);
    Start(kShapes[0], false, true);
    LocalGameService::SetSignInOverride(std::nullopt);
    ASSERT_FALSE(PGoogleGame::IsSignedIn());
    SoundManager* sm = SoundManager::Instance.get();
    sm->button.clip = AudioClip::Create("click", 8000, 1, std::vector<float>(8000 * 60, 0.0f));
    const int before = sm->button.simultaneousPlayCount;
    TapOn(UiBtnAchievements::ins->transform()->Find("Body/Safe/Place/Btn"));
    Frames(2);
    EXPECT_EQ(sm->button.simultaneousPlayCount, before + 1);
}

// The title's own buttons, and the map skip's, click once too.
TEST_F(RunScreens, TheTitlesAndTheMapSkipsButtonsClickOnce) {
    Start(kShapes[2], true, true, 5000, 3);
    SoundManager* sm = SoundManager::Instance.get();
    sm->button.clip = AudioClip::Create("click", 8000, 1, std::vector<float>(8000 * 60, 0.0f));
    sm->maxSimultaneousSounds = 1000;
    auto clicks = [&](Transform* t, const std::string& what) {
        EXPECT_TRUE(t) << what;
        if (!t) return -1;
        const int before = sm->button.simultaneousPlayCount;
        TapOn(t);
        Frames(2);
        const int n = sm->button.simultaneousPlayCount - before;
        Seconds(1);
        return n;
    };
    EXPECT_EQ(clicks(UiRewardBox::ins->btnBox->transform(), "free-coin box"), 1);
    ASSERT_TRUE(Shown(UiResultRewardBox::ins));
    EXPECT_EQ(clicks(UiResultRewardBox::ins->transform()->Find("Body/BtnOpen"), "open"), 1);
    Seconds(1);
    EXPECT_EQ(clicks(UiResultRewardBox::ins->transform()->Find("Body/BtnOk"), "next"), 1);
    ASSERT_FALSE(Shown(UiResultRewardBox::ins));
    // Signed in (the service's stand-in signs in at the start), and not.
    ASSERT_TRUE(PGoogleGame::IsSignedIn());
    EXPECT_EQ(clicks(UiBtnAchievements::ins->transform()->Find("Body/Safe/Place/Btn"), "achievements"), 1);
    PressBack();  // the list it opened
    Seconds(1);
    EXPECT_EQ(clicks(UiMenuButtons::ins->transform()->Find("Body/BtnRanking"), "leaderboard"), 1);
    PressBack();
    Seconds(1);
    // Map 3 was reached before: play asks where to start; from the beginning.
    EXPECT_EQ(clicks(UiMenuButtons::ins->transform()->Find("Body/BtnPlay"), "play"), 1);
    ASSERT_EQ(gm()->GetState(), State::GameSkipAsk);
    Transform* skip = UiMapSkip::ins->transform();
    EXPECT_EQ(clicks(skip->Find("Body/BtnCancel"), "from the beginning"), 1);
    EXPECT_EQ(gm()->GetState(), State::GameReady);
}

}  // namespace
