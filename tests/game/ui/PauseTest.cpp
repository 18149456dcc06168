// The pause window while the game is frozen: its three answers, each delivered once the window
// has closed, and a second request while it is up.

#include "game/data/Msg.h"
#include "game/ui/run/UiPause.h"
#include "tests/game/ui/RunWindowTestSupport.h"

namespace window_test {
namespace {

// Each test gets a fresh UiPause with the time scale at zero, so whatever the window does within
// Run has to work without scaled time.
class PauseWindow : public RunWindowTest {
protected:
    void SetUp() override {
        RunWindowTest::SetUp();
        pause = Make<UiPause>(layout::BuildUiPause);
        ASSERT_EQ(UiPause::ins.get(), pause);
        // As the game flow does: time stops before the window comes.
        Time::SetTimeScale(0.0f);
    }
    void TearDown() override {
        // The time scale is static and outlives the fixture, so it goes back to 1 here; left at 0,
        // it would freeze whatever runs next.
        Time::SetTimeScale(1.0f);
        RunWindowTest::TearDown();
    }
    void BringIn() {
        // The callback notes the word and also whether the window was still active at that moment,
        // which a check made after Run could not tell.
        pause->In_BringIn([this](GameWord w) {
            words.push_back(w);
            activeAtAnswer = pause->IsActive();
        });
    }
    Button* ButtonNamed(const char* name) { return pause->m_body->Find(name)->GetComponent<Button>(); }

    UiPause* pause = nullptr;
    std::vector<GameWord> words;
    // Starts true, so the check for false can pass only after an answer has arrived with the
    // window already inactive.
    bool activeAtAnswer = true;
};

TEST_F(PauseWindow, EachWayOutGivesItsWordAfterTheWindowHasClosed) {
    MakeSoundManager();
    struct Case {
        const char* how;
        std::function<void()> choose;
        GameWord expected;
    };
    // The choices are closures, so a button is looked up and its screen point worked out when the
    // case runs, with the window in place.
    const Case cases[] = {
        {"resume button", [this] { Tap(ScreenPointOf(ButtonNamed("BtnResume")->transform())); }, GameWord::Resume},
        {"title button", [this] { Tap(ScreenPointOf(ButtonNamed("BtnToMain")->transform())); }, GameWord::ToMain},
        {"back key", [this] { PressBack(); }, GameWord::Cancel},
        {"touch beside the window",
         [this] {
             Tap({60, 60});
         },
         GameWord::Cancel},
    };
    for (const Case& c : cases) {
        words.clear();
        BringIn();
        Run(0.5);
        EXPECT_TRUE(pause->IsActive()) << c.how << ": it comes in while time stands still";
        c.choose();
        // Checked between the choice and the next Run: the word has to arrive during the closing
        // time, not inside the tap.
        EXPECT_TRUE(words.empty()) << c.how << ": no answer before the window has closed";
        Run(0.5);
        EXPECT_EQ(words, std::vector<GameWord>{c.expected}) << c.how;
        EXPECT_FALSE(activeAtAnswer) << c.how;
        EXPECT_EQ(Time::timeScale(), 0.0f) << c.how << ": the time scale is the game flow's to restore";
    }
}

TEST_F(PauseWindow, ButtonsClickAndLabelsComeFromTheLanguageTable) {
    SoundManager* sm = MakeSoundManager();
    BringIn();
    EXPECT_EQ(pause->m_lbResume->text(), Msg::Puase_Continue());
    EXPECT_EQ(pause->m_lbToMain->text(), Msg::Pause_ToMain());
    Run(0.5);
    pause->Btn_Resume();
    EXPECT_EQ(sm->button.simultaneousPlayCount, 1);
}

TEST_F(PauseWindow, ASecondRequestWhileUpKeepsTheFirstCallback) {
    BringIn();
    Run(0.5);
    int other = 0;
    // If this call replaced the callback, words would stay empty and other would become 1; if it
    // added one, both would change.
    pause->In_BringIn([&other](GameWord) { ++other; });
    pause->Btn_ToMain();
    Run(0.5);
    EXPECT_EQ(words, std::vector<GameWord>{GameWord::ToMain});
    EXPECT_EQ(other, 0);
}

}  // namespace
}  // namespace window_test
