// The game service as the game sees it: sign-in in the background with each answer the
// service can give, the buttons that lead to its screens, reports kept while signed out, and
// the screens themselves.

#include <gtest/gtest.h>

#include "engine/platform/LocalGameService.h"
#include "engine/platform/WallClock.h"
#include "game/data/Chart_Achievements.h"
#include "game/rules/Const.h"
#include "game/rules/PResult.h"
#include "game/services/PGoogleGame.h"
#include "game/ui/run/UIManager.h"
#include "game/ui/services/UiAchievementsList.h"
#include "game/ui/services/UiLeaderboard.h"
#include "game/ui/title/UiBtnAchievements.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/game/ui/WindowTestSupport.h"

namespace window_test {
namespace {

using engine::LocalGameService;
using Mode = LocalGameService::SignInMode;
using namespace std::chrono;

// Holds the clock at 07:00 UTC, 16:00 for a player nine hours ahead, and reads the achievement
// table afresh for each test.
class PGoogleGameTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        WallClock::Reset();
        WallClock::Set(sys_days{year{2024} / 5 / 31} + hours(7));
        WallClock::SetUtcOffset(hours(9));
        Chart_Achievements::Clear();
        Chart_Achievements::Read();
    }
    void TearDown() override {
        Chart_Achievements::Clear();
        WallClock::Reset();
        WindowTest::TearDown();
    }

    // The service as the game makes it at start-up: a sign-in without a callback.
    static PGoogleGame* Start(Mode mode) {
        // The mode is set before the service is made and asked, so the very first sign-in already
        // follows it.
        LocalGameService::SetSignInOverride(mode);
        PGoogleGame* service = PGoogleGame::Ready();
        service->Login();
        return service;
    }
    // The game quits and starts again.
    static PGoogleGame* Restart(Mode mode) {
        // DestroyImmediate, so that Ready in Start finds no old service and makes a new one.
        // Pointers to the old one are dead after this.
        DestroyImmediate(PGoogleGame::ins->gameObject());
        return Start(mode);
    }

    // Collects the answers in order, so a test can check that none or exactly one came. The
    // callback keeps a pointer to this object, which must outlive the sign-in.
    struct Answers {
        std::vector<PResult> results;
        PGoogleGame::OnResult Callback() {
            return [this](const PResult& r) { results.push_back(r); };
        }
    };
};

TEST_F(PGoogleGameTest, SignInRunsInTheBackgroundAndAnswersAsTheServiceDoes) {
    struct Case {
        Mode mode;
        bool signedIn;
        const char* message;  // null: no answer within the service's time
    };
    const Case cases[] = {
        {Mode::Ok, true, "success"},
        {Mode::Fail, false, "The game service refused the sign-in."},
        {Mode::Hang, false, nullptr},
    };
    for (const Case& c : cases) {
        const char* name = LocalGameService::Name(c.mode);
        PGoogleGame* service = Start(c.mode);
        Answers answers;
        service->Login(answers.Callback());
        EXPECT_EQ(service->service()->outstanding(), 1u) << name << ": a second Login joins the first";
        EXPECT_FALSE(PGoogleGame::IsSignedIn()) << name << ": nothing is answered at once";
        // Long enough for an answer, yet far below the 30 s after which a silent sign-in is given
        // up, so Hang leaves no result.
        Run(2.0);
        EXPECT_EQ(PGoogleGame::IsSignedIn(), c.signedIn) << name;
        if (c.message) {
            ASSERT_EQ(answers.results.size(), 1u) << name;
            EXPECT_EQ(answers.results[0].isSuccess, c.signedIn) << name;
            // The code is 0 for a refusal too: only isSuccess and the message tell the two apart.
            EXPECT_EQ(answers.results[0].code, 0) << name;
            EXPECT_EQ(answers.results[0].message, c.message) << name;
        } else {
            EXPECT_TRUE(answers.results.empty()) << name;
        }
        // Ends the sign-in before answers goes out of scope and lets the next mode start with a
        // fresh, signed-out service.
        DestroyImmediate(service->gameObject());
    }
}

TEST_F(PGoogleGameTest, ASignInThatNeverAnswersIsGivenUpAndALaterPressTriesAgain) {
    PGoogleGame* service = Start(Mode::Hang);
    Answers answers;
    service->Login(answers.Callback());
    loglark_test::LogCapture log;
    // 29 s, then 30.5 s in all: silent just before the limit and one failed answer just after it.
    Run(PGoogleGame::kSignInTimeout - 1.0);
    EXPECT_TRUE(answers.results.empty());
    Run(1.5);
    ASSERT_EQ(answers.results.size(), 1u);
    EXPECT_FALSE(answers.results[0].isSuccess);
    EXPECT_EQ(answers.results[0].message, "The game service did not answer.");
    EXPECT_TRUE(log.Contains("no answer to the sign-in after 30 s; playing signed out"));
    EXPECT_FALSE(PGoogleGame::IsSignedIn());
    // The game played on all along; a new press asks again.
    service->Login(answers.Callback());
    // One and not two: the request that was given up no longer counts, and the new one has gone
    // out.
    EXPECT_EQ(service->service()->outstanding(), 1u);
}

TEST_F(PGoogleGameTest, SignedInLoginAnswersAtOnceWithoutAskingTheService) {
    PGoogleGame* service = Start(Mode::Ok);
    Run(2.0);
    ASSERT_TRUE(PGoogleGame::IsSignedIn());
    Answers answers;
    service->Login(answers.Callback());
    // No time has run since Login, so the callback was called before Login returned.
    ASSERT_EQ(answers.results.size(), 1u);
    EXPECT_TRUE(answers.results[0].isSuccess);
    EXPECT_EQ(answers.results[0].message, "success");
    EXPECT_EQ(service->service()->outstanding(), 0u);
    EXPECT_FALSE(service->PlayerId().empty());
    service->SignOut();
    EXPECT_FALSE(PGoogleGame::IsSignedIn());
    EXPECT_TRUE(service->PlayerId().empty());
}

TEST_F(PGoogleGameTest, TheRankingAndAchievementButtonsSignInFirstAndOpenTheScreensOnceSignedIn) {
    PGoogleGame* service = Start(Mode::Fail);
    Run(2.0);
    auto* manager = GameObject::Create("UIManager")->AddComponent<UIManager>();
    auto* button = GameObject::Create("UiBtnAchievements")->AddComponent<UiBtnAchievements>();

    // Signed out: a press starts a sign-in and opens nothing.
    manager->ShowLeaderboardUI();
    // The sign-in made by Start was refused and is finished, so the one counted here comes from
    // the press.
    EXPECT_EQ(service->service()->outstanding(), 1u);
    button->Btn_OpenAchievements();
    EXPECT_EQ(service->service()->outstanding(), 1u) << "the sign-in under way is joined";
    Run(2.0);
    EXPECT_FALSE(UiLeaderboard::ins);
    EXPECT_FALSE(UiAchievementsList::ins);

    // Signed in (the service answers ok after a restart): the screens open.
    service = Restart(Mode::Ok);
    Run(2.0);
    ASSERT_TRUE(PGoogleGame::IsSignedIn());
    manager->ShowLeaderboardUI();
    ASSERT_TRUE(UiLeaderboard::ins);
    EXPECT_TRUE(UiLeaderboard::ins->isBroughtIn());
    button->Btn_OpenAchievements();
    ASSERT_TRUE(UiAchievementsList::ins);
    EXPECT_TRUE(UiAchievementsList::ins->isBroughtIn());
    EXPECT_EQ(service->service()->outstanding(), 0u) << "no sign-in was needed";
}

TEST_F(PGoogleGameTest, ARecordSetSignedOutReachesTheLeaderboardAtTheNextSignIn) {
    platform_test::TempFolder dir;
    // Set before the service starts, because the kept reports must be found in the same folder
    // after the restart.
    LocalGameService::SetDataFolder(dir.path());
    PGoogleGame* service = Start(Mode::Fail);
    service->ReportScore(Const::LeaderBoard_BestScore(), 120);
    service->UpdateAchievement("ach_score_50");
    service->UpdateAchievement("");  // a row without a service id reports nothing
    Run(2.0);
    // The score and one achievement; the empty id adds nothing. The refused sign-in has not
    // dropped them.
    EXPECT_EQ(service->service()->keptReports(), 2);

    service = Restart(Mode::Ok);
    Run(2.0);
    ASSERT_TRUE(PGoogleGame::IsSignedIn());
    const auto board = service->service()->Leaderboard(Const::LeaderBoard_BestScore());
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0].value, 120);
    ASSERT_EQ(service->service()->Achievements().size(), 1u);
    EXPECT_EQ(service->service()->keptReports(), 0);
}

TEST_F(PGoogleGameTest, TheLeaderboardScreenListsTheBoardAndOpensOnThePlayersPage) {
    platform_test::TempFolder dir;
    // Ten others on the board already, the player between the 8th and the 9th.
    std::string text = "loglark-leaderboard 1\n";
    // The rivals score 900, 800 and so on down to 0. The 150 reported below falls between rival 8
    // with 200 and rival 9 with 100, which makes the player ninth.
    for (int i = 1; i <= 10; ++i)
        text += std::string(Const::LeaderBoard_BestScore()) + "\tpo" + std::to_string(i) + "\t" +
                std::to_string(1000 - 100 * i) + "\t" + std::to_string(i) + "\tRival " + std::to_string(i) + "\n";
    dir.Write("game-service.txt", "player = Ada\n");
    std::filesystem::create_directory(dir.path() / "game-service");
    dir.Write("game-service/leaderboard.txt", text);
    // The files are written first, then the folder is named, then the service starts: the board
    // and the player's name are there when it looks.
    LocalGameService::SetDataFolder(dir.path());
    PGoogleGame* service = Start(Mode::Ok);
    service->ReportScore(Const::LeaderBoard_BestScore(), 150);
    Run(2.0);
    service->ShowLeaderboard();
    UiLeaderboard* screen = UiLeaderboard::ins;
    ASSERT_TRUE(screen);
    Run(0.5);
    ASSERT_EQ(screen->entries().size(), 11u);
    EXPECT_EQ(screen->pageCount(), 2);
    // Pages count from 0: the player's index is 8, and 8 / 7 gives page 1, shown as 2 in the
    // label.
    EXPECT_EQ(screen->page(), 1) << "rank 9 is on the second page of seven";
    EXPECT_EQ(screen->m_lbTitle->text(), "Leaderboard");
    EXPECT_EQ(screen->m_lbPage->text(), "2/2");
    // Page 1 begins at index 7, so its first row is rank 8 and the player's is the second.
    const auto& first = screen->rows[0];
    EXPECT_EQ(first.rank->text(), "8");
    EXPECT_EQ(first.name->text(), "Rival 8");
    EXPECT_EQ(first.score->text(), "200");
    const auto& mine = screen->rows[1];
    EXPECT_EQ(mine.rank->text(), "9");
    EXPECT_EQ(mine.name->text(), "Ada");
    EXPECT_EQ(mine.score->text(), "150");
    EXPECT_NE(mine.band->color(), first.band->color()) << "the player's row stands out";
    // Ranks 8 to 11 fill rows 0 to 3, so row 4 is the first one hidden.
    EXPECT_FALSE(screen->rows[4].root->activeSelf()) << "rows past the last rank are hidden";
    EXPECT_FALSE(screen->btnNext->activeSelf());
    screen->Btn_Prev();
    EXPECT_EQ(screen->rows[0].name->text(), "Rival 1");
    EXPECT_EQ(screen->rows[0].score->text(), "900");
    EXPECT_FALSE(screen->btnPrev->activeSelf());
    screen->Btn_Close();
    // Leaves the window time to go before it is expected to be inactive.
    Run(0.5);
    EXPECT_FALSE(screen->gameObject()->activeSelf());
}

TEST_F(PGoogleGameTest, TheAchievementScreenShowsEveryServiceAchievementWithWhatWasReported) {
    PGoogleGame* service = Start(Mode::Ok);
    Run(2.0);
    service->UpdateAchievement("ach_score_50");
    // Gives the report time to reach the service before the screen is opened.
    Run(0.5);
    service->ShowAchievements();
    UiAchievementsList* screen = UiAchievementsList::ins;
    ASSERT_TRUE(screen);
    Run(0.5);
    int withServiceId = 0;
    // Counted from the table, so the test still holds when rows are added. Rows without a service
    // id are not on the screen.
    for (const auto& row : Chart_Achievements::dic()) withServiceId += !row.google_achieve_id.empty();
    ASSERT_EQ(static_cast<int>(screen->entries().size()), withServiceId);
    EXPECT_EQ(screen->unlockedCount(), 1);
    EXPECT_EQ(screen->m_lbCount->text(), "1/" + std::to_string(withServiceId));
    const auto& first = screen->entries()[0];
    EXPECT_EQ(first.id, "ach_score_50");
    EXPECT_TRUE(first.unlocked);
    EXPECT_EQ(screen->rows[0].title->text(), Chart_Achievements::Get(1).Title());
    // 07:00 UTC is 16:00 in a zone 9 hours ahead: the same day.
    EXPECT_EQ(screen->rows[0].state->text(), "Unlocked 2024-05-31");
    EXPECT_EQ(screen->rows[1].state->text(), "Locked");
    EXPECT_NE(screen->rows[0].badge->color(), screen->rows[1].badge->color());
    // The day is the player's own: late in the evening in New York is the next day in UTC.
    UiAchievementsList::Entry late{"x", "x", true, 1717196400};  // 2024-05-31T23:00:00Z
    // 23:00 UTC less 4 hours is 19:00 on the same day; plus 9 hours it is 08:00 on 1 June.
    // StateText follows the offset in force when it is called.
    WallClock::SetUtcOffset(-hours(4));
    EXPECT_EQ(UiAchievementsList::StateText(late), "Unlocked 2024-05-31");
    WallClock::SetUtcOffset(hours(9));
    EXPECT_EQ(UiAchievementsList::StateText(late), "Unlocked 2024-06-01");
}

TEST_F(PGoogleGameTest, SignedOutTheScreensStayClosed) {
    PGoogleGame* service = Start(Mode::Hang);
    // The sign-in is still under way here, not refused, and that too counts as signed out: neither
    // call makes its window.
    service->ShowLeaderBoardUI();
    service->ShowAchievements();
    Run(0.5);
    EXPECT_FALSE(UiLeaderboard::ins);
    EXPECT_FALSE(UiAchievementsList::ins);
}

}  // namespace
}  // namespace window_test
