// The result reward box: one box per reward, opened and passed with its buttons, coins revealed
// to the counter exactly once, and the title screen's free-coin box that grants the present.

#include <chrono>

#include "engine/platform/WallClock.h"
#include "game/data/Chart_Achievements.h"
#include "game/data/Msg.h"
#include "game/progress/CoinManager.h"
#include "game/progress/DailyRewardController.h"
#include "game/progress/GameSystem.h"
#include "game/ui/results/RewardUIController.h"
#include "game/ui/results/UiResultRewardBox.h"
#include "game/ui/results/UiRewardUI.h"
#include "game/ui/run/UiCoinGet.h"
#include "game/ui/title/UiRewardBox.h"
#include "game/ui/title/UiRewardBoxBlink.h"
#include "game/util/Format.h"
#include "tests/game/ui/RunWindowTestSupport.h"

namespace window_test {
namespace {

// "ReadyBoxOpen" gives the open button after 0.35 s; the opening takes 0.1 s and "BoxOpen"
// 0.8 s.
constexpr double kReady = 0.5;
// Each wait is a little longer than what it covers: 0.5 s against 0.35 s for the open button, and
// 1.0 s against 0.1 + 0.8 = 0.9 s for the opening. Lengthening either animation means raising
// these too.
constexpr double kOpen = 1.0;

// The id is the achievement's table id for achievement rewards, and the tests pass 0 for the free
// present. The kind is fixed to Gold, so the value is a number of coins.
RewardEventData Coins(RewardFromType from, int id, int value) {
    return GameSystem::GetRewardEventData(from, id, ItemType::Gold, value);
}

// Base for the reward tests: it sets up the achievement table, a wallet, the coin pop-up and the
// result box. The derived fixtures call this SetUp first and add their own window, so wallet and
// box exist before the window that uses them.
class RewardBox : public RunWindowTest {
protected:
    void SetUp() override {
        RunWindowTest::SetUp();
        // The table is static, so rows left by an earlier test are dropped before it is read
        // again.
        Chart_Achievements::Clear();
        Chart_Achievements::Read();
        wallet = GameObject::Create("CoinManager")->AddComponent<CoinManager>();
        Frame();
        pop = Make<UiCoinGet>(layout::BuildUiCoinGet);
        box = Make<UiResultRewardBox>(layout::BuildUiResultRewardBox);
        ASSERT_EQ(UiResultRewardBox::ins.get(), box);
    }
    void TearDown() override {
        Chart_Achievements::Clear();
        RunWindowTest::TearDown();
    }
    // Looks at activeInHierarchy, so an object that is switched on below a hidden parent counts as
    // not shown, and so does an empty reference.
    bool Shown(const Ref<GameObject>& go) const { return go && go->activeInHierarchy(); }
    void TapButton(const Ref<GameObject>& button) { Tap(ScreenPointOf(button->transform())); }

    CoinManager* wallet = nullptr;
    UiCoinGet* pop = nullptr;
    UiResultRewardBox* box = nullptr;
};

TEST_F(RewardBox, ThreeBoxesOpenOneByOneAndTheLastNextCloses) {
    wallet->AddCoins(100);
    // Hidden coins belong to the wallet but are left out of the displayed count: after these three
    // calls it still shows 100, with 1,565 held back.
    for (int v : {1500, 40, 25}) wallet->AddCoins_Hide(v);
    ASSERT_EQ(wallet->DisplayCoin(), 100);
    box->In_BringIn(std::vector<RewardEventData>{Coins(RewardFromType::FreePresent, 0, 1500),
                                                 Coins(RewardFromType::Achievements, 1, 40),
                                                 Coins(RewardFromType::Achievements, 2, 25)});
    struct Step {
        int value;
        std::string coinText;
        const char* remainText;  // null: no count shown
        bool lastIcon;
    };
    // The count includes the box still waiting on screen: 3 before the first opening, 2 before the
    // second, and no line at all for the last one.
    const Step steps[] = {
        {1500, "1,500<size=117>C</size>", "3 rewards to open", false},
        {40, "40<size=117>C</size>", "2 rewards to open", false},
        {25, "25<size=117>C</size>", nullptr, true},
    };
    // Running total the counter must match after each opening: 100, then 1,600, 1,640 and 1,665.
    int shown = 100;
    for (const Step& s : steps) {
        Run(kReady);
        EXPECT_TRUE(Shown(box->btnOpen)) << s.value << ": a closed box can be opened";
        EXPECT_FALSE(Shown(box->btnOk)) << s.value;
        EXPECT_TRUE(Shown(box->box)) << s.value;
        EXPECT_FALSE(Shown(box->coin)) << s.value << ": nothing shows before the box opens";
        EXPECT_EQ(box->lbRemainPresent->gameObject()->activeSelf(), s.remainText != nullptr) << s.value;
        if (s.remainText) {
            EXPECT_EQ(box->lbRemainPresent->text(), s.remainText);
        }
        // A real tap at the button's place, not a direct call, so the button must also be
        // reachable by touch at this point.
        TapButton(box->btnOpen);
        Run(kOpen);
        shown += s.value;
        EXPECT_TRUE(Shown(box->coin)) << s.value;
        EXPECT_FALSE(Shown(box->box)) << s.value;
        EXPECT_EQ(box->lbCoin->text(), s.coinText);
        EXPECT_EQ(wallet->DisplayCoin(), shown) << "the counter moves up by exactly the reward";
        EXPECT_EQ(pop->lbGetCoin->text(), "+" + std::to_string(s.value));
        EXPECT_TRUE(Shown(box->effectCircle));
        EXPECT_TRUE(Shown(box->btnOk)) << s.value;
        EXPECT_FALSE(Shown(box->btnOpen)) << s.value;
        // The next button carries a present icon while more boxes follow and a play icon on the
        // last, so exactly one of the two is shown.
        EXPECT_EQ(Shown(box->nextBtnPlay), s.lastIcon) << s.value;
        EXPECT_EQ(Shown(box->nextBtnPresent), !s.lastIcon) << s.value;
        TapButton(box->btnOk);
        EXPECT_FALSE(Shown(box->effectCircle));
    }
    Run(0.5);
    EXPECT_FALSE(box->gameObject()->activeSelf()) << "next after the last box closes the window";
    // With everything revealed, the displayed count and the real one meet again at 1,665 and
    // nothing is left hidden.
    EXPECT_EQ(wallet->DisplayCoin(), wallet->coins());
    EXPECT_EQ(wallet->coinsHide(), 0);
}

TEST_F(RewardBox, ABoxRevealsItsCoinsOnlyOnce) {
    wallet->AddCoins_Hide(70);
    // This makes 570 hidden in total. A reveal that emptied the whole store would show 570, and
    // one that ran again on each call would show 140 or more, so 70 proves both the amount and the
    // single payment.
    wallet->AddCoins_Hide(500);  // another reward's, still hidden
    box->In_BringIn(Coins(RewardFromType::FreePresent, 0, 70));
    Run(kReady);
    box->Btn_OpenBox();
    Run(kOpen);
    EXPECT_EQ(wallet->DisplayCoin(), 70);
    // The opening has already revealed the coins, so these two extra calls must change nothing.
    box->Call_ShowCoinGetEffect();
    box->Call_ShowCoinGetEffect();
    EXPECT_EQ(wallet->DisplayCoin(), 70) << "the other reward's coins stay hidden";
    EXPECT_EQ(wallet->coinsHide(), 500);
}

TEST_F(RewardBox, TheSourceLineNamesThePresentOrTheAchievement) {
    // Only the source line matters here, so the amounts are arbitrary and no hidden coins are put
    // into the wallet first.
    box->In_BringIn(std::vector<RewardEventData>{Coins(RewardFromType::FreePresent, 0, 5),
                                                 Coins(RewardFromType::Achievements, 2, 5)});
    Run(kReady);
    EXPECT_EQ(box->lbRewardFromDesc->text(), Msg::REWARD_FROM_FREE_PRESENT());
    box->Btn_OpenBox();
    Run(kOpen);
    box->Btn_Next();
    Run(kReady);
    EXPECT_EQ(box->lbRewardFromDesc->text(), Chart_Achievements::Get(2).Title());
    // Two empty strings would compare equal above, so the title is also required to hold text.
    EXPECT_FALSE(box->lbRewardFromDesc->text().empty());
}

TEST_F(RewardBox, TheBackKeyDoesNotTakeTheUnopenedBoxesAway) {
    MakeSoundManager();
    wallet->AddCoins_Hide(30);
    box->In_BringIn(Coins(RewardFromType::FreePresent, 0, 30));
    Run(kReady);
    PressBack();
    // A touch near the bottom-left corner, beside the window. Neither this nor the back key may
    // dismiss the box, because its 30 coins are still hidden and would have no box left to reveal
    // them.
    Tap({40, 40});
    Run(0.5);
    EXPECT_TRUE(box->gameObject()->activeSelf());
    box->Btn_OpenBox();
    Run(kOpen);
    EXPECT_EQ(wallet->DisplayCoin(), 30);
}

// Adds the title screen's free-coin box to the reward fixture, with the clock set to a fixed time
// so that whether a present is due does not depend on when the tests run.
class FreeCoinBox : public RewardBox {
protected:
    void SetUp() override {
        RewardBox::SetUp();
        // The clock is set before the controller is made, so the controller works from the fixed
        // time from its start.
        WallClock::Set(std::chrono::sys_days{std::chrono::year{2026} / 3 / 1} + std::chrono::hours(12));
        present = DailyRewardController::Ready();
        freeBox = Make<UiRewardBox>(layout::BuildUiRewardBox);
    }
    void TearDown() override {
        // The clock setting is static, so it is undone here to keep the fixed time out of other
        // tests.
        WallClock::Reset();
        RewardBox::TearDown();
    }
    DailyRewardController* present = nullptr;
    UiRewardBox* freeBox = nullptr;
};

TEST_F(FreeCoinBox, AReadyPresentOpensInTheRewardBoxAndTheBoxCountsDownAtOnce) {
    ASSERT_TRUE(present->CanRewardNow());
    freeBox->In_BringIn();
    Run(0.5);
    EXPECT_EQ(freeBox->lbRemainTime->text(), "FREE COIN");
    EXPECT_TRUE(freeBox->btnBox->interactable());
    const int before = wallet->DisplayCoin();
    Tap(ScreenPointOf(freeBox->btnBox->transform()));
    // The amount is the controller's choice, so the test reads it back, checks the lower bound of
    // 50 and uses it in the later checks.
    const int gained = present->lastGainReward;
    EXPECT_GE(gained, 50);
    EXPECT_EQ(wallet->coins(), before + gained) << "granted once";
    EXPECT_EQ(wallet->DisplayCoin(), before) << "hidden until the reward box shows it";
    EXPECT_EQ(box->mRewardShowList, std::vector<RewardEventData>{Coins(RewardFromType::FreePresent, 0, gained)});
    EXPECT_TRUE(box->gameObject()->activeSelf());
    EXPECT_FALSE(freeBox->btnBox->interactable());
    EXPECT_EQ(freeBox->lbRemainTime->text(), present->GetDesc_RemainTime2());
    // Eight characters is the length of hours, minutes and seconds with two digits each, as in
    // 00:00:02.
    EXPECT_EQ(freeBox->lbRemainTime->text().size(), 8u);
    Tap(ScreenPointOf(freeBox->btnBox->transform()));
    EXPECT_EQ(wallet->coins(), before + gained) << "a waiting box grants nothing";
}

TEST_F(FreeCoinBox, TheCountDownTicksEverySecondAndTurnsReadyWhenThePresentIsDue) {
    // The text drops fractions of a second: 0.3 s in, 2.7 s are left and it reads 2; at 1.3 s, 1.7
    // s are left and it reads 1; at 3.8 s the present is due and the box turns ready.
    present->StoreNextRewardTime(WallClock::Now() + std::chrono::seconds(3));
    freeBox->In_BringIn();
    Run(0.3);
    EXPECT_EQ(freeBox->lbRemainTime->text(), "00:00:02");
    EXPECT_FALSE(freeBox->whiteEffect->activeSelf());
    Run(1.0);
    EXPECT_EQ(freeBox->lbRemainTime->text(), "00:00:01");
    Run(2.5);
    EXPECT_EQ(freeBox->lbRemainTime->text(), "FREE COIN");
    EXPECT_TRUE(freeBox->btnBox->interactable());
    EXPECT_TRUE(freeBox->whiteEffect->activeSelf());
}

TEST_F(FreeCoinBox, TheSparkleBlinksEveryThreeTenthsOfARealSecondWhilePaused) {
    freeBox->In_BringIn();
    Frame();
    auto* blink = freeBox->whiteEffect->GetComponentInChildren<UiRewardBoxBlink>();
    ASSERT_NE(blink, nullptr);
    Time::SetTimeScale(0.0f);
    std::vector<bool> seen;
    // The first sample is taken before any time passes, and each later one 0.3 s after the one
    // before, so every sample must differ from its neighbour.
    for (int i = 0; i < 6; ++i) {
        seen.push_back(blink->image->enabled());
        Run(0.3);
    }
    // Restored before the check, since this fixture's TearDown does not touch the time scale.
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false, true, false}));
}

// Adds the reward panel and keeps its controller at hand, because the animation state and the
// counting text are held there and not in the panel.
class RewardPanel : public RewardBox {
protected:
    void SetUp() override {
        RewardBox::SetUp();
        panel = Make<UiRewardUI>(layout::BuildUiRewardUI);
        ASSERT_EQ(UiRewardUI::ins.get(), panel);
        controller = panel->rewardUiController.get();
    }
    UiRewardUI* panel = nullptr;
    RewardUIController* controller = nullptr;
};

TEST_F(RewardPanel, CountsUpTickByTickAddsTheCoinsOnceAndCannotBeClosedMeanwhile) {
    // The counting manager is needed because its clips last 60 s and its limit is 1000 copies, so
    // all hundred ticks are still playing when they are counted.
    SoundManager* sm = MakeCountingSoundManager();
    EXPECT_FALSE(panel->gameObject()->activeSelf()) << "hidden until brought in";
    const int before = wallet->DisplayCoin();
    panel->BringIn(100);
    EXPECT_TRUE(controller->isRewarding);
    EXPECT_TRUE(controller->animatedGiftBox->gameObject()->activeSelf());
    EXPECT_FALSE(controller->reward->activeSelf());
    Run(2.3);  // the shake and the burst
    EXPECT_FALSE(controller->animatedGiftBox->gameObject()->activeSelf());
    EXPECT_TRUE(controller->reward->activeSelf());
    controller->Close();
    EXPECT_TRUE(panel->gameObject()->activeSelf()) << "no closing while it counts";
    panel->BringIn(500);  // ignored while rewarding
    // A 0.03 s tick that needs two frames really lasts longer: at sixty frames a second it is
    // about 0.033 s, so a hundred take some 3.33 s rather than 3.
    Run(3.6);             // a hundred ticks of 0.03 s (two frames each), and a breath
    EXPECT_EQ(controller->rewardText->text(), "100");
    EXPECT_EQ(sm->tick.simultaneousPlayCount, 100) << "a tick for each coin";
    EXPECT_EQ(wallet->DisplayCoin(), before + 100) << "added once";
    EXPECT_TRUE(controller->congratsText->activeSelf());
    EXPECT_TRUE(controller->isRewarding) << "still cheering";
    // Sent after the counting but during the cheering. The total must stay at 100 more than
    // before, not 107, so requests are refused until isRewarding turns false.
    controller->Reward(7);
    Run(3.0);
    EXPECT_FALSE(controller->isRewarding);
    EXPECT_EQ(wallet->DisplayCoin(), before + 100) << "the requests during the show were dropped";
    // The same call that was ignored during the count now hides the panel, because isRewarding is
    // false.
    controller->Close();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

}  // namespace
}  // namespace window_test
