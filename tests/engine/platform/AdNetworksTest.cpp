// The two local ad networks: each answer as the settings say, on the network's thread, at a
// time drawn from the seed when the request was made; the full-screen ad's outcome as its
// window reports it; the banner on the screen and its taps.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/platform/BannerView.h"
#include "engine/platform/InterstitialAd.h"
#include "engine/platform/PlacementContent.h"
#include "engine/platform/RewardedAd.h"
#include "tests/engine/platform/AdTestSupport.h"

namespace {

using namespace engine;
using ad_test::AdNetworkTest;
using ad_test::Heard;

// Hooks every event of a rewarded ad to one record, as "loaded", "failed:<words>" ...
void Listen(RewardedAd& ad, Heard<std::string>& heard) {
    // The record is captured by reference, so it has to live through the last pump that can raise
    // an event of this ad. Its items also arrive on the network's thread, which is why Heard
    // locks.
    ad.OnAdLoaded.Add([&heard] { heard.Add("loaded"); });
    ad.OnAdFailedToLoad.Add([&heard](const std::string& m) { heard.Add("failed:" + m); });
    ad.OnAdOpening.Add([&heard] { heard.Add("opening"); });
    ad.OnAdFailedToShow.Add([&heard](const std::string& m) { heard.Add("showfailed:" + m); });
    ad.OnUserEarnedReward.Add([&heard](const RewardedAd::Reward& r) { heard.Add("reward:" + r.Type); });
    ad.OnAdClosed.Add([&heard] { heard.Add("closed"); });
}

using Events = std::vector<std::string>;

// With chances of 0 and 1 the draw cannot vary, so each outcome can be stated exactly. With fill=0
// and neither fail nor silent asked for, what remains is "No fill".
TEST_F(AdNetworkTest, ALoadIsAnsweredAsTheSettingsSayOnTheNetworksThread) {
    struct Case {
        const char* settings;
        Events heard;
    };
    const Case cases[] = {
        {"fill=1", {"loaded"}},
        {"fill=0,fail=1", {"failed:Network error"}},
        {"fill=0", {"failed:No fill"}},
        {"fill=0,silent=1", {}},
    };
    for (const Case& c : cases) {
        // Use starts from default settings on each call, so a chance set for one case does not
        // leak into the next.
        Use((std::string(c.settings) + ",delay=2").c_str());
        auto ad = RewardedAd::Create("unit");
        Heard<std::string> heard;
        Listen(*ad, heard);
        ad->LoadAd(AdRequest{});
        // 1.9 s is 114 frames and the 0.2 s below adds 12. The answer is due at 2 s, frame 120, so
        // the two checks stand on either side of it.
        Seconds(1.9);
        EXPECT_TRUE(heard.items().empty()) << c.settings << ": not before its time";
        EXPECT_FALSE(ad->IsLoaded());
        Seconds(0.2);
        EXPECT_EQ(heard.items(), c.heard) << c.settings;
        // AllFromAnotherThread is false for an empty record, so the silent case has to skip this
        // check.
        if (!c.heard.empty()) {
            EXPECT_TRUE(heard.AllFromAnotherThread()) << c.settings;
        }
        EXPECT_EQ(ad->IsLoaded(), c.heard == Events{"loaded"}) << c.settings;
        // Two more minutes of pumping would bring out a repeated answer, or a late one from the
        // silent request.
        Seconds(120);
        EXPECT_EQ(heard.items(), c.heard) << c.settings << ": one answer, or none, and no more";
    }
}

TEST_F(AdNetworkTest, TheSameSeedGivesTheSameAnswersAtTheSameTimes) {
    // The three chances add up to 0.8, and the remaining 0.2 is "No fill". Forty loads are enough
    // for this seed to show every outcome.
    Use("fill=0.5,fail=0.2,silent=0.1,delay=0.5-3");
    auto play = [](std::uint64_t seed) {
        // Both the seed and the clock go back to their start. Otherwise the second run would draw
        // the same delays but stamp its events with later times, and the comparison of the two
        // lists would fail.
        Random::InitState(seed);
        Time::Reset();
        std::vector<std::pair<std::string, double>> out;
        std::vector<std::shared_ptr<RewardedAd>> ads;
        auto heard = std::make_shared<Heard<std::string>>();
        for (int i = 0; i < 40; ++i) {
            ads.push_back(RewardedAd::Create("unit"));
            Listen(*ads.back(), *heard);
            ads.back()->LoadAd(AdRequest{});
        }
        // Counts the events already stamped. Each pass of the loop stamps just the new ones with
        // the current frame's time, so times are exact to a frame.
        std::size_t seen = 0;
        // 240 frames are 4 s, longer than the longest delay of 3 s, so every answer that is coming
        // arrives within this run and none spills into the next.
        for (int f = 0; f < 240; ++f) {
            Frames(1);
            // The draws were made at the requests: other draws in between change nothing.
            Random::Range(0, 100);
            const auto items = heard->items();
            for (; seen < items.size(); ++seen) out.emplace_back(items[seen], Time::unscaledTime());
        }
        return out;
    };
    const auto first = play(9);
    EXPECT_EQ(first, play(9));
    EXPECT_NE(first, play(10));
    std::set<std::string> kinds;
    for (const auto& [what, when] : first) kinds.insert(what);
    // The three are "loaded", "failed:Network error" and "failed:No fill". A silent load leaves no
    // entry, so it shows only in the total below.
    EXPECT_EQ(kinds.size(), 3u) << "loads that were filled, failed and not filled";
    EXPECT_LT(first.size(), 40u) << "and some never answered";
}

// The test plays the part of the window: it calls Watched and Close on the showing that the fake
// screen kept, and reads which events the ad makes of them.
TEST_F(AdNetworkTest, AShownRewardedAdReportsWhatItsWindowSaw) {
    Use("delay=0.5");
    struct Case {
        bool watch;
        Events after;  // after the load
    };
    for (const Case& c : {Case{true, {"opening", "reward:Reward", "closed"}}, Case{false, {"opening", "closed"}}}) {
        auto ad = RewardedAd::Create("unit");
        Heard<std::string> heard;
        Listen(*ad, heard);
        ad->LoadAd(AdRequest{});
        // 36 frames, past the 0.5 s delay at frame 30.
        Seconds(0.6);
        ASSERT_TRUE(ad->IsLoaded());
        ad->Show();
        EXPECT_FALSE(ad->IsLoaded()) << "shown once";
        // Counts on the clear at the end of the previous round; without it the second round would
        // find two showings here.
        ASSERT_EQ(screen->shown.size(), 1u);
        std::shared_ptr<AdShowing> showing = screen->shown.back();
        EXPECT_EQ(showing->plan().kind, AdShowing::Kind::Rewarded);
        EXPECT_EQ(showing->plan().network, "first network");
        EXPECT_EQ(showing->plan().length, 5.0);
        EXPECT_FALSE(showing->plan().viewerLeavesAt) << "close=0: the viewer stays";
        // Events wait for a pump, so a frame after each step delivers what that step raised before
        // the next one begins.
        Frames(1);
        if (c.watch) showing->Watched();
        Frames(1);
        showing->Close();
        // Neither late call may add an event. In the round without a reward, the Watched below
        // would otherwise put "reward:Reward" after "closed".
        showing->Close();    // a window closing twice
        showing->Watched();  // and a reward after the close
        Frames(1);
        Events expected{"loaded"};
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(heard.items(), expected);
        EXPECT_EQ(ad->stage(), RewardedAd::Stage::Done);
        screen->shown.clear();
    }
}

TEST_F(AdNetworkTest, AShowingThatCannotHappenRaisesFailedToShowOnly) {
    struct Case {
        const char* settings;
        bool screen;
        bool busy;
        const char* says;
    };
    const Case cases[] = {
        {"delay=0.5,showfail=1", true, false, "showfailed:The ad could not be shown"},
        {"delay=0.5", false, false, "showfailed:There is no screen to show the ad on"},
        {"delay=0.5", true, true, "showfailed:Another ad is on the screen"},
    };
    for (const Case& c : cases) {
        Use(c.settings);
        // A null presenter stands for a game without a screen. The busy case keeps the presenter
        // but has it return false from ShowFullScreen.
        AdScreen::SetPresenter(c.screen ? screen : nullptr);
        screen->busy = c.busy;
        auto ad = RewardedAd::Create("unit");
        Heard<std::string> heard;
        Listen(*ad, heard);
        ad->LoadAd(AdRequest{});
        Seconds(0.6);
        ad->Show();
        Frames(1);
        // The whole list is compared, so an "opening" or "closed" beside the failure would fail
        // the test too.
        EXPECT_EQ(heard.items(), (Events{"loaded", c.says})) << c.settings;
        // With showfail=1 the fake screen is free and would keep whatever it was handed, so an
        // empty list means the ad never reached it.
        EXPECT_TRUE(screen->shown.empty());
    }
    // Asked before it is loaded: it says so and goes on loading.
    AdScreen::SetPresenter(screen);
    // The last case left the screen busy. Its settings stay in force as well, so the ad below is
    // answered after 0.5 s.
    screen->busy = false;
    auto early = RewardedAd::Create("unit");
    Heard<std::string> heard;
    Listen(*early, heard);
    early->LoadAd(AdRequest{});
    early->Show();
    // The second request is refused with a failure of its own, but the first is still under way
    // and its "loaded" comes last.
    early->LoadAd(AdRequest{});
    Seconds(1);
    EXPECT_EQ(heard.items(), (Events{"showfailed:The ad is not loaded",
                                     "failed:This ad was loaded before: make a new one", "loaded"}));
}

TEST_F(AdNetworkTest, TheViewerLeavesEarlyAsOftenAsCloseSays) {
    // close=1 makes leaving early certain, so only the moment is left to the draw, and it must
    // fall strictly inside the 4 s.
    Use("delay=0.1,close=1,length=4");
    auto ad = RewardedAd::Create("unit");
    ad->LoadAd(AdRequest{});
    Seconds(0.2);
    ad->Show();
    ASSERT_EQ(screen->shown.size(), 1u);
    const auto& plan = screen->shown[0]->plan();
    // An assertion rather than an expectation, because the lines below dereference the optional.
    ASSERT_TRUE(plan.viewerLeavesAt);
    EXPECT_GT(*plan.viewerLeavesAt, 0.0);
    EXPECT_LT(*plan.viewerLeavesAt, 4.0) << "before the reward";
}

TEST_F(AdNetworkTest, TheSecondNetworkLoadsByItselfRetriesAFailureAndReloadsAfterEachShowing) {
    Use("delay=1");
    EXPECT_FALSE(SecondAdNetwork::IsReady("video"));
    EXPECT_EQ(SecondAdNetwork::GetPlacementContent("video"), nullptr) << "not before its start";
    // The second argument turns test mode on, which the showing's plan reports further down.
    SecondAdNetwork::Initialize("game", true);
    EXPECT_FALSE(SecondAdNetwork::IsReady("video"));
    Seconds(1.1);
    EXPECT_TRUE(SecondAdNetwork::IsReady("video"));
    EXPECT_EQ(SecondAdNetwork::GetPlacementContent("nope"), nullptr);

    struct Case {
        bool watch;
        ShowResult result;
    };
    for (const Case& c : {Case{true, ShowResult::Finished}, Case{false, ShowResult::Skipped}}) {
        ASSERT_TRUE(SecondAdNetwork::IsReady("video"));
        // Content comes back as its base type and the cast gives null for another kind, so it is
        // checked before Show is called on it.
        auto ad = std::dynamic_pointer_cast<ShowAdPlacementContent>(SecondAdNetwork::GetPlacementContent("video"));
        ASSERT_TRUE(ad);
        Heard<ShowResult> heard;
        ad->Show([&heard](ShowResult r) { heard.Add(r); });
        // The placement is empty as soon as Show returns, before any pump, so a second Show in the
        // same frame cannot reuse the ad.
        EXPECT_FALSE(SecondAdNetwork::IsReady("video")) << "taken by the showing";
        ASSERT_EQ(screen->shown.size(), 1u);
        EXPECT_EQ(screen->shown[0]->plan().kind, AdShowing::Kind::Video);
        EXPECT_TRUE(screen->shown[0]->plan().testMode);
        if (c.watch) screen->shown[0]->Watched();
        screen->shown[0]->Close();
        EXPECT_TRUE(heard.items().empty()) << "raised by a pump, not inside the close";
        Frames(1);
        EXPECT_EQ(heard.items(), std::vector<ShowResult>{c.result});
        EXPECT_TRUE(heard.AllFromAnotherThread());
        // The showing has ended and a new load is under way by itself; with delay=1 it is answered
        // after 60 frames, and 66 are run here.
        Seconds(1.1);
        EXPECT_TRUE(SecondAdNetwork::IsReady("video")) << "loaded again after the showing";
        screen->shown.clear();
    }

    // Shown while not ready: failed, at once on the next pump.
    auto ad = std::dynamic_pointer_cast<ShowAdPlacementContent>(SecondAdNetwork::GetPlacementContent("rewardedVideo"));
    // A null callback is allowed. This call uses up the placement's ad, so the next one, made
    // before a reload, has nothing to show.
    ad->Show(nullptr);  // takes the ready ad without listening
    Heard<ShowResult> heard;
    ad->Show([&heard](ShowResult r) { heard.Add(r); });
    Frames(1);
    EXPECT_EQ(heard.items(), std::vector<ShowResult>{ShowResult::Failed});
}

// The load fails at about 1 s, so the retry falls at about 31 s and is answered at 32 s. The
// checks stand at 20 s and 33 s.
TEST_F(AdNetworkTest, TheSecondNetworkRetriesAFailedLoadButNotOneNeverAnswered) {
    Use("delay=1,fill=0,fail=1");
    SecondAdNetwork::Initialize("game", false);
    Seconds(20);
    EXPECT_FALSE(SecondAdNetwork::IsReady("video"));
    // Set before the retry goes out, so the new request is drawn from these settings and is
    // filled.
    Use("delay=1");  // the network is back
    Seconds(13);
    EXPECT_TRUE(SecondAdNetwork::IsReady("video")) << "tried again 30 s after the failure";

    // Puts the network back to before its start, so that the Initialize below begins a fresh load
    // under the silent settings.
    SecondAdNetwork::Reset();
    Use("delay=1,fill=0,silent=1");
    SecondAdNetwork::Initialize("game", false);
    // Lets the silent request be made and its one-second delay pass before the settings improve.
    // The 120 s that follow are four times the retry wait.
    Seconds(2);
    Use("delay=1");
    Seconds(120);
    EXPECT_FALSE(SecondAdNetwork::IsReady("video")) << "a load never answered is never tried again";
}

TEST_F(AdNetworkTest, ABannerGoesUpWhenFilledAndItsTapOpensTheAd) {
    Use("delay=1,banner=1");
    auto banner = BannerView::Create("unit", BannerView::Size::Banner, BannerView::Position::Bottom);
    Heard<std::string> heard;
    banner->OnAdLoaded.Add([&heard] { heard.Add("loaded"); });
    banner->OnAdFailedToLoad.Add([&heard](const std::string& m) { heard.Add("failed:" + m); });
    banner->OnAdOpening.Add([&heard] { heard.Add("opening"); });
    banner->OnAdLeavingApplication.Add([&heard] { heard.Add("leaving"); });
    banner->OnAdClosed.Add([&heard] { heard.Add("closed"); });
    banner->LoadAd(AdRequest{});
    // 54 frames, and 12 more below make 66; the answer is due at frame 60. Until then nothing may
    // be put on the screen.
    Seconds(0.9);
    EXPECT_TRUE(screen->banners.empty());
    Seconds(0.2);
    ASSERT_EQ(screen->banners.size(), 1u);
    EXPECT_EQ(screen->banners[0]->widthDp(), 320);
    EXPECT_EQ(screen->banners[0]->heightDp(), 50);
    EXPECT_EQ(screen->banners[0]->position(), AdBannerSpot::Position::Bottom);
    EXPECT_EQ(heard.items(), Events{"loaded"});
    EXPECT_TRUE(heard.AllFromAnotherThread());

    // Asked again: still one strip.
    banner->LoadAd(AdRequest{});
    Seconds(1.1);
    // The fake screen adds an entry for every ShowBanner call, so a count of one means the second
    // answer raised "loaded" without putting up another strip.
    EXPECT_EQ(screen->banners.size(), 1u);

    screen->banners[0]->Tapped();
    Frames(1);
    // The tap raises "opening" and "leaving" together on the next pump. "closed" is not there yet;
    // it follows about a second later.
    EXPECT_EQ(heard.items(), (Events{"loaded", "loaded", "opening", "leaving"}));
    Seconds(1.1);
    EXPECT_EQ(heard.items().back(), "closed") << "the viewer is back";

    // A copy of the pointer, to compare with what is hidden and to tap the strip after its banner
    // is destroyed.
    const auto spot = screen->banners[0];
    banner->Destroy();
    ASSERT_EQ(screen->hidden.size(), 1u);
    EXPECT_EQ(screen->hidden[0], spot);
    spot->Tapped();
    banner->LoadAd(AdRequest{});
    Seconds(5);
    // The five are two "loaded", then "opening", "leaving" and "closed"; the late tap and the late
    // load add nothing.
    EXPECT_EQ(heard.items().size(), 5u) << "a destroyed banner says nothing more";

    // Banners are off by default: the request is answered "No fill".
    Use("delay=1");
    auto off = BannerView::Create("unit", BannerView::Size::Banner, BannerView::Position::Bottom);
    Heard<std::string> offHeard;
    off->OnAdFailedToLoad.Add([&offHeard](const std::string& m) { offHeard.Add("failed:" + m); });
    off->LoadAd(AdRequest{});
    Seconds(1.1);
    EXPECT_EQ(offHeard.items(), Events{"failed:No fill"});
    EXPECT_FALSE(off->shown());
}

// A length of 0 means there is no time to sit through before the close, and the plan carries no
// reward.
TEST_F(AdNetworkTest, AnInterstitialIsClosableAtOnceAndPaysNothing) {
    Use("delay=0.5");
    auto ad = InterstitialAd::Create("unit");
    Heard<std::string> heard;
    ad->OnAdLoaded.Add([&heard] { heard.Add("loaded"); });
    ad->OnAdOpening.Add([&heard] { heard.Add("opening"); });
    ad->OnAdClosed.Add([&heard] { heard.Add("closed"); });
    ad->Show();  // not loaded: nothing
    ad->LoadAd(AdRequest{});
    Seconds(0.6);
    ad->Show();
    ASSERT_EQ(screen->shown.size(), 1u);
    EXPECT_FALSE(screen->shown[0]->rewarded());
    EXPECT_EQ(screen->shown[0]->plan().length, 0.0);
    // Destroying closes the showing at once, but the events already raised are still delivered:
    // the frame below brings both "opening" and "closed".
    ad->Destroy();
    EXPECT_TRUE(screen->shown[0]->closed()) << "destroying the ad takes it off the screen";
    Frames(1);
    EXPECT_EQ(heard.items(), (Events{"loaded", "opening", "closed"}));
}

}  // namespace
