// The continue screen's count-down: ten numbers a second apart, skipped by taps, held by the
// game flow and by popups, and a callback that comes exactly once, never after a stop or a
// dismissal.

#include "game/ui/frame/UiMsg.h"
#include "game/ui/results/UiContinue.h"
#include "tests/game/ui/RunWindowTestSupport.h"

namespace window_test {
namespace {

// The screen fades in over 0.2 s; the first number comes 0.5 s after that.
constexpr double kIn = 0.2;
constexpr double kFirstNumber = 0.5;

// The tests bring the count-down screen in with a callback that adds to finished, then let frames
// run and compare the number shown with the time passed. Times are counted from the bring-in: the
// 10 is due at 0.7 s, and each untouched number lasts one second.
class ContinueScreen : public RunWindowTest {
protected:
    void SetUp() override {
        RunWindowTest::SetUp();
        screen = Make<UiContinue>(layout::BuildUiContinue);
        ASSERT_EQ(UiContinue::ins.get(), screen);
    }
    void BringIn() {
        screen->In_BringIn([this] { ++finished; });
    }
    // Brought in, until the given number is showing (and has just come up).
    void BringInUntil(int number) {
        // The first run covers 0.75 s, so the 10 is up; the loop then goes on frame by frame until
        // the count has fallen far enough. For 10 the loop does not run, and about 0.05 s of its
        // second has gone.
        BringIn();
        Run(kIn + kFirstNumber + 0.05);
        while (screen->mCurrentCount > number) Frame();
    }
    std::string Number() const { return screen->lbNumber->text(); }

    UiContinue* screen = nullptr;
    int finished = 0;
};

TEST_F(ContinueScreen, CountsTenToOneASecondEachThenCallsBackOnce) {
    SoundManager* sm = MakeCountingSoundManager();
    BringIn();
    EXPECT_FALSE(screen->countDownRoot->activeSelf()) << "no number before the first one";
    EXPECT_FALSE(screen->m_lbAsk->text().empty());
    Run(kIn + kFirstNumber - 0.05);
    EXPECT_FALSE(screen->countDownRoot->activeSelf());
    // The checks now lie 0.05 s behind each change: the 10 is due at 0.7 s and read at 0.75 s, the
    // 9 is due at 1.7 s and read at 1.75 s, and so on down to the 1, read at 9.75 s.
    Run(0.1);
    EXPECT_TRUE(screen->countDownRoot->activeSelf()) << "the number shows with its first tick";
    EXPECT_EQ(Number(), "10");
    // Half-way through each number's second, the next numbers.
    for (int n = 9; n >= 1; --n) {
        Run(1.0);
        EXPECT_EQ(Number(), std::to_string(n));
    }
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(sm->tick.simultaneousPlayCount, 10) << "a tick for each number";
    Run(1.0);
    EXPECT_EQ(finished, 1) << "one second after the 1, about 10.5 s after the screen was in";
    Run(5.0);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(sm->tick.simultaneousPlayCount, 10);
}

TEST_F(ContinueScreen, IsNoPopupAndNotInTheBackKeyChain) {
    BringIn();
    Run(1.0);
    EXPECT_EQ(PPopupSystem::popupCount(), 0) << "a popup would hold its own count";
    PressBack();
    EXPECT_TRUE(screen->IsActive()) << "the back key leaves the count-down alone";
    EXPECT_EQ(screen->state(), State::BRING_IN);
}

TEST_F(ContinueScreen, TenQuickTapsRunTheCountOutWithinTenFrames) {
    BringInUntil(10);
    for (int i = 0; i < 10 && finished == 0; ++i) {
        // One skip per frame takes one number off, so the ten numbers from 10 down to 1 are used
        // up in ten frames. The loop ends early once the callback has come, so any later taps are
        // those made below on purpose.
        screen->Btn_SkipCount_One();
        Frame();
    }
    EXPECT_EQ(finished, 1);
    for (int i = 0; i < 5; ++i) {
        screen->Btn_SkipCount_One();
        Frame();
    }
    EXPECT_EQ(finished, 1) << "taps after the end call nothing more";
}

TEST_F(ContinueScreen, ATapOnTheScreenSkipsOneNumber) {
    BringInUntil(10);
    Run(0.3);
    // About 0.35 s of the 10's second has gone by now. If the 9 were tied to the old schedule, it
    // would give way after the remaining 0.65 s, before the 0.9 s check below.
    Tap({640, 600});
    EXPECT_EQ(Number(), "9");
    // The new number has a whole second of its own.
    Run(0.9);
    EXPECT_EQ(Number(), "9");
    Run(0.15);
    EXPECT_EQ(Number(), "8");
}

TEST_F(ContinueScreen, TapsBeforeTheFirstNumberSkipOnlyOnce) {
    BringIn();
    Run(kIn + 0.1);
    screen->Btn_SkipCount_One();
    Frame();
    // A skip is remembered as a flag, not as a number of taps. Two taps before the 10 therefore
    // still make one skip, and the flag must be down again afterwards or the 9 would be skipped
    // too.
    screen->Btn_SkipCount_One();
    Run(kFirstNumber);
    EXPECT_EQ(Number(), "9") << "10 shown and skipped in the same frame, once";
    EXPECT_EQ(screen->mSkipCountOne, false);
}

TEST_F(ContinueScreen, PauseHoldsTheNumberAndResumeKeepsTheTimeAlreadyRun) {
    BringInUntil(7);
    Run(0.6);
    screen->PauseCount();
    Run(5.0);
    EXPECT_EQ(Number(), "7");
    screen->ResumeCount();
    // The 7 had run 0.6 s before the pause, so it has 0.9 s behind it now and 1.05 s after the
    // next run. The five seconds of pause do not count.
    Run(0.3);
    EXPECT_EQ(Number(), "7");
    Run(0.15);
    EXPECT_EQ(Number(), "6") << "0.6 + 0.4 s of the 7's second";
    EXPECT_EQ(finished, 0);
}

TEST_F(ContinueScreen, AnOpenPopupHoldsTheCountUntilItHasClosed) {
    PUtil::InstanceGameObject("PUI/UiMsg", root);
    Frame();
    BringInUntil(5);
    UiMsg::ins->In_BringIn("No video is ready", nullptr);
    Run(4.0);
    EXPECT_EQ(Number(), "5");
    UiMsg::ins->BtnOk();
    Run(0.25);  // the box closes
    EXPECT_FALSE(PPopupSystem::anyPopupActive());
    // The box took 0.2 s of the 0.25 s to close, so the 5 has run about 0.85 s since then. The
    // next 0.3 s carry it past its full second.
    Run(0.8);
    EXPECT_EQ(Number(), "5") << "the 5 ran only its first frame before the box came";
    Run(0.3);
    EXPECT_EQ(Number(), "4");
}

TEST_F(ContinueScreen, NoCallbackAfterAStopOrADismissal) {
    struct Case {
        const char* how;
        std::function<void(UiContinue*)> end;
    };
    const Case cases[] = {
        {"stop", [](UiContinue* s) { s->StopCountDown(); }},
        {"dismissal", [](UiContinue* s) { s->In_DissMiss(); }},
        {"stop, then dismissal",
         [](UiContinue* s) {
             s->StopCountDown();
             s->In_DissMiss();
         }},
    };
    for (const Case& c : cases) {
        // The counter adds up over all showings, so each way of ending starts again from 0.
        finished = 0;
        BringInUntil(2);
        c.end(screen);
        Run(15.0);
        EXPECT_EQ(finished, 0) << c.how;
        // After a plain stop the screen is still shown, and a bring-in on a shown screen keeps the
        // old showing. The next case needs a hidden screen to get a fresh count.
        screen->In_DissMiss();
        Run(0.5);
    }
}

TEST_F(ContinueScreen, EachBringInStartsAFreshCountWithItsOwnCallback) {
    BringInUntil(3);
    screen->In_DissMiss();
    Run(0.5);
    int second = 0;
    screen->In_BringIn([&second] { ++second; });
    Run(kIn + kFirstNumber + 0.05);
    EXPECT_EQ(Number(), "10");
    Run(11.0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(finished, 0) << "the first showing's callback was replaced";
}

TEST_F(ContinueScreen, ABringInWhileShownKeepsTheFirstCallback) {
    BringInUntil(9);
    int other = 0;
    screen->In_BringIn([&other] { ++other; });
    EXPECT_EQ(Number(), "9") << "the count goes on";
    // The 9 has only just come up, so nine seconds are left; ten are enough for the first callback
    // and would have been for the second.
    Run(10.0);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(other, 0);
}

}  // namespace
}  // namespace window_test
