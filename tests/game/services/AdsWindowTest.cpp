// The local networks' screens: the full-screen test ad (a real-time count-down, skip before the
// end, close only after it, nothing of the game reachable underneath, kept across a scene
// change), the interstitial, and the banner strip with its wrapper's log lines.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "game/services/PAdNet_Banner.h"
#include "game/services/PAdNet_Interstitial.h"
#include "game/services/PAdNet_Loader.h"
#include "game/ui/services/UiAdBanner.h"
#include "tests/game/services/AdsTestSupport.h"

namespace {

using namespace ads_test;

// Where a finger lands on the middle of an element of an overlay canvas (screen pixels).
Vector2 CentreOf(const GameObject& go) {
    // Corners 0 and 2 lie opposite each other, so their mean is the middle whatever the pivot. The
    // banner further down, from (320, 0) to (960, 100), gives (640, 50).
    const auto corners = static_cast<const RectTransform*>(go.transform())->GetWorldCorners();
    const Vector3 c = (corners[0] + corners[2]) * 0.5f;
    return {c.x, c.y};
}

// Keeps the matching lines in the order they were logged, so comparing the whole list also catches
// an extra, missing or swapped event.
std::vector<std::string> EventLines(const loglark_test::LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& l : log.lines())
        if (l.find("event received") != std::string::npos) out.push_back(l);
    return out;
}

TEST_F(AdsTest, TheAdCountsDownOnRealTimeAndShowsItsCloseButtonOnlyAtTheEnd) {
    Use("delay=1,length=3");
    PGameAds* ads = ReadyAds();
    Time::SetTimeScale(0.0f);  // the game is paused: the ad runs on
    Answers answers;
    ads->Show(answers.Callback());
    Frame();
    ASSERT_TRUE(AdUp());
    // One of the three seconds is gone, which leaves 2 in both texts. With the time scale at zero,
    // a count fed by scaled time would not have moved.
    Run(1.0);
    EXPECT_EQ(Ad()->lbCount->text(), "2");
    EXPECT_EQ(Ad()->lbHint->text(), "Watch to the end for your reward: 2 s");
    EXPECT_TRUE(Ad()->btnSkip->activeInHierarchy());
    EXPECT_FALSE(Ad()->btnClose->activeInHierarchy());
    EXPECT_TRUE(Ad()->testMode->activeSelf());
    // The corner the close button will take, and the veil: neither ends the ad.
    Tap(CentreOf(*Ad()->countBadge));
    Tap({640, 360});
    EXPECT_TRUE(AdUp());

    // 1.0 + 2.1 s is just past the length of 3, so the count has ended and the close button has
    // taken over from the skip button.
    Run(2.1);
    EXPECT_TRUE(Ad()->CanClose());
    EXPECT_TRUE(Ad()->btnClose->activeInHierarchy());
    EXPECT_FALSE(Ad()->btnSkip->activeInHierarchy());
    EXPECT_FALSE(Ad()->countBadge->activeInHierarchy());
    EXPECT_EQ(Ad()->lbHint->text(), "Reward earned! Close the ad to collect it.");
    EXPECT_EQ(answers.count(), 0u) << "the ad is still up";
    // The button is what a finger there presses: the bot taps it the same way.
    const Vector2 close = CentreOf(*Ad()->btnClose);
    // Checks that nothing lies over the button, so that the tap below reaches it through the event
    // system and not by a direct call.
    ASSERT_EQ(EventSystem::current()->RaycastTop(close), Ad()->btnClose.get());
    Tap(close);
    EXPECT_FALSE(AdUp());
    Run(0.1);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_TRUE(answers.last().isSuccess);
    EXPECT_FALSE(Ad()->gameObject()->activeSelf()) << "hidden until the next ad";
}

TEST_F(AdsTest, WhileTheAdIsUpNothingOfTheGameTakesAPressOrTheBackKey) {
    Use("delay=1");
    // The listeners below hold references to these locals, so neither may be called once the test
    // body has ended.
    int pressed = 0, quits = 0;
    {
        BuildScope build;
        // Stretched over the whole root, so that both taps made under the ad would count if the ad
        // let them through.
        RectTransform* rt = UiLook::Stretch("GameButton", root);
        rt->gameObject()->AddComponent<Image>()->SetRaycastTarget(true);
        rt->gameObject()->AddComponent<Button>()->onClick.AddListener([&pressed] { ++pressed; });
    }
    PBackKey::Ins->SetOnQuit([&quits] { ++quits; });
    Frame();
    // The control tap: without it, a count that stays the same under the ad would prove nothing.
    Tap({640, 360});
    ASSERT_EQ(pressed, 1) << "the game's button takes a tap while no ad is up";

    PGameAds* ads = ReadyAds();
    Answers answers;
    ads->Show(answers.Callback());
    Frame();
    ASSERT_TRUE(AdUp());
    EXPECT_TRUE(PUiSuperBlind::ins->IsOnwer(Ad()));
    Tap({640, 360});
    Tap({100, 600});
    PressBack();
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(quits, 0) << "the back key is swallowed";
    EXPECT_TRUE(AdUp()) << "and does not close the ad";

    WatchAndClose();
    Run(0.2);
    EXPECT_EQ(answers.count(), 1u);
    EXPECT_FALSE(PUiSuperBlind::ins->gameObject()->activeSelf()) << "the blind's key is given back";
    // With the ad gone both ways in work again: quits goes from 0 to 1 and pressed from 1 to 2.
    PressBack();
    EXPECT_EQ(quits, 1);
    Tap({640, 360});
    EXPECT_EQ(pressed, 2);
}

TEST_F(AdsTest, TheAdStaysUpThroughASceneChangeAndStillAnswers) {
    Use("delay=1");
    // The new scene builds a UI root of its own, so the blind checked after the load is not the
    // one the ad took when it opened.
    SceneManager::RegisterScene("Other", [] { PUtil::InstanceGameObject("PUI/UiRoot"); });
    PGameAds* ads = ReadyAds();
    Answers answers;
    ads->Show(answers.Callback());
    Frame();
    ASSERT_TRUE(AdUp());
    SceneManager::LoadScene("Other");
    Run(0.5);
    ASSERT_TRUE(AdUp()) << "the ad's screen is not the scene's";
    ASSERT_TRUE(PUiSuperBlind::ins);
    EXPECT_TRUE(PUiSuperBlind::ins->IsOnwer(Ad())) << "the new scene's blind holds the back key too";
    WatchAndClose();
    Run(0.2);
    // The callback was handed over before the scene changed; it must outlive the change and run
    // exactly once.
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_TRUE(answers.last().isSuccess);
}

TEST_F(AdsTest, AnInterstitialCanBeClosedAtOnceAndPaysNobody) {
    Use("delay=1");
    // Captured from before the first Show, so the list at the end also proves that a Show with
    // nothing loaded logs no event.
    loglark_test::LogCapture log;
    PAdNet_Interstitial* inter = PAdNet_Interstitial::Ready();
    inter->Show();  // nothing loaded: nothing
    inter->Load();
    Run(1.2);
    ASSERT_TRUE(inter->IsReady());
    inter->Show();
    Frame();
    ASSERT_TRUE(AdUp());
    EXPECT_TRUE(Ad()->btnClose->activeInHierarchy());
    EXPECT_FALSE(Ad()->btnSkip->activeInHierarchy());
    EXPECT_EQ(Ad()->lbTitle->text(), "Test interstitial");
    Ad()->BtnClose();
    Run(0.1);
    // Showing uses up the loaded ad, so another Load is needed before the next Show.
    EXPECT_FALSE(inter->IsReady());
    inter->Load();  // a new ad for the next time
    Run(1.2);
    EXPECT_TRUE(inter->IsReady());
    EXPECT_EQ(EventLines(log),
              (std::vector<std::string>{"HandleAdLoaded event received", "HandleAdOpened event received",
                                        "HandleAdClosed event received", "HandleAdLoaded event received"}));
}

TEST_F(AdsTest, TheLoadersBannerStandsAtTheBottomAndItsEventsAreLogged) {
    Use("delay=1,banner=1");
    loglark_test::LogCapture log;
    GameObject::Create("Loader")->AddComponent<PAdNet_Loader>();
    Run(1.2);
    ASSERT_TRUE(PAdNet_Banner::ins);
    ASSERT_TRUE(UiAdBanner::ins && UiAdBanner::ins->IsShowing());
    const auto corners = UiAdBanner::ins->ad->GetWorldCorners();
    EXPECT_FLOAT_EQ(corners[0].y, 0.0f) << "on the bottom edge";
    // Two pixels to the dp here: 50 dp is 100 pixels and 320 dp is 640, which puts the ad between
    // x 320 and 960 on a screen 1280 wide.
    EXPECT_FLOAT_EQ(corners[2].y - corners[0].y, 100.0f) << "50 dp";
    EXPECT_FLOAT_EQ(corners[2].x - corners[0].x, 640.0f) << "320 dp";
    EXPECT_FLOAT_EQ((corners[0].x + corners[2].x) / 2, 640.0f) << "centred";
    // In a strip of its own across the screen, which the windows' screen leaves to it.
    const auto strip = UiAdBanner::ins->strip->GetWorldCorners();
    EXPECT_FLOAT_EQ(strip[0].x, 0.0f);
    EXPECT_FLOAT_EQ(strip[2].x, 1280.0f);
    EXPECT_FLOAT_EQ(strip[2].y, 100.0f);
    // The docked inset equals the strip's height, 100; the other three sides stay free.
    EXPECT_EQ(SafeArea::docked(), (SafeAreaInsets{0, 0, 0, 100}));
    // A second loader finds the wrapper there: no second banner.
    GameObject::Create("Loader2")->AddComponent<PAdNet_Loader>();
    Run(0.1);

    Tap({640, 50});
    Run(1.2);
    EXPECT_EQ(EventLines(log),
              (std::vector<std::string>{"HandleAdLoaded event received", "HandleAdLoaded event received",
                                        "HandleAdOpened event received", "HandleAdLeavingApplication event received",
                                        "HandleAdClosed event received"}))
        << "two requests (the loader's and the wrapper's start), then the tap";
    // DestroyImmediate takes effect within the call, so the checks below need no frame in between.
    DestroyImmediate(PAdNet_Banner::ins->gameObject());
    EXPECT_FALSE(UiAdBanner::ins->IsShowing()) << "the banner goes with its wrapper";
    EXPECT_EQ(SafeArea::docked(), SafeAreaInsets{}) << "and gives its strip back";
}

TEST_F(AdsTest, BannersAreOffUnlessTheSettingsAskForThem) {
    Use("delay=1");
    loglark_test::LogCapture log;
    auto* loader = GameObject::Create("Loader")->AddComponent<PAdNet_Loader>();
    // Set after AddComponent but before a frame has run: this works because the loader does not
    // act on the flag while it is being added.
    loader->useBanner = false;
    Run(1.2);
    EXPECT_FALSE(PAdNet_Banner::ins) << "a loader without useBanner makes nothing";
    // This loader keeps the default of useBanner, so it makes the wrapper, but the settings leave
    // its requests without an ad.
    GameObject::Create("Loader2")->AddComponent<PAdNet_Loader>();
    Run(1.2);
    EXPECT_TRUE(PAdNet_Banner::ins);
    EXPECT_FALSE(UiAdBanner::ins && UiAdBanner::ins->IsShowing());
    // The same two requests as in the test above, here both refused.
    EXPECT_EQ(EventLines(log),
              std::vector<std::string>(2, "HandleFailedToReceiveAd event received with message: No fill"));
}

}  // namespace
