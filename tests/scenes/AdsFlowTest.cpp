// The game's ad paths through the real Main scene, headless, with the local ad networks and
// their test ad: a continue by ad, free coins after a run and the map skip by ad each pay once
// and only after the ad was watched; a skipped ad tells and pays nothing; an answer that comes
// after its scene has gone changes nothing in the next one.

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/AdSettings.h"
#include "engine/platform/Device.h"
#include "engine/platform/RewardedAd.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/Msg.h"
#include "game/flow/GameManager.h"
#include "game/progress/CoinManager.h"
#include "game/progress/ContinueCost.h"
#include "game/progress/ScoreManager.h"
#include "game/rules/Const.h"
#include "game/runner/PlayerController.h"
#include "game/services/PAdNet_Reward.h"
#include "game/services/PGameAds.h"
#include "game/ui/frame/UiMsg.h"
#include "game/ui/results/UiContinue.h"
#include "game/ui/results/UiSimpleAsk_AdsForContinue.h"
#include "game/ui/results/UiSimpleAsk_FreeCoin.h"
#include "game/ui/run/UiMapSkip.h"
#include "game/ui/services/UiTestAd.h"
#include "game/util/Format.h"
#include "game/util/PUtil.h"
#include "game/world/ConceptManager.h"
#include "tests/scenes/SceneTestSupport.h"

namespace {

using namespace engine;
using namespace loglark;

// Plays the real Main scene frame by frame, calls the same handlers the offer buttons use and then
// reads the manager's state, the coins and the message box. ToTheContinueOffers brings a run to
// its count-down with an ad ready, and WatchAndClose takes a shown ad to its end. Closing or
// skipping an ad only starts its answer: the effect is looked for a few frames later. Coins are
// read both from the live counter and from the store, so a payment that reaches just one of them
// fails the test.
class AdsFlowTest : public scene_test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        StartGame(backend, 3);
        AdSettings s;
        std::string error;
        // A refused option ends SetUp here, and gtest then leaves the test body out, so no test
        // runs with other ad settings.
        ASSERT_TRUE(s.ApplyOption("delay=1", error)) << error;
        AdSettings::SetCurrent(s);
    }

    static bool AdUp() { return UiTestAd::ins && UiTestAd::ins->IsShowing(); }
    // Reads the store itself rather than CoinManager; a key never written counts as 0 coins.
    static int StoredCoins() { return PlayerPrefs::GetInt(Const::Key_PPK_COINS, 0); }
    // The box must be active as well as hold the exact text, since a closed box can still carry
    // its last message.
    static bool MessageShows(const std::string& text) {
        return UiMsg::ins && UiMsg::ins->gameObject()->activeSelf() && UiMsg::ins->lbAsk->text() == text;
    }

    // A run from the title that dies at once, up to its offers.
    void ToTheContinueOffers() {
        SceneManager::LoadScene("Main");
        SceneManager::ProcessPendingLoad();
        // Gives the title time to bring its windows in and free the input before play is pressed.
        Frames(150);
        gm()->BtnPlayGame();
        ASSERT_TRUE(RunUntil(State::PLAY, 5));
        Frames(60);
        gm()->playerController->EventDie();
        // Long enough for the offers to come in, short enough that the count-down has not yet
        // moved the state on to GameOver_Reward.
        Seconds(4);
        ASSERT_EQ(gm()->GetState(), State::GameOver_Continue);
        ASSERT_TRUE(UiSimpleAsk_AdsForContinue::ins->isBroughtIn());
        ASSERT_TRUE(PGameAds::ins->IsReady());
    }
    void WatchAndClose() {
        // Must outlast the ad's wait before it may be closed without help from the caller: the map
        // skip test gets here one frame after asking, the continue test after 3 seconds.
        Seconds(5.2);
        ASSERT_TRUE(AdUp());
        ASSERT_TRUE(UiTestAd::ins->CanClose());
        UiTestAd::ins->BtnClose();
    }

    // A member of the fixture, so it exists before SetUp hands it to StartGame and is destroyed
    // only after TearDown.
    HeadlessBackend backend{1280, 720};
};

TEST_F(AdsFlowTest, AContinueByAdComesOnlyAfterTheAdAndCostsNothing) {
    ToTheContinueOffers();
    // Taken before the ad for the comparison at the end; a continue paid with coins would double
    // the price.
    const int price = ContinueCost::GetContinueCost(ScoreManager::Instance->Score());
    // The run's own coins are in by now.
    const int shown = CoinManager::Instance->DisplayCoin();
    // The store includes hidden coins and the counter does not, so they are taken off. With 130
    // stored and 30 hidden this is 100, and it stays 100 if an achievement hides 10 more (140 -
    // 40).
    const int stored = StoredCoins() - CoinManager::Instance->coinsHide();
    gm()->Continue_Ads();
    Frames(1);
    ASSERT_TRUE(AdUp());
    // Read once the ad is up; the 3 seconds that follow would lower it if the count-down were
    // still running.
    const int count = UiContinue::ins->mCurrentCount;
    Seconds(3);
    EXPECT_EQ(UiContinue::ins->mCurrentCount, count) << "the count-down waits for the ad";
    EXPECT_EQ(gm()->GetState(), State::GameOver_Continue) << "nothing before the ad is watched";
    WatchAndClose();
    EXPECT_EQ(gm()->GetState(), State::GameOver_Continue) << "nor inside the ad's close";
    Frames(2);
    EXPECT_EQ(gm()->GetState(), State::GameContinue);
    ASSERT_TRUE(RunUntil(State::PLAY, 5));
    EXPECT_EQ(gm()->mPlayCount, 2);
    // A continue may complete an achievement, whose coins wait hidden for the result box.
    EXPECT_EQ(CoinManager::Instance->DisplayCoin(), shown);
    EXPECT_EQ(StoredCoins() - CoinManager::Instance->coinsHide(), stored);
    EXPECT_EQ(ContinueCost::GetContinueCost(ScoreManager::Instance->Score()), price) << "an ad leaves the price alone";
}

TEST_F(AdsFlowTest, ASkippedContinueAdTellsWhyAndTheCountDownGoesOn) {
    ToTheContinueOffers();
    gm()->Continue_Ads();
    Frames(1);
    ASSERT_TRUE(AdUp());
    Seconds(1);
    UiTestAd::ins->BtnSkip();
    Frames(3);
    EXPECT_TRUE(MessageShows(Msg::ADS_SKIPPED()));
    EXPECT_EQ(gm()->GetState(), State::GameOver_Continue);
    // The pause that held the count-down during the ad must be lifted by a skip too, or the wait
    // for GameOver_Reward below would time out.
    EXPECT_FALSE(UiContinue::ins->mIsPause);
    UiMsg::ins->BtnOk();
    ASSERT_TRUE(RunUntil(State::GameOver_Reward, 15)) << "the count-down runs out as if no ad had been asked for";
}

TEST_F(AdsFlowTest, FreeCoinsForAnAdArePaidOnceAndOnlyAfterTheAd) {
    ToTheContinueOffers();
    // Leaving the continue offer unanswered lets its count-down lead to the results.
    ASSERT_TRUE(RunUntil(State::GameOver_Reward, 15));
    Seconds(3);
    ASSERT_TRUE(UiSimpleAsk_FreeCoin::ins->isBroughtIn()) << "offered: an ad is ready";
    const int before = CoinManager::Instance->DisplayCoin();
    // Taken before the ad is shown and held to the end of the test, so that this same ad can raise
    // its closed event again even if the service has moved on to another.
    std::shared_ptr<RewardedAd> shown = PAdNet_Reward::ins->m_rewardedAd;
    gm()->GameOver_Reward_AdsGain();
    Frames(1);
    ASSERT_TRUE(AdUp());
    EXPECT_FALSE(UiSimpleAsk_FreeCoin::ins->gainButton->IsInteractable()) << "one ad per run end";
    Seconds(2);
    EXPECT_EQ(StoredCoins(), before) << "nothing while the ad plays";
    WatchAndClose();
    EXPECT_EQ(StoredCoins(), before) << "nor inside the ad's close";
    Frames(3);
    // The gain is not a fixed sum, so it is measured here, checked against 20 to 50 inclusive, and
    // then used for the store and the message.
    const int paid = CoinManager::Instance->DisplayCoin() - before;
    EXPECT_GE(paid, 20);
    EXPECT_LE(paid, 50);
    EXPECT_EQ(StoredCoins(), before + paid) << "on the store with the same write";
    EXPECT_TRUE(MessageShows(Format(Msg::GAIN_COIN_X(), PUtil::ToMoney(paid))));

    // The network closes that ad again, late and from its own thread: nothing more.
    std::thread late([shown] { shown->OnAdClosed.Raise(); });
    // Joining first makes sure the event has been raised; the second of frames after it gives the
    // game time to act on anything it queued.
    late.join();
    Seconds(1);
    EXPECT_EQ(CoinManager::Instance->DisplayCoin(), before + paid);
    EXPECT_EQ(StoredCoins(), before + paid);
}

TEST_F(AdsFlowTest, AnAnswerAfterItsSceneHasGoneChangesNothingInTheNextOne) {
    // Both answers must be harmless, and each round starts again from a freshly loaded Main.
    for (bool watch : {false, true}) {
        SCOPED_TRACE(watch ? "watched" : "skipped");
        ToTheContinueOffers();
        gm()->Continue_Ads();
        Frames(1);
        ASSERT_TRUE(AdUp());
        const int stored = StoredCoins();
        // A Ref turns false when its object is destroyed, which proves below that the manager that
        // asked for the ad is gone before the answer comes.
        Ref<GameManager> old = gm();
        SceneManager::LoadScene("Main");
        // No ProcessPendingLoad here: the load happens within ordinary frames while the ad is
        // showing.
        Frames(2);
        ASSERT_FALSE(old);
        ASSERT_TRUE(AdUp()) << "the ad's screen stays over the new scene";
        if (watch)
            WatchAndClose();
        else
            UiTestAd::ins->BtnSkip();
        Frames(150);
        EXPECT_EQ(gm()->GetState(), State::Prepare) << "the new scene's flow is left alone";
        EXPECT_FALSE(UiMsg::ins->gameObject()->activeSelf()) << "no message for an ad the new scene never asked for";
        EXPECT_EQ(StoredCoins(), stored);
        gm()->BtnPlayGame();
        // GameReady rather than GameSkipAsk, because these short runs leave the best map at 1.
        EXPECT_EQ(gm()->GetState(), State::GameReady) << "the title still takes a press";
    }
}

TEST_F(AdsFlowTest, TheMapSkipByAdStartsOnMap2OnlyWhenWatched) {
    // Set before Main loads. From best map 2 on, play asks where to start; 5 also tells the ad's
    // start on map 2 apart from a paid start, which goes to the best map.
    PlayerPrefs::SetInt(Const::Key_BestMap, 5);
    // Plenty of coins, so that a price wrongly taken would show in the last check.
    PlayerPrefs::SetInt(Const::Key_PPK_COINS, 2000);
    SceneManager::LoadScene("Main");
    SceneManager::ProcessPendingLoad();
    Frames(150);
    gm()->BtnPlayGame();
    ASSERT_EQ(gm()->GetState(), State::GameSkipAsk);
    Seconds(1.5);
    UiMapSkip::ins->Btn_ByAds();
    Frames(1);
    ASSERT_TRUE(AdUp());
    Seconds(1);
    UiTestAd::ins->BtnSkip();
    Frames(3);
    EXPECT_TRUE(MessageShows(Msg::ADS_SKIPPED()));
    EXPECT_EQ(gm()->GetState(), State::GameSkipAsk) << "a skipped ad starts nothing";
    // The message is answered first, then the same map skip window is used for a second try.
    UiMsg::ins->BtnOk();
    Seconds(1.5);  // the next ad loads
    UiMapSkip::ins->Btn_ByAds();
    Frames(1);
    WatchAndClose();
    ASSERT_TRUE(RunUntil(State::GameReady, 1));
    // The map is read one frame into GameReady, once the start has been applied.
    Frames(1);
    EXPECT_EQ(ConceptManager::ins->Concept(), 2);
    EXPECT_EQ(StoredCoins(), 2000) << "an ad, not coins";
}

}  // namespace
