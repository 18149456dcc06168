// The windows that answer to the game flow: the menu buttons by state, the coin counter's
// shop rule by state, the pause button, and the map-skip offer's prices and three choices by
// the best map reached. The game flow stands in its state without running its own start-up.

#include "engine/core/SceneManager.h"
#include "game/data/Msg.h"
#include "game/flow/GameManager.h"
#include "game/progress/CoinManager.h"
#include "game/progress/LocalPlayer.h"
#include "game/progress/ScoreManager.h"
#include "game/rules/PResult.h"
#include "game/services/CommonSystem.h"
#include "game/ui/frame/UiMsg.h"
#include "game/ui/run/UIManager.h"
#include "game/ui/run/UiBtnPause.h"
#include "game/ui/run/UiMainCoin.h"
#include "game/ui/run/UiMainScore.h"
#include "game/ui/run/UiMapSkip.h"
#include "game/ui/run/UiPause.h"
#include "game/ui/title/UiMenuButtons.h"
#include "game/util/SingleInstance.h"
#include "game/world/ConceptManager.h"
#include "tests/game/ui/RunWindowTestSupport.h"

namespace window_test {
namespace {

// Gives the tests a game flow that stands still in a chosen state, a wallet and a player with a
// chosen best map. Every state the flow announces is collected in announced, so a test can see
// where a button led without letting the run itself start.
class FlowWindows : public RunWindowTest {
protected:
    void SetUp() override {
        RunWindowTest::SetUp();
        token = GameManager::GameStateChanged.Add([this](State s, State) { announced.push_back(s); });
    }
    void TearDown() override {
        // The event outlives the fixture and the handler holds this, so a handler left behind
        // would write into a destroyed test. The time scale is put back too, in case a test ended
        // while paused.
        GameManager::GameStateChanged.Remove(token);
        Time::SetTimeScale(1.0f);
        RunWindowTest::TearDown();
    }
    // The game flow, standing in `state`; its start-up and frames stay out of the tests.
    GameManager* Flow(State state) {
        GameObject* go = GameObject::Create("GameManager");
        flow = go->AddComponent<GameManager>();
        // Disabled before the first frame, so the manager's own start-up does not run and
        // overwrite the state. The state is written straight into the state machine, so nothing is
        // announced, and TakeInstance then makes this object the one that the windows ask.
        flow->SetEnabled(false);
        flow->mFsm.currentState = state;
        TakeInstance(flow, GameManager::Instance, GameFlow::current);
        Frame();
        EXPECT_EQ(flow->GetState(), state);
        return flow;
    }
    // Ends the flow's sequences: these tests look only at how they begin.
    void EndFlow() {
        // Immediate, so that a loop can call Flow again without the previous manager still
        // standing in the scene. Clearing the pointer makes a second call do nothing.
        if (flow) DestroyImmediate(flow->gameObject());
        flow = nullptr;
    }
    CoinManager* Wallet(int coins) {
        GameObject::Create("CoinManager")->AddComponent<CoinManager>();
        Frame();
        // A second wallet destroys itself: the first one made is the wallet.
        CoinManager* wallet = CoinManager::Instance.get();
        // Adds the difference instead of the amount, because the wallet may be left from an
        // earlier round. With 5,000 still in it and 5,000 wanted, it adds 0.
        wallet->AddCoins(coins - wallet->DisplayCoin());
        return wallet;
    }
    LocalPlayer* Player(int bestMap) {
        LocalPlayer* player = LocalPlayer::Ready();
        player->BestMap = bestMap;
        return player;
    }

    Multicast<State, State>::Token token = 0;
    std::vector<State> announced;
    GameManager* flow = nullptr;
};

// ---- menu buttons ----

TEST_F(FlowWindows, TheMenuComesInOnlyForTheTitleAndTheResultsWithTheirSideButton) {
    auto* menu = Make<UiMenuButtons>(layout::BuildUiMenuButtons);
    struct Case {
        State state;
        bool broughtIn;
        bool ranking;
    };
    // The title shows the ranking button and the results show the character button, one in place
    // of the other. The other four states must leave the menu hidden.
    const Case cases[] = {{State::Prepare, true, true},       {State::GameOver_Reward, true, false},
                          {State::PLAY, false, false},        {State::GameOver_Continue, false, false},
                          {State::GameSkipAsk, false, false}, {State::Null, false, false}};
    for (const Case& c : cases) {
        menu->In_BringIn(c.state);
        EXPECT_EQ(menu->isBroughtIn(), c.broughtIn) << static_cast<int>(c.state);
        if (c.broughtIn) {
            EXPECT_EQ(menu->btnRanking->activeSelf(), c.ranking) << static_cast<int>(c.state);
            EXPECT_EQ(menu->btnCharacter->activeSelf(), !c.ranking) << static_cast<int>(c.state);
        }
        menu->In_DissMiss();
        Run(0.5);
    }
}

TEST_F(FlowWindows, PlayClicksAndGoesToTheMapSkipOnlyOnceMap2WasReached) {
    SoundManager* sm = MakeCountingSoundManager();
    // A run set up from the title starts the first map's tune.
    Resources::Register<AudioClip>("BGM/BG01",
                                   [] { return AudioClip::Create("BG01", 8000, 1, std::vector<float>(800)); });
    auto* menu = Make<UiMenuButtons>(layout::BuildUiMenuButtons);
    struct Case {
        int bestMap;
        State next;
    };
    // The limit lies between 1 and 2: a best map of 1 goes straight to GameReady, while 2 and
    // above are offered the skip first. The whole list is compared, so a press must announce
    // exactly one state.
    for (const Case c : {Case{1, State::GameReady}, Case{2, State::GameSkipAsk}, Case{7, State::GameSkipAsk}}) {
        announced.clear();
        Player(c.bestMap);
        Flow(State::Prepare);
        menu->In_BringIn(State::Prepare);
        Run(0.5);
        // The sound's count keeps growing over the three rounds, so the press is measured as a
        // difference.
        const int clicks = sm->button.simultaneousPlayCount;
        menu->BtnPlayGame();
        EXPECT_EQ(sm->button.simultaneousPlayCount, clicks + 1);
        EXPECT_EQ(announced, std::vector<State>{c.next}) << "best map " << c.bestMap;
        EndFlow();
        menu->In_DissMiss();
        Run(0.5);
    }
}

// ---- coin counter ----

TEST_F(FlowWindows, TheCoinCounterOpensTheShopOnlyAtTheTitleAndAfterADeath) {
    auto* counter = Make<UiMainCoin>(layout::BuildUiMainCoin);
    // CanOpenShopState must cope with there being no game flow at all, and then answers no.
    EXPECT_FALSE(counter->CanOpenShopState()) << "no game flow, no shop";
    struct Case {
        State state;
        bool shop;
    };
    const Case cases[] = {{State::Prepare, true},         {State::GameOver_Continue, true},
                          {State::GameOver_Reward, true}, {State::PLAY, false},
                          {State::GameReady, false},      {State::GameSkipAsk, false},
                          {State::GameContinue, false},   {State::GameOver, false}};
    for (const Case& c : cases) {
        Flow(c.state);
        EXPECT_EQ(counter->CanOpenShopState(), c.shop) << static_cast<int>(c.state);
        EndFlow();
    }
}

TEST_F(FlowWindows, TheCoinCounterClicksInEveryStateAndFollowsTheWallet) {
    SoundManager* sm = MakeCountingSoundManager();
    CoinManager* wallet = Wallet(1234);
    // Hidden coins are in the wallet but not in its displayed amount, so the counter has to show
    // 1,234 and not 1,300.
    wallet->AddCoins_Hide(66);
    auto* counter = Make<UiMainCoin>(layout::BuildUiMainCoin);
    counter->In_BringIn();
    EXPECT_EQ(counter->lbCoin->text(), "1,234") << "the displayed coins, hidden ones left out";
    wallet->AddCoins(1000);
    EXPECT_EQ(counter->lbCoin->text(), "2,234");
    Flow(State::PLAY);
    Run(0.5);
    Tap(ScreenPointOf(counter->lbCoin->transform()->parent()->parent()));
    EXPECT_EQ(sm->button.simultaneousPlayCount, 1) << "during a run it only clicks";
    EndFlow();
    counter->In_DissMiss();
    Run(0.5);
    // The wallet goes to 2,235 while the dismissed counter stays at 2,234. The bring-in has to
    // read the wallet anew, because the change made in between is not sent to the label again.
    wallet->AddCoins(1);
    EXPECT_EQ(counter->lbCoin->text(), "2,234") << "a hidden counter does not follow";
    counter->In_BringIn();
    EXPECT_EQ(counter->lbCoin->text(), "2,235") << "and catches up when it comes back";
}

// ---- pause button ----

TEST_F(FlowWindows, ThePauseButtonClicksAndPausesOnlyARun) {
    SoundManager* sm = MakeCountingSoundManager();
    auto* button = Make<UiBtnPause>(layout::BuildUiBtnPause);
    auto* pause = Make<UiPause>(layout::BuildUiPause);
    for (State s : {State::GameReady, State::GameOver_Continue}) {
        Flow(s);
        // Called directly, since the rule under test is the state check inside the handler:
        // outside a run neither the pause window nor the time scale may change. The tap further
        // down then covers the way from the screen to the same handler.
        button->BtnPause();
        EXPECT_FALSE(pause->IsActive()) << static_cast<int>(s);
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EndFlow();
    }
    Flow(State::PLAY);
    button->In_BringIn();
    Run(0.5);
    const int clicks = sm->button.simultaneousPlayCount;
    Tap(ScreenPointOf(button->transform()->Find("Body/Safe/Place/Btn")));
    EXPECT_EQ(sm->button.simultaneousPlayCount, clicks + 1);
    EXPECT_TRUE(pause->IsActive());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    pause->Btn_Resume();
    Run(0.5);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EndFlow();
}

// ---- screen switcher ----

TEST_F(FlowWindows, TheSwitcherShowsTheScoreFromTheFirstRunAndWritesBothScores) {
    auto* scores = GameObject::Create("ScoreManager")->AddComponent<ScoreManager>();
    auto* panel = Make<UiMainScore>(layout::BuildUiMainScore);
    auto* ui = Make<UIManager>(layout::BuildUIManager);
    panel->In_BringIn();
    Frame();
    ASSERT_EQ(ui->score.get(), panel->lbScore.get()) << "it found the score panel";
    EXPECT_FALSE(panel->lbScore->gameObject()->activeSelf()) << "hidden on the title";
    for (State s : {State::Prepare, State::GameSkipAsk, State::GameReady}) {
        // The change is raised by hand with no game flow in the scene; the switcher reacts to the
        // announcement alone. None of these three states may show the score before the first PLAY.
        GameManager::GameStateChanged.Raise(s, State::Null);
        EXPECT_FALSE(panel->lbScore->gameObject()->activeSelf()) << static_cast<int>(s);
    }
    GameManager::GameStateChanged.Raise(State::PLAY, State::GameReady);
    EXPECT_TRUE(panel->lbScore->gameObject()->activeSelf());
    // The best score is set above the points added next, so 12 and 250 stay apart and a mix-up of
    // the two labels would show. The texts are written in the frame that follows.
    scores->UpdateHighScore(250);
    scores->AddScore(12);
    Frame();
    EXPECT_EQ(panel->lbScore->text(), "12");
    EXPECT_EQ(panel->lbBestScore->text(), "250");
    EXPECT_TRUE(ui->scoreAnimator->GetCurrentAnimatorStateInfo().IsName("NewScore")) << "a point pulses the score";
}

TEST_F(FlowWindows, CollectionButtonsOnlyClickWhileTheirScenesAreMissing) {
    SoundManager* sm = MakeCountingSoundManager();
    Make<UIManager>(layout::BuildUIManager);
    auto* menu = Make<UiMenuButtons>(layout::BuildUiMenuButtons);
    // This scene is not registered yet. Had the button blocked input before finding that out, no
    // scene change would come to free it again, so the super blind has to stay down.
    menu->BtnCharacter();
    Frame();
    EXPECT_EQ(sm->button.simultaneousPlayCount, 1);
    EXPECT_FALSE(PUiSuperBlind::ins->gameObject()->activeSelf()) << "no scene to wait for: input stays free";
    int built = 0;
    SceneManager::RegisterScene("CharacterSelection", [&built] { ++built; });
    // Now there is a scene to load. The menu holds the super blind's key from the press until the
    // next frame changes the scene, so no second press can get in between.
    menu->BtnCharacter();
    EXPECT_TRUE(PUiSuperBlind::ins->IsOnwer(menu)) << "input blocked until the scene changes";
    Frame();
    EXPECT_EQ(built, 1);
}

TEST_F(FlowWindows, AdsAskedForAScreenAnswerAtOnceWhenNoneIsReady) {
    std::vector<PResult> results;
    CommonSystem::Ready()->ShowAds([&results](const PResult& r) { results.push_back(r); });
    // No frame has run since the request, so the answer must have come from within ShowAds itself.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].isSuccess);
    EXPECT_EQ(results[0].message, Msg::ADS_NOT_READY());
    EXPECT_FALSE(PUiSuperBlind::ins->gameObject()->activeSelf()) << "nothing to wait for";
    EXPECT_EQ(CommonSystem::Ready(), CommonSystem::mIns.get()) << "one service";
}

// ---- map skip ----

class MapSkip : public FlowWindows {
protected:
    void SetUp() override {
        FlowWindows::SetUp();
        // The offer uses the message box for the shop question and for failed ads, so the box has
        // to exist before a choice is made. The ConceptManager is where the tests read which map
        // was chosen.
        PUtil::InstanceGameObject("PUI/UiMsg", root);
        concepts = GameObject::Create("ConceptManager")->AddComponent<ConceptManager>();
        skip = Make<UiMapSkip>(layout::BuildUiMapSkip);
        ASSERT_EQ(UiMapSkip::ins.get(), skip);
    }
    // The offer as the game flow shows it, with `bestMap` reached and `coins` in the wallet.
    void Offer(int bestMap, int coins) {
        Player(bestMap);
        wallet = Wallet(coins);
        Flow(State::GameSkipAsk);
        skip->In_BringIn();
        Run(0.5);
        // Forgets what setting up the offer may have announced, so that StartedOn sees the result
        // of the test's own choice. Best map and coins are set before the bring-in, which fills in
        // the price.
        announced.clear();
    }
    // The map the run was set up on, or 0 when none was.
    int StartedOn() const {
        // The list must hold GameReady and nothing else, so a run started twice gives 0 just as a
        // run not started does.
        if (announced != std::vector<State>{State::GameReady}) return 0;
        return concepts->Concept();
    }

    ConceptManager* concepts = nullptr;
    UiMapSkip* skip = nullptr;
    CoinManager* wallet = nullptr;
};

TEST_F(MapSkip, PricesGrowWithTheBestMapAndStopAt1090) {
    // Each map above the first adds 110: map 5 costs 100 + 110 * 4 = 540, map 10 costs 100 + 110 *
    // 9 = 1090. Map 11 is the first to be held at the top price. Below the range the ends differ:
    // 0 gives the lowest price and -1 the highest.
    const std::pair<int, int> cases[] = {{-1, 1090}, {0, 100}, {1, 100},   {2, 210},   {3, 320},
                                         {5, 540},   {9, 980}, {10, 1090}, {11, 1090}, {40, 1090}};
    for (auto [map, cost] : cases) EXPECT_EQ(UiMapSkip::GetMapSkipCost(map), cost) << map;
    for (int map = 1; map <= 10; ++map) EXPECT_EQ(UiMapSkip::GetMapSkipCost(map), 100 + 110 * (map - 1)) << map;
}

TEST_F(MapSkip, ShowsThePriceOfTheBestMapAndItsTexts) {
    Offer(10, 0);
    EXPECT_EQ(skip->m_lbCost->text(), "1,090");
    EXPECT_EQ(skip->m_lbDesc1->text(), Msg::MapSkip_Desc01());
    EXPECT_EQ(skip->m_lbDesc2->text(), Msg::MapSkip_Desc02());
    EXPECT_EQ(skip->m_lbDescAds->text(), Msg::MapSkip_Desc_Ads());
    EXPECT_EQ(skip->m_lbDescCoin->text(), Msg::MapSkip_Desc_Coin());
    EXPECT_EQ(skip->m_lbBtnCancel->text(), Msg::MapSkip_BtnCancel());
}

TEST_F(MapSkip, PayingTheExactPriceStartsOnTheBestMapAndLeavesNothing) {
    // Map 4 costs 100 + 110 * 3 = 430, exactly what the wallet holds, so a price equal to the
    // coins must be enough.
    Offer(4, 430);
    Tap(ScreenPointOf(skip->m_lbCost->transform()->parent()->parent()));
    EXPECT_EQ(StartedOn(), 4);
    EXPECT_EQ(wallet->DisplayCoin(), 0);
    EXPECT_FALSE(UiMsg::ins->isBroughtIn());
}

TEST_F(MapSkip, ASecondPayBeforeTheRunStartsPaysNothing) {
    Offer(3, 1000);
    skip->Btn_ByGold();
    // Paying once leaves 1000 - 320 = 680. The second 320 would also be affordable, so the
    // wallet's balance cannot be what stops it; the first payment has to close the offer to
    // further ones.
    skip->Btn_ByGold();
    EXPECT_EQ(wallet->DisplayCoin(), 1000 - 320);
    EXPECT_EQ(StartedOn(), 3);
}

TEST_F(MapSkip, TooFewCoinsAsksAboutTheShopAndTheOfferStays) {
    // One coin short of map 5's price of 540. The refusal has to come before anything is taken, so
    // all 539 coins remain.
    Offer(5, 539);
    skip->Btn_ByGold();
    EXPECT_TRUE(announced.empty()) << "no run";
    EXPECT_EQ(wallet->DisplayCoin(), 539);
    EXPECT_TRUE(UiMsg::ins->isBroughtIn());
    EXPECT_TRUE(UiMsg::ins->boxShop->activeSelf());
    Run(0.5);
    UiMsg::ins->BtnCancel();
    Run(0.5);
    EXPECT_TRUE(skip->isBroughtIn());
    EXPECT_EQ(flow->GetState(), State::GameSkipAsk);
}

TEST_F(MapSkip, CancelAndTheBackKeyStartOnMap1) {
    for (bool backKey : {false, true}) {
        // A best map of 6 and plenty of coins show that turning the offer down costs nothing and
        // still means map 1. The flow and the window are cleared at the end of each round, so the
        // back key starts from a new offer.
        Offer(6, 5000);
        if (backKey)
            PressBack();
        else
            skip->Btn_Cancel();
        EXPECT_EQ(StartedOn(), 1) << (backKey ? "back key" : "cancel");
        EXPECT_EQ(wallet->DisplayCoin(), 5000);
        EndFlow();
        skip->In_DissMiss();
        Run(0.5);
    }
}

TEST_F(MapSkip, AnAdStartsOnMap2WhateverTheBestMapAndAFailedOneOnlyTells) {
    Offer(9, 0);
    skip->Btn_ByAds();
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(UiMsg::ins->lbAsk->text(), Msg::ADS_NOT_READY()) << "no ad is ready here";
    Run(0.5);
    // The first message has to be closed, because a box that is still shown would drop the next
    // one and keep its old text.
    UiMsg::ins->BtnOk();
    Run(0.5);
    PResult failed;
    failed.SetFail(Msg::ADS_SKIPPED());
    // The result is handed in directly, as no ad can be played here. A failed ad leaves the offer
    // without a run, so the same offer can still take the successful result below and start on map
    // 2, though the best map is 9.
    skip->Result_WatchedAds(failed);
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(UiMsg::ins->lbAsk->text(), Msg::ADS_SKIPPED());
    PResult watched;
    watched.SetSuccess();
    skip->Result_WatchedAds(watched);
    EXPECT_EQ(StartedOn(), 2);
}

}  // namespace
}  // namespace window_test
