// The ads facade over the two local networks: what a caller hears for every answer a network
// can give, once, on the main thread and never inside the network's own call; which network
// is used; the first network's loading rules; and the hand-off from the networks' threads
// when they answer twice, late, from another thread or after their listener has gone.

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "engine/platform/PlacementContent.h"
#include "engine/platform/RewardedAd.h"
#include "engine/platform/SecondAdNetwork.h"
#include "game/data/Msg.h"
#include "game/util/GameTrace.h"
#include "tests/game/services/AdsTestSupport.h"

namespace {

using namespace ads_test;

using Loading = PAdNet_Reward::LoadingState;

// Keeps the matching lines in log order and drops the rest, so a test that compares the whole list
// checks the sequence and the absence of further events together.
std::vector<std::string> EventLines(const loglark_test::LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& l : log.lines())
        if (l.find("event received") != std::string::npos) out.push_back(l);
    return out;
}

// Runs each case through a fixture of its own. The answer must be missing straight after Show and
// after the viewer's move, arrive during the short run that follows, and still be the only one
// more than a minute later.
TEST_F(AdsTest, EveryAnswerOfEitherNetworkReachesTheCallerOnce) {
    // The four ways an ad can end for its viewer; the switch below plays them out. Leaves presses
    // nothing: the close=1 setting takes the window away by itself.
    enum class Viewer { Watches, Skips, Leaves, NeverSees };
    struct Case {
        const char* settings;
        Viewer viewer;
        bool success;
        std::string message;
        const char* network;  // the one that answered, as the trace names it
    };
    // Four endings for each network. first.fill=0 leaves the first network without an ad, so the
    // same viewer's moves then reach the second. Both networks must give the caller the same words
    // for the same ending: a failed show reads UnknownCode() + "Failed" from either.
    const Case cases[] = {
        {"delay=1", Viewer::Watches, true, "success", "first"},
        {"delay=1", Viewer::Skips, false, Msg::ADS_SKIPPED(), "first"},
        {"delay=1,close=1", Viewer::Leaves, false, Msg::ADS_SKIPPED(), "first"},
        {"delay=1,first.showfail=1", Viewer::NeverSees, false, Msg::UnknownCode() + "Failed", "first"},
        {"delay=1,first.fill=0", Viewer::Watches, true, "success", "second"},
        {"delay=1,first.fill=0", Viewer::Skips, false, Msg::ADS_SKIPPED(), "second"},
        {"delay=1,first.fill=0,close=1", Viewer::Leaves, false, Msg::ADS_SKIPPED(), "second"},
        {"delay=1,first.fill=0,second.showfail=1", Viewer::NeverSees, false, Msg::UnknownCode() + "Failed", "second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        // The test framework has already run SetUp once, so each pass takes that fixture down
        // before building a new one. The last one stays up for the framework's own TearDown, which
        // keeps the pairs balanced and stops ads or settings leaking from one case into the next.
        TearDown();
        SetUp();
        std::string trace;
        GameTrace::CaptureTo(&trace);
        Use(c.settings);
        PGameAds* ads = ReadyAds();
        ASSERT_TRUE(ads->IsReady());
        // The callback holds a pointer to this recorder, so the recorder has to outlive every
        // answer. It also notes the thread it is made on as the main one, so it must be made here
        // and not on a helper thread.
        Answers answers;
        ads->Show(answers.Callback());
        EXPECT_EQ(answers.count(), 0u) << "not inside Show";
        Frame();
        switch (c.viewer) {
            case Viewer::Watches:
                ASSERT_TRUE(AdUp());
                EXPECT_NE(Ad()->lbNetwork->text().find(std::string(c.network) + " network"), std::string::npos);
                WatchAndClose();
                EXPECT_EQ(answers.count(), 0u) << "not inside the window's close";
                break;
            case Viewer::Skips:
                // Two seconds into an ad of five: far enough to be showing, too early to be
                // closed.
                Run(2);
                ASSERT_TRUE(AdUp());
                EXPECT_FALSE(Ad()->btnClose->activeSelf()) << "no close before the end, only skip";
                // Called directly, past the hidden button, so the window itself has to refuse a
                // close that comes too early.
                Ad()->BtnClose();
                EXPECT_TRUE(AdUp()) << "the close button is not there yet";
                Ad()->BtnSkip();
                EXPECT_EQ(answers.count(), 0u) << "not inside the window's close";
                break;
            case Viewer::Leaves:
                ASSERT_TRUE(AdUp());
                Run(5);
                break;
            case Viewer::NeverSees: EXPECT_FALSE(AdUp()); break;
        }
        EXPECT_FALSE(AdUp());
        // Room for the hand-off: the second network's answer needs two frames after the window
        // closes, one to reach the wrapper and one to reach the caller.
        Run(0.2);
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().isSuccess, c.success);
        EXPECT_EQ(answers.last().message, c.message);
        EXPECT_TRUE(answers.onMainThread);
        EXPECT_NE(trace.find(std::string("\tad\tnetwork=") + c.network + "\trewarded=" + (c.success ? "1" : "0")),
                  std::string::npos)
            << trace;
        // Longer than the minute between loading checks, so a repeat set off by the next check
        // would be counted too.
        Run(70);
        EXPECT_EQ(answers.count(), 1u) << "and nothing more";
        GameTrace::CaptureTo(nullptr);
    }
}

// The one case where the answer comes inside Show itself: with nothing to present there is no
// network call to wait for. A caller that passes no callback must get through the same path
// without a crash.
TEST_F(AdsTest, WithNoAdReadyTheAnswerComesAtOnceAndWithoutACallbackNothingHappens) {
    Use("fill=0,delay=1");
    PGameAds* ads = ReadyAds(3);
    EXPECT_FALSE(ads->IsReady());
    Answers answers;
    ads->Show(answers.Callback());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_FALSE(answers.last().isSuccess);
    EXPECT_EQ(answers.last().message, Msg::ADS_NOT_READY());
    ads->Show(nullptr);
    Run(1);
    EXPECT_FALSE(AdUp());
    EXPECT_EQ(answers.count(), 1u);
}

// Both networks hold an ad here, so the one that appears shows the order of preference and not
// merely which one was available.
TEST_F(AdsTest, TheFirstNetworkGoesFirstAndLoadsItsNextAdAsSoonAsOneCloses) {
    Use("delay=1");
    loglark_test::LogCapture log;
    PGameAds* ads = ReadyAds();
    ASSERT_TRUE(PAdNet_Reward::ins->IsReady1());
    ASSERT_TRUE(PVideoAds::ins->IsReady());
    Answers answers;
    ads->Show(answers.Callback());
    Frame();
    ASSERT_TRUE(AdUp());
    EXPECT_EQ(Ad()->showing()->plan().network, "first network");
    WatchAndClose();
    Run(0.1);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_TRUE(PVideoAds::ins->IsReady()) << "the second network was not touched";
    // Only 0.1 s has passed since the close and a load takes 1 s, so the new load must still be
    // running. The 1.1 s below carries it past its answer.
    EXPECT_EQ(PAdNet_Reward::ins->m_loadingState, Loading::Loding) << "the next load starts at the close";
    Run(1.1);
    EXPECT_TRUE(PAdNet_Reward::ins->IsReady1()) << "without waiting for the minute's check";
    // The reward comes before the close, which is how the close can be reported as a success. The
    // second Loaded line belongs to the next ad.
    EXPECT_EQ(EventLines(log), (std::vector<std::string>{
                                   "HandleRewardedAdLoaded event received",
                                   "HandleRewardedAdOpening event received",
                                   "HandleRewardedAdRewarded event received for 1 Reward",
                                   "HandleRewardedAdClosed event received",
                                   "HandleRewardedAdLoaded event received",
                               }));
}

TEST_F(AdsTest, AFailedLoadIsTriedAgainAfterAMinuteOfGameTimeAndOneNeverAnsweredIsNot) {
    Use("delay=1,first.fill=0,first.fail=1");
    loglark_test::LogCapture log;
    ReadyAds();
    EXPECT_EQ(PAdNet_Reward::ins->m_loadingState, Loading::Fail);
    EXPECT_EQ(EventLines(log),
              std::vector<std::string>{"HandleRewardedAdFailedToLoad event received with message: Network error"});
    // Changes the settings under the living fixture, so the load count and the time of the first
    // attempt carry on; a rebuilt fixture would start both again.
    Use("delay=1");  // the network is back
    // Paused, game time stands still: no new attempt, whatever the real time.
    Time::SetTimeScale(0.0f);
    Run(120);
    EXPECT_EQ(LocalAdNetwork::First().loads(), 1);
    Time::SetTimeScale(1.0f);
    // ReadyAds used 1.2 s, so 1.2 + 58 = 59.2 s stays just short of the minute and the next second
    // takes it to 60.2 s. The paused 120 s add nothing.
    Run(58);  // 59.2 s of game time since the first attempt
    EXPECT_EQ(LocalAdNetwork::First().loads(), 1);
    Run(1);
    EXPECT_EQ(LocalAdNetwork::First().loads(), 2) << "60 s of game time after the first attempt";
    Run(1.1);
    EXPECT_TRUE(PAdNet_Reward::ins->IsReady1());

    TearDown();
    SetUp();
    Use("delay=1,first.fill=0,first.silent=1");
    ReadyAds();
    // Five of the minute's checks go by. The state stays at Loding and not Fail, and the retry
    // follows only from a load that was answered with a failure.
    Run(300);
    EXPECT_EQ(PAdNet_Reward::ins->m_loadingState, Loading::Loding);
    EXPECT_EQ(LocalAdNetwork::First().loads(), 1) << "a load never answered is never tried again";
    EXPECT_TRUE(PGameAds::ins->IsReady()) << "the second network stands in";
}

TEST_F(AdsTest, AShowThatFailsLeavesTheFirstNetworkOutAndTheSecondStandsIn) {
    Use("delay=1,first.showfail=1");
    loglark_test::LogCapture log;
    PGameAds* ads = ReadyAds();
    Answers answers;
    ads->Show(answers.Callback());
    Run(0.1);
    ASSERT_EQ(answers.count(), 1u);
    // The same state as after a failed load, but here no retry follows, as the two minutes below
    // show. The state alone does not tell whether another attempt will come.
    EXPECT_EQ(PAdNet_Reward::ins->m_loadingState, Loading::Fail);
    // Compares the whole line, unlike EventLines, so the network's own reason has to be in it word
    // for word.
    EXPECT_NE(std::find(log.lines().begin(), log.lines().end(),
                        "HandleRewardedAdFailedToShow event received with message: The ad could not be shown"),
              log.lines().end());
    Run(120);
    EXPECT_FALSE(PAdNet_Reward::ins->IsReady1()) << "no loading runs after a failed show";
    ASSERT_TRUE(ads->IsReady());
    ads->Show(answers.Callback());
    Frame();
    ASSERT_TRUE(AdUp());
    EXPECT_EQ(Ad()->showing()->plan().network, "second network");
}

// With the first setting the second network has an ad ready as well, yet the second caller is
// refused and not passed on to it: one ad at a time across both networks. The refusal comes inside
// Show.
TEST_F(AdsTest, ASecondCallerWhileAnAdIsUpIsToldNoAndTheFirstKeepsItsAnswer) {
    for (const char* settings : {"delay=1", "delay=1,first.fill=0"}) {
        SCOPED_TRACE(settings);
        TearDown();
        SetUp();
        Use(settings);
        PGameAds* ads = ReadyAds();
        Answers first, second;
        ads->Show(first.Callback());
        Frame();
        ASSERT_TRUE(AdUp());
        ads->Show(second.Callback());
        ASSERT_EQ(second.count(), 1u);
        EXPECT_EQ(second.last().message, Msg::ADS_NOT_READY());
        WatchAndClose();
        Run(0.2);
        ASSERT_EQ(first.count(), 1u);
        EXPECT_TRUE(first.last().isSuccess);
        EXPECT_EQ(second.count(), 1u);
    }
}

TEST_F(AdsTest, TheFirstNetworksEventsCountOnceWhateverThreadRaisesThemAndHowOften) {
    Use("delay=1");
    PGameAds* ads = ReadyAds();
    // Holds on to the ad that is shown. The wrapper moves on to a new one after the close, and the
    // test still needs the old one to raise its late events.
    std::shared_ptr<RewardedAd> shown = PAdNet_Reward::ins->m_rewardedAd;
    Answers answers;
    ads->Show(answers.Callback());
    Run(5.2);  // watched: the reward is in, the close button up
    ASSERT_TRUE(Ad()->CanClose());
    Run(0.1);
    // The reward alone does not answer the caller; the close does.
    EXPECT_EQ(answers.count(), 0u);
    // The network closes the ad twice at once, from two threads of its own.
    std::thread a([&] { shown->OnAdClosed.Raise(); });
    std::thread b([&] { shown->OnAdClosed.Raise(); });
    // Both threads are finished before the count is read, so a zero means that the answer waits
    // for the main thread's next frame, not that the threads have yet to run.
    a.join();
    b.join();
    EXPECT_EQ(answers.count(), 0u) << "handed over, not handled, on those threads";
    Frame();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_TRUE(answers.last().isSuccess);
    // Late words of that ad: a reward, a load and a close, from another thread.
    std::thread late([&] {
        shown->OnUserEarnedReward.Raise(RewardedAd::Reward{1, "Reward"});
        shown->OnAdLoaded.Raise();
        shown->OnAdClosed.Raise();
    });
    late.join();
    Run(0.2);
    EXPECT_EQ(answers.count(), 1u);
    // The new load began about 0.2 s ago and needs 1 s, so a loaded state at this point could only
    // have come from the old ad's late word.
    EXPECT_EQ(PAdNet_Reward::ins->m_loadingState, Loading::Loding) << "the old ad's load counts for nothing";
    // The window is still up (the network closed the ad under it): its close is one more late word.
    Ad()->BtnClose();
    Run(2);
    EXPECT_EQ(answers.count(), 1u);
    EXPECT_TRUE(PAdNet_Reward::ins->IsReady1()) << "the new ad's own load counts";
}

// Follows mState through one show: PLAY from the Show call, WAITING once the network has answered,
// Null after the frame that tells the caller. The component is enabled only for that stretch.
TEST_F(AdsTest, TheSecondNetworksResultWaitsAFrameAndCountsOnceFromAnyThread) {
    Use("delay=1,first.fill=0");
    PGameAds* ads = ReadyAds();
    Answers answers;
    ads->Show(answers.Callback());
    EXPECT_EQ(PVideoAds::ins->mState.load(), State::PLAY);
    EXPECT_TRUE(PVideoAds::ins->enabled()) << "awake while an ad is up";
    Frame();
    std::thread a([] { PVideoAds::ins->AdFinished(ShowResult::Finished); });
    std::thread b([] { PVideoAds::ins->AdFinished(ShowResult::Skipped); });
    a.join();
    b.join();
    EXPECT_EQ(PVideoAds::ins->mState.load(), State::WAITING);
    EXPECT_EQ(answers.count(), 0u) << "held, not delivered inside the network's call";
    Frame();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_TRUE(answers.onMainThread);
    EXPECT_EQ(PVideoAds::ins->mState.load(), State::Null);
    EXPECT_FALSE(PVideoAds::ins->enabled()) << "asleep again";
    // The first of the two answers won, whichever it was; the second and the window's own come to nothing.
    const bool finished = answers.last().isSuccess;
    // The two threads race, so either result is accepted, but flag and message must come from the
    // same one: Finished with "success", or Skipped with its own text.
    EXPECT_EQ(answers.last().message, finished ? "success" : Msg::ADS_SKIPPED());
    // AdFinished was called past the window, which is therefore still up. Skipping closes it, and
    // the 1.2 s also let the second network load the ad used next.
    Ad()->BtnSkip();
    Run(1.2);
    EXPECT_EQ(answers.count(), 1u);

    // Through the window: the network answers in the frame after the close, the caller a frame
    // later.
    ASSERT_TRUE(PVideoAds::ins->IsReady());
    ads->Show(answers.Callback());
    Frame();
    Ad()->BtnSkip();
    Frame();
    EXPECT_EQ(PVideoAds::ins->mState.load(), State::WAITING);
    EXPECT_EQ(answers.count(), 1u);
    Frame();
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.last().message, Msg::ADS_SKIPPED());

    // Each answer of the network, as the caller hears it.
    EXPECT_TRUE(PVideoAds::ResultOf(ShowResult::Finished).isSuccess);
    EXPECT_EQ(PVideoAds::ResultOf(ShowResult::Skipped).message, Msg::ADS_SKIPPED());
    EXPECT_EQ(PVideoAds::ResultOf(ShowResult::Failed).message, Msg::UnknownCode() + "Failed");
    // A value outside the three known results must still give a failure, with an empty message.
    const PResult other = PVideoAds::ResultOf(static_cast<ShowResult>(7));
    EXPECT_FALSE(other.isSuccess);
    EXPECT_TRUE(other.message.empty());
}

TEST_F(AdsTest, AnswersAfterTheWrappersHaveGoneRunIntoNothing) {
    Use("delay=1");
    PGameAds* ads = ReadyAds();
    // Keeps the ad alive after its wrapper is destroyed, so that its close can still be raised
    // from the thread below.
    std::shared_ptr<RewardedAd> shown = PAdNet_Reward::ins->m_rewardedAd;
    Answers answers;
    ads->Show(answers.Callback());
    Frame();
    ASSERT_TRUE(AdUp());
    // The wrappers go (the program ending) while the ad is up and the network still talks.
    DestroyImmediate(PAdNet_Reward::ins->gameObject());
    DestroyImmediate(PVideoAds::ins->gameObject());
    Ad()->BtnSkip();
    std::thread t([&] {
        shown->OnAdClosed.Raise();
        // A hand-off that no wrapper owns: finishing it must neither crash nor reach a caller.
        PVideoAds::HandOff orphan;
        orphan.Finish(1, ShowResult::Finished);
    });
    t.join();
    LocalAdNetwork::First().Pump();
    Run(1);
    // The caller of the interrupted ad hears nothing at all, not even a failure.
    EXPECT_EQ(answers.count(), 0u);
    // The facade outlives its networks and treats their absence like having no ad: a new caller is
    // refused inside Show.
    EXPECT_FALSE(ads->IsReady());
    ads->Show(answers.Callback());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().message, Msg::ADS_NOT_READY());
}

}  // namespace
