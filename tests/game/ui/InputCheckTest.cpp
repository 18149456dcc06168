// The full-screen input box of a run: it raises onPressStart when a finger lands (not when it
// lifts), only while the game flow has it playing, and never for a press that a window above
// it takes.

#include "game/ui/run/UiCoinGet.h"
#include "game/ui/run/UiInputCheck.h"
#include "game/ui/run/UiMainCoin.h"
#include "game/ui/run/UiMainHeader.h"
#include "game/ui/run/UiMainScore.h"
#include "game/ui/run/UiMapTitle.h"
#include "tests/game/ui/RunWindowTestSupport.h"

namespace window_test {
namespace {

class InputBox : public RunWindowTest {
protected:
    void SetUp() override {
        RunWindowTest::SetUp();
        token = UiInputCheck::onPressStart.Add([this] { ++presses; });
    }
    void TearDown() override {
        UiInputCheck::onPressStart.Remove(token);
        RunWindowTest::TearDown();
    }
    UiInputCheck* MakeCheck() {
        auto* check = Make<UiInputCheck>(layout::BuildUiInputCheck);
        EXPECT_EQ(UiInputCheck::ins.get(), check);
        return check;
    }
    void Down(Vector2 p) {
        Input::QueueEvent(InputEvent::TouchDown(0, p));
        Frame();
    }
    void Up(Vector2 p) {
        Input::QueueEvent(InputEvent::TouchUp(0, p));
        Frame();
    }

    Multicast<>::Token token = 0;
    int presses = 0;
};

TEST_F(InputBox, RaisesOnThePressOnlyWhilePlayed) {
    UiInputCheck* check = MakeCheck();
    Tap({300, 300});
    EXPECT_EQ(presses, 0) << "hidden until the game flow plays it";
    check->Play();
    Frame();
    Down({300, 300});
    EXPECT_EQ(presses, 1) << "the finger landing is the tap";
    Run(0.5);
    Up({300, 300});
    EXPECT_EQ(presses, 1) << "lifting it is nothing";
    Tap({1200, 650});
    EXPECT_EQ(presses, 2) << "anywhere on the screen";
    check->Stop();
    Frame();
    Tap({300, 300});
    EXPECT_EQ(presses, 2);
}

TEST_F(InputBox, APressOnAWindowAboveItIsNotAPressOnTheBox) {
    // The window made before the box and the one made after it: either way the box lies under.
    for (bool boxFirst : {true, false}) {
        presses = 0;
        UiInputCheck* check = nullptr;
        if (boxFirst) check = MakeCheck();
        ProbeWindow* window = MakeProbe(boxFirst ? "After" : "Before", false);
        window->useBackBlind = false;
        if (!boxFirst) check = MakeCheck();
        check->Play();
        window->In_BringIn();
        Run(0.1);
        Tap({640, 360});  // on the window's panel
        EXPECT_EQ(presses, 0) << (boxFirst ? "box first" : "box last");
        Tap({80, 80});  // beside it
        EXPECT_EQ(presses, 1) << (boxFirst ? "box first" : "box last");
        DestroyImmediate(window->gameObject());
        DestroyImmediate(check->gameObject());
        Frame();
    }
}

TEST_F(InputBox, TheBackBlindOfAWindowTakesThePressesAroundIt) {
    UiInputCheck* check = MakeCheck();
    ProbeWindow* window = MakeProbe();
    check->Play();
    window->In_BringIn();
    Run(0.5);
    Tap({80, 80});
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(window->Count("BackKeyToDissMiss"), 1) << "the blind cancels the window instead";
}

TEST_F(InputBox, TheRunsHudLetsPressesThroughButOnItsButtons) {
    UiInputCheck* check = MakeCheck();
    auto* header = Make<UiMainHeader>(layout::BuildUiMainHeader);
    auto* score = Make<UiMainScore>(layout::BuildUiMainScore);
    auto* coins = Make<UiMainCoin>(layout::BuildUiMainCoin);
    auto* title = Make<UiMapTitle>(layout::BuildUiMapTitle);
    auto* pop = Make<UiCoinGet>(layout::BuildUiCoinGet);
    for (PUiBase* w : std::initializer_list<PUiBase*>{header, score, coins}) w->In_BringIn();
    check->Play();
    title->Play(1);
    pop->EffectGetCoin(3);
    Run(0.5);
    // The coin counter is a button (the shop); everything else is a look.
    const auto onCounter = [](Vector2 p) { return p.x >= 986 && p.x <= 1256 && p.y >= 616 && p.y <= 700; };
    int expected = 0;
    for (float y = 20; y < 720; y += 50)
        for (float x = 20; x < 1280; x += 60) {
            const Vector2 p{x, y};
            Tap(p);
            if (!onCounter(p)) ++expected;
            ASSERT_EQ(presses, expected) << "at " << x << ", " << y;
        }
}

}  // namespace
}  // namespace window_test
