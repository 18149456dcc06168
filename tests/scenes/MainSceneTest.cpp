// The game flow through the real Main scene, headless: the title, the map skip, a run, death,
// the continue offer, the results and the next run, pause and the back key; which states are
// announced, what the player's store holds, and a whole run driven by nothing but taps.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/AppUpdate.h"
#include "engine/platform/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Application.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/progress/CoinManager.h"
#include "game/progress/ContinueCost.h"
#include "game/progress/LocalPlayer.h"
#include "game/progress/ScoreManager.h"
#include "game/rules/Const.h"
#include "game/rules/GameMessage.h"
#include "game/rules/RunRecord.h"
#include "game/runner/PlayerController.h"
#include "game/services/UpdateOffer.h"
#include "game/ui/frame/PBackKey.h"
#include "game/ui/frame/PUiCam.h"
#include "game/ui/frame/UiMsg.h"
#include "game/ui/results/UiContinue.h"
#include "game/ui/run/UiMapSkip.h"
#include "game/ui/run/UiPause.h"
#include "game/ui/title/UiMenuButtons.h"
#include "game/world/ConceptManager.h"
#include "tests/scenes/SceneTestSupport.h"
#include "tests/support/IoFaults.h"

namespace {

using namespace engine;
using namespace loglark;

class MainSceneTest : public scene_test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        StartGame(backend, 7);
        GameManager::GameStateChanged.Add(&Announced);
        announced().clear();
        RunRecord::Clear();
    }

    void TearDown() override {
        GameManager::GameStateChanged.Remove(&Announced);
        GameManager::startMapForTesting = 0;
        AppUpdate::Reset();
        SceneTest::TearDown();
    }

    static std::vector<State>& announced() {
        static std::vector<State> states;
        return states;
    }
    static void Announced(State next, State) { announced().push_back(next); }

    void Load() {
        SceneManager::LoadScene("Main");
        SceneManager::ProcessPendingLoad();
    }
    // The title is up once its windows are in and the input is free.
    void ToTitle() {
        Load();
        Frames(150);
        ASSERT_EQ(gm()->GetState(), State::Prepare);
    }
    // A run in PLAY whose runner dies at once, as a screen-out would.
    void DieNow() {
        ASSERT_EQ(gm()->GetState(), State::PLAY);
        gm()->playerController->EventDie();
    }

    HeadlessBackend backend{1280, 720};
};

TEST_F(MainSceneTest, TitleRunDeathResultAndTheNextRun) {
    ToTitle();
    EXPECT_EQ(announced(), std::vector<State>{State::Prepare});
    ASSERT_TRUE(UiMenuButtons::ins);
    EXPECT_TRUE(UiMenuButtons::ins->gameObject()->activeSelf());

    // A new player (best map 1) goes straight to map 1.
    gm()->BtnPlayGame();
    EXPECT_EQ(gm()->GetState(), State::GameReady);
    ASSERT_TRUE(RunUntil(State::PLAY, 5));
    EXPECT_EQ(announced(), (std::vector<State>{State::Prepare, State::GameReady, State::PLAY}));
    EXPECT_EQ(gm()->mPlayCount, 1);
    EXPECT_EQ(gm()->listTrunk.size(), 15u) << "the first blocks";
    Frames(120);
    EXPECT_GT(ScoreManager::Instance->Score(), 0);
    EXPECT_GT(gm()->count, 0) << "the generator adds trunks while playing";

    DieNow();
    // Death and its screens announce nothing.
    EXPECT_EQ(gm()->GetState(), State::GameOver_Continue);
    EXPECT_EQ(announced().size(), 3u);
    ASSERT_TRUE(RunUntil(State::GameOver_Reward, 20)) << "the count-down runs out";
    EXPECT_EQ(announced().size(), 3u);
    ASSERT_EQ(RunRecord::finished().size(), 1u);
    EXPECT_EQ(RunRecord::finished().back().score, ScoreManager::Instance->Score());

    // The result screen's play button loads a new Main; its manager starts over at Prepare.
    Frames(60);
    Ref<GameManager> first = gm();
    gm()->BtnPlayGame();
    Frames(2);
    EXPECT_FALSE(first) << "the old manager went with its scene";
    ASSERT_TRUE(gm());
    EXPECT_EQ(gm()->GetState(), State::Prepare);
    EXPECT_EQ(announced().back(), State::Prepare);
    EXPECT_EQ(gm()->mPlayCount, 0);
}

TEST_F(MainSceneTest, FromMapTwoOnThePlayerIsAskedWhereToStart) {
    PlayerPrefs::SetInt(Const::Key_BestMap, 2);
    ToTitle();
    gm()->BtnPlayGame();
    EXPECT_EQ(gm()->GetState(), State::GameSkipAsk);
    Frames(90);
    ASSERT_TRUE(UiMapSkip::ins);
    EXPECT_TRUE(UiMapSkip::ins->gameObject()->activeSelf());
    // Cancel starts on map 1.
    UiMapSkip::ins->Btn_Cancel();
    ASSERT_TRUE(RunUntil(State::PLAY, 5));
    EXPECT_EQ(ConceptManager::ins->Concept(), 1);
    EXPECT_EQ(announced(), (std::vector<State>{State::Prepare, State::GameSkipAsk, State::GameReady, State::PLAY}));
}

TEST_F(MainSceneTest, AStartOnMapThreeBeginsAt160WithoutEvents) {
    int scoreEvents = 0, conceptEvents = 0;
    auto onScore = ScoreManager::ScoreUpdated.Add([&](int) { ++scoreEvents; });
    auto onConcept = GameMessage::onChangedConcept.Add([&](int) { ++conceptEvents; });
    PlayerPrefs::SetInt(Const::Key_BestMap, 3);
    PlayerPrefs::SetInt(Const::Key_PPK_COINS, 500);
    ToTitle();
    gm()->BtnPlayGame();
    Frames(90);
    // Paying the skip price starts on the best map.
    UiMapSkip::ins->Btn_ByGold();
    EXPECT_EQ(CoinManager::Instance->DisplayCoin(), 500 - UiMapSkip::GetMapSkipCost(3));
    EXPECT_EQ(PlayerPrefs::GetInt(Const::Key_PPK_COINS, 0), 500 - UiMapSkip::GetMapSkipCost(3));
    ASSERT_TRUE(RunUntil(State::GameReady, 1));
    Frames(1);
    EXPECT_EQ(ScoreManager::Instance->Score(), 160);
    EXPECT_EQ(ConceptManager::ins->Concept(), 3);
    EXPECT_EQ(scoreEvents, 0);
    EXPECT_EQ(conceptEvents, 0);
    ASSERT_TRUE(RunUntil(State::PLAY, 5));
    EXPECT_EQ(gm()->m_lastDifficulty, 3);
    ScoreManager::ScoreUpdated.Remove(onScore);
    GameMessage::onChangedConcept.Remove(onConcept);
}

// Too few coins for the map skip: the shop question comes over the map skip and takes the taps.
TEST_F(MainSceneTest, TheMessageBoxAnswersOverTheMapSkip) {
    PlayerPrefs::SetInt(Const::Key_BestMap, 3);
    ToTitle();
    gm()->BtnPlayGame();
    Frames(90);
    UiMapSkip::ins->Btn_ByGold();
    Frames(30);
    ASSERT_TRUE(UiMsg::ins->gameObject()->activeSelf());
    // Where "No thanks" is drawn, through the UI camera.
    Transform* button = UiMsg::ins->boxShop->transform()->Find("BtnNoThanks");
    ASSERT_NE(button, nullptr);
    const auto corners = static_cast<RectTransform*>(button)->GetWorldCorners();
    const Vector3 screen = PUiCam::ins->cam->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
    GameObject* top = EventSystem::current()->RaycastTop({screen.x, screen.y});
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->transform()->IsChildOf(UiMsg::ins->transform())) << top->name();
    EXPECT_EQ(gm()->GetState(), State::GameSkipAsk) << "the skip waits for an answer";
}

TEST_F(MainSceneTest, AContinueByCoinsPaysOnceAndResumesTheRun) {
    PlayerPrefs::SetInt(Const::Key_PPK_COINS, 100);
    ToTitle();
    gm()->BtnPlayGame();
    ASSERT_TRUE(RunUntil(State::PLAY, 5));
    Frames(200);
    gm()->SetStartDifficulty(4);
    const int score = ScoreManager::Instance->Score();
    const int price = ContinueCost::GetContinueCost(score);
    DieNow();
    EXPECT_EQ(LocalPlayer::ins->BestMap, 1);
    Frames(4 * 60);  // the offers are in
    gm()->Continue_Coin();
    EXPECT_EQ(gm()->GetState(), State::GameContinue);
    EXPECT_EQ(CoinManager::Instance->DisplayCoin(), 100 - price);
    // The store also holds the coins of an achievement the continue completed, still hidden.
    EXPECT_EQ(PlayerPrefs::GetInt(Const::Key_PPK_COINS, 0), 100 - price + CoinManager::Instance->coinsHide());
    EXPECT_EQ(ContinueCost::mContinueCost, 2 * price);
    // A second tap finds the state moved on: nothing more is paid.
    gm()->Continue_Coin();
    EXPECT_EQ(CoinManager::Instance->DisplayCoin(), 100 - price);
    ASSERT_TRUE(RunUntil(State::PLAY, 5));
    EXPECT_EQ(gm()->mPlayCount, 2);
    EXPECT_EQ(ScoreManager::Instance->Score(), score) << "the run goes on at its score";
    EXPECT_EQ(gm()->m_lastDifficulty, 4) << "a continue keeps the difficulty";
    EXPECT_EQ(gm()->listTrunk.size(), 15u) << "15 fresh bare trunks";
    EXPECT_EQ(announced().back(), State::PLAY);
}

// With a store that takes no writes, a continue for coins or for an ad is refused with a word,
// and nothing is spent: the offer stays until its count-down ends.
TEST_F(MainSceneTest, AContinueTheStoreCannotKeepIsRefusedWithNothingSpent) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("loglark-continue-store-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    PlayerPrefs::Close();
    PlayerPrefs::Open(folder);
    PlayerPrefs::SetInt(Const::Key_PPK_COINS, 100);
    ToTitle();
    gm()->BtnPlayGame();
    ASSERT_TRUE(RunUntil(State::PLAY, 5));
    DieNow();
    Frames(4 * 60);  // the offers are in
    loglark_test::LogCapture quiet;
    io_faults::Scope broken(io_faults::Plan::NoWrites());
    for (const auto& [how, take] :
         {std::pair<const char*, void (GameManager::*)()>{"coins", &GameManager::Continue_Coin},
          {"ad", &GameManager::Continue_Ads}}) {
        SCOPED_TRACE(how);
        (gm()->*take)();
        EXPECT_EQ(gm()->GetState(), State::GameOver_Continue);
        EXPECT_EQ(CoinManager::Instance->DisplayCoin(), 100);
        ASSERT_TRUE(UiMsg::ins->gameObject()->activeSelf());
        EXPECT_NE(UiMsg::ins->lbAsk->text().find("nothing was spent"), std::string::npos) << UiMsg::ins->lbAsk->text();
        UiMsg::ins->BtnOk();
        Frames(30);
    }
    EXPECT_TRUE(RunUntil(State::GameOver_Reward, 20)) << "the count-down runs on";
    PlayerPrefs::Close();
    fs::remove_all(folder);
}

TEST_F(MainSceneTest, ACoinTapAfterTheCountDownRanOutPaysNothing) {
    PlayerPrefs::SetInt(Const::Key_PPK_COINS, 100);
    ToTitle();
    gm()->BtnPlayGame();
    ASSERT_TRUE(RunUntil(State::PLAY, 5));
    DieNow();
    ASSERT_TRUE(RunUntil(State::GameOver_Reward, 20));
    gm()->Continue_Coin();
    EXPECT_EQ(CoinManager::Instance->DisplayCoin(), 100);
    EXPECT_EQ(gm()->GetState(), State::GameOver_Reward);
}

TEST_F(MainSceneTest, PauseStopsTimeAndToMainShowsHiddenCoinsBeforeTheReload) {
    ToTitle();
    gm()->BtnPlayGame();
    ASSERT_TRUE(RunUntil(State::PLAY, 5));
    gm()->OnPuaseGame();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    ASSERT_TRUE(UiPause::ins && UiPause::ins->IsActive());
    gm()->OnPuaseGame();  // a second request does nothing
    Frames(30);
    const int score = ScoreManager::Instance->Score();
    Frames(120);
    EXPECT_EQ(ScoreManager::Instance->Score(), score) << "no point while time stands still";
    UiPause::ins->Btn_Resume();
    Frames(30);
    EXPECT_EQ(Time::timeScale(), 1.0f);

    CoinManager::Instance->AddCoins_Hide(40);
    EXPECT_EQ(CoinManager::Instance->coinsHide(), 40);
    gm()->OnPuaseGame();
    Frames(30);
    UiPause::ins->Btn_ToMain();
    Frames(30);
    EXPECT_EQ(CoinManager::Instance->coinsHide(), 0);
    EXPECT_EQ(gm()->GetState(), State::Prepare) << "a new Main";
    Frames(5);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(MainSceneTest, TheBackKeyPausesARunAndAsksToQuitOnTheTitle) {
    ToTitle();
    PBackKey::Ins->OnBackKey();
    Frames(30);
    ASSERT_TRUE(UiMsg::ins);
    EXPECT_TRUE(UiMsg::ins->gameObject()->activeSelf()) << "the title asks whether to quit";
    UiMsg::ins->BtnCancel();
    Frames(30);
    gm()->BtnPlayGame();
    ASSERT_TRUE(RunUntil(State::PLAY, 5));
    Frames(40);  // the pause button's entrance holds the input for a moment
    PBackKey::Ins->OnBackKey();
    Frames(2);
    EXPECT_TRUE(UiPause::ins->IsActive());
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

// What became of the saved progress is told on the title, once, in the player's language: a
// store that could not be read, one damaged and recovered, one lost and restored from its last
// good copy, and one that takes no writes.
TEST_F(MainSceneTest, TheTitleTellsWhatBecameOfTheSavedProgressOnce) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("loglark-title-store-" + std::to_string(::getpid()));
    auto write = [](const fs::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
    };
    auto storeWithCopy = [&] {
        PlayerPrefs::Open(folder);
        PlayerPrefs::SetInt("102HOB3EX_COINS", 321);
        PlayerPrefs::Close();  // closing makes the last good copy
    };
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::optional<io_faults::Plan> fault;
        const char* says;  // in the English text
        bool namesTheFile;
        int coins;  // what the store holds once opened
    };
    const Case cases[] = {
        {"unreadable", [&] { write(folder / "prefs.sqlite3", std::string(4096, 'x')); }, std::nullopt,
         "couldn't be read", true, 0},
        {"damaged, recovered",
         [&] {
             storeWithCopy();
             std::string b;
             {
                 std::ifstream in(folder / "prefs.sqlite3", std::ios::binary);
                 b.assign(std::istreambuf_iterator<char>(in), {});
             }
             b[18] = static_cast<char>(~b[18]);  // the header marks it read-only
             write(folder / "prefs.sqlite3", b);
             fs::remove(folder / "prefs.sqlite3-wal");
         },
         std::nullopt, "was damaged", true, 321},
        {"lost, restored", [&] { storeWithCopy(), fs::resize_file(folder / "prefs.sqlite3", 0); }, std::nullopt,
         "brought back from the last good save", false, 321},
        {"takes no writes", storeWithCopy, io_faults::Plan::ReadOnlyLog(), "can't be saved right now", false, 321},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        PlayerPrefs::Close();
        c.prepare();
        std::optional<io_faults::Scope> fault;
        if (c.fault) fault.emplace(*c.fault);
        loglark_test::LogCapture quiet;
        PlayerPrefs::Open(folder);
        const auto notices = PlayerPrefs::notices();
        const std::string kept = notices.empty() ? "" : notices[0].damagedFile.filename().string();
        if (c.namesTheFile) {
            ASSERT_FALSE(kept.empty());
        }
        EXPECT_EQ(PlayerPrefs::GetInt(Const::Key_PPK_COINS, 0), c.coins) << "what could be kept, was";

        ToTitle();
        ASSERT_TRUE(UiMsg::ins);
        EXPECT_TRUE(UiMsg::ins->gameObject()->activeSelf());
        const std::string shown = UiMsg::ins->lbAsk->text();
        EXPECT_NE(shown.find(c.says), std::string::npos) << shown;
        if (c.namesTheFile) {
            EXPECT_NE(shown.find(kept), std::string::npos) << shown;
        }

        // Once: the next title says nothing, even with saving still failing.
        UiMsg::ins->BtnOk();
        Frames(30);
        Load();
        Frames(150);
        EXPECT_FALSE(UiMsg::ins->gameObject()->activeSelf()) << UiMsg::ins->lbAsk->text();
        fault.reset();
        PlayerPrefs::Close();
    }
    fs::remove_all(folder);
}

// Saving that fails during a run waits for the result screen to be said, and is said once.
TEST_F(MainSceneTest, ASaveThatFailsDuringARunIsToldOnTheResultScreenOnce) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("loglark-run-store-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    PlayerPrefs::Close();
    PlayerPrefs::Open(folder);
    ToTitle();
    gm()->BtnPlayGame();
    ASSERT_TRUE(RunUntil(State::PLAY, 5));
    loglark_test::LogCapture quiet;
    io_faults::Scope broken(io_faults::Plan::NoWrites());
    CoinManager::Instance->AddCoins(3);  // a coin taken on the way
    Frames(60);
    EXPECT_FALSE(UiMsg::ins->gameObject()->activeSelf()) << "nothing covers the run";
    DieNow();
    ASSERT_TRUE(RunUntil(State::GameOver_Reward, 20));
    bool told = false;
    for (int i = 0; i < 600 && !told; ++i) {
        Frames(1);
        told = UiMsg::ins->gameObject()->activeSelf();
    }
    ASSERT_TRUE(told);
    EXPECT_NE(UiMsg::ins->lbAsk->text().find("can't be saved right now"), std::string::npos);
    UiMsg::ins->BtnOk();
    Frames(120);
    EXPECT_FALSE(UiMsg::ins->gameObject()->activeSelf()) << "said once";
    PlayerPrefs::Close();
    fs::remove_all(folder);
}

// Nothing but taps through the input: the play button where it is drawn, then taps on the
// screen roll the line during the run.
TEST_F(MainSceneTest, TapsStartARunAndRollTheLine) {
    ToTitle();
    auto tap = [](float x, float y) {
        Input::QueueEvent(InputEvent::TouchDown(0, {x, y}));
        Input::QueueEvent(InputEvent::TouchUp(0, {x, y}));
    };
    // The play button sits at the bottom centre of the title.
    tap(640, 65);
    Frames(2);
    EXPECT_EQ(gm()->GetState(), State::GameReady);
    ASSERT_TRUE(RunUntil(State::PLAY, 5));
    Frames(30);
    tap(640, 360);
    Frames(30);
    EXPECT_EQ(gm()->playerController->fixedAngle, 90.0f);
    EXPECT_EQ(gm()->transform()->localEulerAngles().x, 90.0f);
}

// The app sent away (a page hidden, a phone's home button) pauses a run as the pause button
// does, and nothing on the title; coming back leaves the pause window up: the run never goes on
// unseen.
TEST_F(MainSceneTest, TheAppSentAwayPausesARunAndComingBackKeepsItPaused) {
    ToTitle();
    Input::QueueEvent(InputEvent::Focus(false));
    Frames(2);
    Input::QueueEvent(InputEvent::Focus(true));
    Frames(2);
    EXPECT_EQ(gm()->GetState(), State::Prepare);
    EXPECT_FALSE(UiPause::ins->IsActive());
    EXPECT_FALSE(UiMsg::ins->gameObject()->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);

    gm()->BtnPlayGame();
    ASSERT_TRUE(RunUntil(State::PLAY, 5));
    Frames(40);
    Input::QueueEvent(InputEvent::Focus(false));
    Frames(1);
    EXPECT_TRUE(UiPause::ins->IsActive()) << "the frame that hears of it pauses";
    EXPECT_EQ(Time::timeScale(), 0.0f);
    const int score = ScoreManager::Instance->Score();
    Input::QueueEvent(InputEvent::Focus(true));
    Frames(180);
    EXPECT_TRUE(UiPause::ins->IsActive());
    EXPECT_EQ(ScoreManager::Instance->Score(), score);
    UiPause::ins->Btn_Resume();
    Frames(30);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(gm()->GetState(), State::PLAY);
}

// A new version the platform holds ready is offered on the title, once a session, never over a
// run or its results; OK starts it, the back key leaves it.
TEST_F(MainSceneTest, ANewVersionIsOfferedOnTheTitleOnceAndNeverDuringARun) {
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "OK" : "back key");
        if (UpdateOffer::ins) DestroyImmediate(UpdateOffer::ins->gameObject());  // a new session
        int started = 0;
        AppUpdate::Reset();
        AppUpdate::SetStarter([&started] { ++started; });
        ToTitle();
        gm()->BtnPlayGame();
        ASSERT_TRUE(RunUntil(State::PLAY, 5));
        AppUpdate::SetReady(true);
        Frames(120);
        EXPECT_FALSE(UiMsg::ins->gameObject()->activeSelf()) << "nothing covers the run";
        DieNow();
        ASSERT_TRUE(RunUntil(State::GameOver_Reward, 20));
        Frames(300);
        EXPECT_FALSE(UiMsg::ins->gameObject()->activeSelf() &&
                     UiMsg::ins->lbAsk->text().find("new version") != std::string::npos)
            << "the results are not the title";

        ToTitle();
        ASSERT_TRUE(UiMsg::ins->gameObject()->activeSelf());
        EXPECT_NE(UiMsg::ins->lbAsk->text().find("A new version of Loglark is ready"), std::string::npos)
            << UiMsg::ins->lbAsk->text();
        if (accept) {
            UiMsg::ins->BtnOk();
        } else {
            PBackKey::Ins->OnBackKey();
        }
        Frames(30);
        EXPECT_EQ(started, accept ? 1 : 0);
        EXPECT_FALSE(UiMsg::ins->gameObject()->activeSelf());

        // Asked once: the next title says nothing.
        Load();
        Frames(150);
        EXPECT_FALSE(UiMsg::ins->gameObject()->activeSelf());
        EXPECT_EQ(started, accept ? 1 : 0);
    }
}

}  // namespace
