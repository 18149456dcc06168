// The message box and the five ask dialogs, built from their templates: answers and when they
// arrive, messages that come while the box is busy, texts from the language table, and the
// dialogs' buttons and refreshes.

#include "engine/platform/WallClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/data/Msg.h"
#include "game/progress/ContinueCost.h"
#include "game/progress/DailyRewardController.h"
#include "game/ui/frame/UiMsg.h"
#include "game/ui/results/UiSimpleAsk_AdsForContinue.h"
#include "game/ui/results/UiSimpleAsk_CoinForContinue.h"
#include "game/ui/results/UiSimpleAsk_FreeCoin.h"
#include "game/ui/results/UiSimpleAsk_FreePresent.h"
#include "game/ui/results/UiSimpleAsk_FreePresentNext.h"
#include "game/util/Format.h"
#include "tests/game/ui/WindowTestSupport.h"

namespace window_test {
namespace {

constexpr float kMsgOut = 0.2f;  // the message box's dismissal

// The box is built from its template and reached through UiMsg::ins. An answer passes through two
// steps: a button, the back key or the blind sets the result and starts the dismissal, and the
// callback gets it once the box has closed. The tests therefore run frames between an answer and
// its check.
class MessageBox : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        PUtil::InstanceGameObject("PUI/UiMsg", root);
        msg = UiMsg::ins.get();
        ASSERT_NE(msg, nullptr);
    }
    // Records every answer with the frame it came in.
    UiMsg::OnAskResult Recorder() {
        // Whether the box is still active can only be seen from inside the callback, so it is
        // noted there. The flag starts as true, so an answer that does not arrive cannot pass for
        // one that came after hiding.
        return [this](AskResult r) {
            answers.push_back(r);
            activeAtAnswer = msg->gameObject()->activeSelf();
        };
    }

    UiMsg* msg = nullptr;
    std::vector<AskResult> answers;
    bool activeAtAnswer = true;
};

TEST_F(MessageBox, OkAnswersYesOnlyAfterTheCloseAnimation) {
    msg->In_BringIn("Hello", Recorder());
    EXPECT_EQ(msg->lbAsk->text(), "Hello");
    EXPECT_TRUE(msg->boxNormal->activeSelf());
    EXPECT_FALSE(msg->boxShop->activeSelf());
    Run(0.5);
    msg->BtnOk();
    EXPECT_EQ(msg->mKeepAskResult, AskResult::Yes);
    // The dismissal takes 0.2 s. The first check comes at 0.1 s, while the result is merely kept,
    // and the second at 0.25 s, when it must have been delivered exactly once.
    Run(kMsgOut - 0.1);
    EXPECT_TRUE(answers.empty()) << "no answer while the box is closing";
    Run(0.15);
    ASSERT_EQ(answers, std::vector<AskResult>{AskResult::Yes});
    EXPECT_FALSE(activeAtAnswer) << "the box is hidden when the answer arrives";
}

TEST_F(MessageBox, EachWayOutGivesItsAnswer) {
    struct Case {
        const char* how;
        std::function<void()> answer;
        AskResult expected;
    };
    const Case cases[] = {
        {"OK", [this] { msg->BtnOk(); }, AskResult::Yes},
        {"close button", [this] { msg->BtnCancel(); }, AskResult::No},
        {"back key", [this] { PressBack(); }, AskResult::Cancel},
        {"touch on the blind",
         [this] {
             // This point is outside the box's panel, so the back blind takes the touch. Like the
             // back key it gives Cancel, which callers can tell from the No of the close button.
             Tap({40, 40});
         },
         AskResult::Cancel},
    };
    for (const Case& c : cases) {
        answers.clear();
        msg->In_BringIn(Msg::ASK_EXIT_APP(), Recorder());
        Run(0.5);
        c.answer();
        // Lets the dismissal end, so that the answer has arrived and the next round starts from a
        // hidden box.
        Run(0.5);
        EXPECT_EQ(answers, std::vector<AskResult>{c.expected}) << c.how;
        EXPECT_FALSE(msg->gameObject()->activeSelf()) << c.how;
    }
}

TEST_F(MessageBox, ButtonsOfTheTemplateAnswer) {
    msg->In_BringIn_AskShop(Recorder());
    Run(0.5);
    // The buttons are looked up by name and pressed through onClick, so this covers the wiring in
    // the template and not just the handler methods. A renamed child would break it here.
    auto* noThanks = msg->boxShop->transform()->Find("BtnNoThanks")->GetComponent<Button>();
    ASSERT_NE(noThanks, nullptr);
    noThanks->onClick.Invoke();
    Run(0.5);
    msg->In_BringIn_AskShop(Recorder());
    Run(0.5);
    msg->boxShop->transform()->Find("BtnGoShop")->GetComponent<Button>()->onClick.Invoke();
    Run(0.5);
    EXPECT_EQ(answers, (std::vector<AskResult>{AskResult::No, AskResult::Yes}));
}

// Taps at the buttons' places on a 1280 x 720 screen, as a finger would give them.
TEST_F(MessageBox, TheButtonsTakeTapsWhereTheyAreDrawn) {
    struct Case {
        bool shop;
        Vector2 at;
        AskResult expected;
    };
    // The shop box's two buttons lie 185 to either side of the centre: 640 - 185 = 455 and 640 +
    // 185 = 825. The last row repeats the first, to show that the plain box takes taps again after
    // the shop box has been up.
    const Case cases[] = {
        {false, {640, 218}, AskResult::Yes},
        {true, {455, 218}, AskResult::No},
        {true, {825, 218}, AskResult::Yes},
        {false, {640, 218}, AskResult::Yes},
    };
    for (const Case& c : cases) {
        answers.clear();
        if (c.shop)
            msg->In_BringIn_AskShop(Recorder());
        else
            msg->In_BringIn("Quit?", Recorder());
        Run(0.5);
        Tap(c.at);
        Run(0.5);
        EXPECT_EQ(answers, std::vector<AskResult>{c.expected}) << c.at.x << " shop " << c.shop;
    }
}

TEST_F(MessageBox, LabelsComeFromTheLanguageTable) {
    // The plain message also fills the shop box's labels, although that box is hidden. No callback
    // is given, which a message may do.
    msg->In_BringIn("x", nullptr);
    EXPECT_EQ(msg->m_lbPopup1_ok->text(), Msg::YES2());
    EXPECT_EQ(msg->m_lbPopup2_goShop->text(), Msg::GO_SHOP());
    EXPECT_EQ(msg->m_lbPopup2_noThanks->text(), Msg::NoThanks());
    EXPECT_EQ(msg->m_lbPopup2_desc->text(), Msg::CoinLack_Desc());
    EXPECT_FALSE(msg->m_lbPopup1_ok->text().empty());
}

TEST_F(MessageBox, TheCallbackCanShowTheBoxAgainAtOnce) {
    int second = 0;
    msg->In_BringIn("first", [this, &second](AskResult) {
        // This works because the answer arrives when the box is already hidden, so the new message
        // is not dropped as one that comes to a shown box. The old result must be cleared as well,
        // or the second showing would begin with a Yes already kept.
        msg->In_BringIn("second", [&second](AskResult r) { second += r == AskResult::Yes; });
    });
    Run(0.5);
    msg->BtnOk();
    Run(0.3);
    EXPECT_TRUE(msg->gameObject()->activeSelf());
    EXPECT_EQ(msg->state(), State::BRING_IN);
    EXPECT_EQ(msg->lbAsk->text(), "second");
    EXPECT_EQ(msg->mKeepAskResult, AskResult::Null);
    Run(0.5);
    EXPECT_NEAR(msg->m_body->localScale().x, 1.0f, 1e-4f) << "it animated in again";
    msg->BtnOk();
    Run(0.5);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(msg->gameObject()->activeSelf());
}

TEST_F(MessageBox, AMessageWhileTheBoxIsShownIsDropped) {
    int dropped = 0;
    msg->In_BringIn("first", Recorder());
    Run(0.1);
    // A plain message does not replace one that is on screen: the text, the first callback and its
    // single answer stay, and the second callback is not told that it was turned away.
    msg->In_BringIn("second", [&dropped](AskResult) { ++dropped; });
    EXPECT_EQ(msg->lbAsk->text(), "first");
    msg->BtnOk();
    Run(0.5);
    EXPECT_EQ(answers, std::vector<AskResult>{AskResult::Yes});
    EXPECT_EQ(dropped, 0);
}

TEST_F(MessageBox, ShopQuestionTakesOverAShownPlainBoxWithoutAnimatingAgain) {
    int plain = 0;
    msg->In_BringIn(Msg::ADS_NOT_READY(), [&plain](AskResult) { ++plain; });
    Run(0.5);
    // Unlike In_BringIn, the shop question is let through to a shown box. The checks follow
    // without a frame in between, so a scale of 1 means that no new pop-in has begun, and the
    // super blind is not holding input back.
    msg->In_BringIn_AskShop(Recorder());
    EXPECT_FALSE(msg->boxNormal->activeSelf());
    EXPECT_TRUE(msg->boxShop->activeSelf());
    EXPECT_NEAR(msg->m_body->localScale().x, 1.0f, 1e-4f) << "not popped in again";
    EXPECT_FALSE(PUiSuperBlind::ins->gameObject()->activeSelf());
    msg->BtnOk();
    Run(0.5);
    EXPECT_EQ(plain, 0) << "the replaced callback never runs";
    EXPECT_EQ(answers, std::vector<AskResult>{AskResult::Yes});
}

TEST_F(MessageBox, BringInDuringTheDismissalTakesOverTheBox) {
    int old = 0;
    msg->In_BringIn("old", [&old](AskResult) { ++old; });
    Run(0.5);
    msg->BtnOk();
    Run(0.05);
    // Only 0.05 s of the 0.2 s dismissal have passed, so the old Yes is kept but not delivered.
    // The takeover has to drop both the old callback and that Yes; otherwise the new message would
    // be answered without anyone touching it.
    msg->In_BringIn("new", Recorder());
    EXPECT_EQ(msg->lbAsk->text(), "new");
    Run(0.5);
    EXPECT_EQ(old, 0);
    EXPECT_TRUE(answers.empty());
    PressBack();
    Run(0.5);
    EXPECT_EQ(answers, std::vector<AskResult>{AskResult::Cancel});
}

TEST_F(MessageBox, CountsAsAPopupWhileShown) {
    msg->In_BringIn("x", nullptr);
    EXPECT_TRUE(PPopupSystem::anyPopupActive());
    msg->BtnOk();
    Run(0.5);
    EXPECT_FALSE(PPopupSystem::anyPopupActive());
}

// All five dialogs exist in each test, hidden until brought in, and are reached through their own
// ins pointers.
class AskDialogs : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        for (const char* path :
             {"PUI/UiSimpleAsk_AdsForContinue", "PUI/UiSimpleAsk_CoinForContinue", "PUI/UiSimpleAsk_FreeCoin",
              "PUI/UiSimpleAsk_FreePresent", "PUI/UiSimpleAsk_FreePresentNext"})
            PUtil::InstanceGameObject(path, root);
    }
    void TearDown() override {
        // The continue price and the wall clock are static, so a value set by one test would
        // otherwise still be there for the next.
        ContinueCost::Reset();
        WallClock::Reset();
        WindowTest::TearDown();
    }
};

TEST_F(AskDialogs, TextsComeFromTheLanguageTable) {
    UiSimpleAsk_AdsForContinue::ins->In_BringIn(nullptr);
    UiSimpleAsk_FreeCoin::ins->In_BringIn(nullptr);
    UiSimpleAsk_FreePresent::ins->In_BringIn(nullptr);
    EXPECT_EQ(UiSimpleAsk_AdsForContinue::ins->m_lbAsk->text(), Msg::Continue_Ads());
    EXPECT_EQ(UiSimpleAsk_FreeCoin::ins->m_lbDesc->text(), Msg::Result_GainFreeCoin());
    EXPECT_EQ(UiSimpleAsk_FreePresent::ins->m_lbDesc->text(), Msg::Result_GainFreePresent());
}

TEST_F(AskDialogs, AreNoPopupsAndLeaveTheBackKeyAndBlindAlone) {
    UiSimpleAsk_AdsForContinue::ins->In_BringIn(nullptr);
    UiSimpleAsk_CoinForContinue::ins->In_BringIn(nullptr);
    Run(0.5);
    EXPECT_FALSE(PPopupSystem::anyPopupActive()) << "the continue count-down must run on";
    EXPECT_TRUE(PBackKey::Ins->mListOnClose.empty());
    EXPECT_FALSE(PUiBackBlind::Ins->gameObject()->activeSelf());
}

TEST_F(AskDialogs, ButtonCallsTheCallbackEveryTimeAndDoesNotDismiss) {
    SoundManager* sm = MakeSoundManager();
    int uses = 0;
    auto* ads = UiSimpleAsk_AdsForContinue::ins.get();
    ads->In_BringIn([&uses] { ++uses; });
    Run(0.5);
    // The second bring-in must be ignored while the dialog is up. If its callback were taken over,
    // the presses below would run FAIL.
    ads->In_BringIn([] { FAIL() << "a shown dialog keeps its callback"; });
    // A press does not close the dialog, so two presses call the callback twice. Whoever shows the
    // dialog has to dismiss it, as this test does further down.
    ads->BtnSeeAds();
    ads->BtnSeeAds();
    EXPECT_EQ(uses, 2);
    EXPECT_EQ(sm->button.simultaneousPlayCount, 2) << "each press clicks";
    EXPECT_TRUE(ads->IsActive());
    ads->In_DissMiss();
    Run(0.5);
    EXPECT_FALSE(ads->IsActive());
}

TEST_F(AskDialogs, TemplateButtonsReachTheirHandlers) {
    int coin = 0, gain = 0, present = 0;
    UiSimpleAsk_CoinForContinue::ins->In_BringIn([&coin] { ++coin; });
    UiSimpleAsk_FreeCoin::ins->In_BringIn([&gain] { ++gain; });
    UiSimpleAsk_FreePresent::ins->In_BringIn([&present] { ++present; });
    Run(0.5);
    for (PUiBase* w :
         std::initializer_list<PUiBase*>{UiSimpleAsk_CoinForContinue::ins.get(), UiSimpleAsk_FreeCoin::ins.get(),
                                         UiSimpleAsk_FreePresent::ins.get()}) {
        Button* b = w->m_body->Find("Btn")->GetComponent<Button>();
        ASSERT_NE(b, nullptr) << w->name();
        b->onClick.Invoke();
    }
    EXPECT_EQ(coin + gain + present, 3);
}

TEST_F(AskDialogs, ContinueCostIsTakenWhenTheDialogComesIn) {
    // No score here: the floor of the run decides the price.
    ContinueCost::mContinueCost = 1234;
    auto* ask = UiSimpleAsk_CoinForContinue::ins.get();
    ask->In_BringIn(nullptr);
    EXPECT_EQ(ask->lbCost->text(), "1,234");
    EXPECT_EQ(ask->lbDescCost->text(), Format(Msg::ContinueDesc(), std::string("1,234")));
    // The price is read at the bring-in, so the shown dialog keeps 1,234 and the new 5,000 appears
    // only after it has been dismissed and brought in again.
    ContinueCost::mContinueCost = 5000;
    Run(1.0);
    EXPECT_EQ(ask->lbCost->text(), "1,234") << "not refreshed while shown";
    ask->In_DissMiss();
    Run(0.5);
    ask->In_BringIn(nullptr);
    EXPECT_EQ(ask->lbCost->text(), "5,000");
}

TEST_F(AskDialogs, GainButtonsGreyOutAndComeBackWhenShownAgain) {
    auto* present = UiSimpleAsk_FreePresent::ins.get();
    auto* coin = UiSimpleAsk_FreeCoin::ins.get();
    present->In_BringIn(nullptr);
    coin->In_BringIn(nullptr);
    Run(0.5);
    EXPECT_TRUE(present->whiteEffect->activeSelf());
    present->DisableBtn();
    coin->DisableBtn();
    // Both dialogs are checked by the same lines: the button must refuse presses, and its image
    // and the box image must both carry the disabled tint.
    for (auto [button, a, b] :
         {std::tuple{present->gainButton.get(), present->imageButton.get(), present->imageBox.get()},
          std::tuple{coin->gainButton.get(), coin->imageButton.get(), coin->imageBox.get()}}) {
        EXPECT_FALSE(button->interactable());
        EXPECT_EQ(a->color(), UiLook::kDisabledTint);
        EXPECT_EQ(b->color(), UiLook::kDisabledTint);
    }
    EXPECT_FALSE(present->whiteEffect->activeSelf());

    present->In_DissMiss();
    Run(0.5);
    // The bring-in itself undoes DisableBtn. Without that, a dialog used once would come back grey
    // and could not be pressed.
    present->In_BringIn(nullptr);
    EXPECT_TRUE(present->gainButton->interactable());
    EXPECT_EQ(present->imageButton->color(), UiLook::kEnabledTint);
    EXPECT_EQ(present->imageBox->color(), UiLook::kEnabledTint);
    EXPECT_TRUE(present->whiteEffect->activeSelf());
}

TEST_F(AskDialogs, NextPresentCountdownTicksEveryRealSecondWhilePaused) {
    // The present was just taken: five hours to wait, on the wall clock that runs with the
    // frame loop's real time.
    PlayerPrefs::OpenInMemory();
    WallClock::Set(WallClock::Now());
    DailyRewardController* present = DailyRewardController::Ready();
    present->ResetNextRewardTime();
    auto* next = UiSimpleAsk_FreePresentNext::ins.get();
    // With a time scale of 0 a timer on game time would stand still, so the label can change below
    // only if the refresh runs on real time.
    Time::SetTimeScale(0.0f);
    next->In_BringIn();
    const std::string first = next->lbCountDown->text();
    EXPECT_EQ(first, present->GetDesc_RemainTime()) << "filled before it shows";
    // Either text is right: as soon as a fraction of the first second has passed, five hours are
    // shown as 4h 59m 59s.
    EXPECT_TRUE(first.find("4h 59m 59s") != std::string::npos || first.find("5h 00m 00s") != std::string::npos)
        << first;
    Run(0.4);
    EXPECT_EQ(next->lbCountDown->text(), present->GetDesc_RemainTime()) << "refreshed when the bring-in ends";
    const std::string second = next->lbCountDown->text();
    Run(1.0);
    EXPECT_EQ(next->lbCountDown->text(), present->GetDesc_RemainTime()) << "and every real second";
    EXPECT_NE(next->lbCountDown->text(), second);
    next->In_DissMiss();
    Run(0.5);
    const std::string last = next->lbCountDown->text();
    // In three seconds a running refresh would have changed the text, so the unchanged label
    // proves that the timer ended with the dismissal.
    Run(3.0);
    EXPECT_EQ(next->lbCountDown->text(), last) << "dismissing stops the refresh";
    PlayerPrefs::Close();
}

}  // namespace
}  // namespace window_test
