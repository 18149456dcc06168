// The loading blind's colour, the title art by language and its moves, the options window's
// switches and links, and the music guide's text.

#include "engine/platform/AddressOpener.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/data/LocalLanguage.h"
#include "game/data/Msg.h"
#include "game/rules/SceneCarry.h"
#include "game/ui/title/UiGuideBgm.h"
#include "game/ui/title/UiLoadingBlind.h"
#include "game/ui/title/UiOption.h"
#include "game/ui/title/UiTitle.h"
#include "tests/game/ui/RunWindowTestSupport.h"

namespace window_test {
namespace {

// Covers several small windows, each made by the test that needs it. They share state kept outside
// the windows, such as the blind's colour index, so TearDown resets the scene carry.
class TitleScreens : public RunWindowTest {
protected:
    void TearDown() override {
        SceneCarry::ResetAll();
        RunWindowTest::TearDown();
    }
    // Shows the blind once and puts it away again; the colour index it chose.
    int ShowBlind(UiLoadingBlind* blind) {
        // Each call is a complete showing: in with the immediate animation, a short stay, then out
        // with enough time to finish, so the next call starts from a hidden blind.
        blind->In_BringIn("BringIn_Now");
        Run(0.1);
        blind->In_DissMiss();
        Run(0.5);
        // The index is static, so it can still be read after the blind has gone.
        return UiLoadingBlind::mSelectedColorIndex;
    }
};

TEST_F(TitleScreens, RandomColoursAlwaysPickAnotherColourThanTheLast) {
    auto* blind = Make<UiLoadingBlind>(layout::BuildUiLoadingBlind);
    const Color a{1, 0, 0, 1};
    const Color b{0, 0, 1, 1};
    // With two colours, never repeating the last one means strict alternation. A plain random draw
    // between them would repeat about every second time, so twelve draws in a row would hardly
    // ever pass.
    blind->backgroundColors = {a, b};
    UiLoadingBlind::SetRandomColor(true);
    int last = UiLoadingBlind::mSelectedColorIndex;
    for (int i = 0; i < 12; ++i) {
        const int now = ShowBlind(blind);
        EXPECT_NE(now, last) << "draw " << i;
        EXPECT_EQ(blind->backgroundImage->color(), now == 0 ? a : b);
        last = now;
    }
}

TEST_F(TitleScreens, WithoutRandomColoursOrWithOneColourTheColourStays) {
    auto* blind = Make<UiLoadingBlind>(layout::BuildUiLoadingBlind);
    // Set by hand to stand for a choice made in an earlier scene. With random colours off, the
    // blind must use it as it is.
    UiLoadingBlind::mSelectedColorIndex = 2;
    EXPECT_EQ(ShowBlind(blind), 2) << "the main scene shows the logo scene's colour";
    EXPECT_EQ(blind->backgroundImage->color(), blind->backgroundColors[2]);

    UiLoadingBlind::SetRandomColor(true);
    // The list shrinks to one entry while the index is still 2. The draw must come back to 0, as
    // the old index would point beyond the list.
    blind->backgroundColors = {{0.2f, 0.3f, 0.4f, 1}};
    EXPECT_EQ(ShowBlind(blind), 0) << "one colour: nothing else to draw, and no index beyond the list";
    EXPECT_EQ(blind->backgroundImage->color(), blind->backgroundColors[0]);
}

TEST_F(TitleScreens, BringInNowShowsTheBlindAtOnceAndCoversTheScreen) {
    auto* blind = Make<UiLoadingBlind>(layout::BuildUiLoadingBlind);
    blind->In_BringIn("BringIn_Now");
    // A single frame is enough here, because this animation has no fade to wait for.
    Frame();
    EXPECT_NEAR(blind->m_body->GetComponent<CanvasGroup>()->alpha(), 1.0f, 1e-6f);
    EXPECT_EQ(blind->bringInAnimation, "BringIn_Now") << "kept for later bring-ins";
    EXPECT_FALSE(PUiBackBlind::Ins->gameObject()->activeSelf()) << "part of the screen: no dimming";
}

TEST_F(TitleScreens, TheTitleArtFollowsTheLanguage) {
    struct Case {
        int language;
        bool korean;
    };
    for (const Case c : {Case{SystemLanguage::Korean, true}, Case{SystemLanguage::English, false},
                         Case{SystemLanguage::Japanese, false}}) {
        // The language is set before the window is made, and each case gets a new title, so the
        // art of one case cannot carry over to the next.
        LocalLanguage::SetCurrentLanguage(c.language);
        auto* title = Make<UiTitle>(layout::BuildUiTitle);
        title->In_BringIn("BringIn_Now");
        EXPECT_EQ(title->m_titleKor->activeSelf(), c.korean) << c.language;
        EXPECT_EQ(title->m_titleEng->activeSelf(), !c.korean) << c.language;
        DestroyImmediate(title->gameObject());
    }
    // Removes the stored language, so the last case's choice does not reach later tests.
    PlayerPrefs::DeleteKey(LocalLanguage::Key);
}

TEST_F(TitleScreens, TheTitleShowsAtOnceThenMovesToTheTop) {
    auto* title = Make<UiTitle>(layout::BuildUiTitle);
    title->In_BringIn("BringIn_Now");
    Frame();
    Transform* body = title->m_body.get();
    // Read after the bring-in and before the move, so the height gained comes from Anim_MoveTop
    // alone. The title must also shrink on the way up.
    const float y0 = body->localPosition().y;
    EXPECT_NEAR(body->GetComponent<CanvasGroup>()->alpha(), 1.0f, 1e-6f);
    title->Anim_MoveTop();
    Run(0.6);
    EXPECT_GT(body->localPosition().y, y0 + 100.0f);
    EXPECT_LT(body->localScale().x, 1.0f);
}

TEST_F(TitleScreens, OptionSwitchesShowTheButtonOfTheirStateAtOnce) {
    MakeSoundManager();
    auto* options = Make<UiOption>(layout::BuildUiOption);
    options->In_BringIn();
    EXPECT_EQ(options->m_lbTitle->text(), Msg::GameSettings());
    EXPECT_EQ(options->lbVersion->text(), "Ver 1.0.13");
    // Two rounds cover both directions, whichever state the setting starts in, and leave it as it
    // was found.
    for (int i = 0; i < 2; ++i) {
        const bool muted = SoundManager::IsMuted();
        EXPECT_EQ(options->btnSoundOff->activeSelf(), muted);
        EXPECT_EQ(options->btnSoundOn->activeSelf(), !muted);
        options->Btn_ToggleSound();
        EXPECT_EQ(SoundManager::IsMuted(), !muted);
        EXPECT_EQ(options->btnSoundOff->activeSelf(), !muted) << "switched at once";
        EXPECT_EQ(options->btnSoundOn->activeSelf(), muted);
    }
    for (int i = 0; i < 2; ++i) {
        const bool off = SoundManager::IsMusicOff();
        options->Btn_ToggleBGM();
        // The value was read before the toggle, so the buttons must now show its opposite.
        EXPECT_EQ(options->btnBgmOff->activeSelf(), !off);
        EXPECT_EQ(options->btnBgmOn->activeSelf(), off);
    }
}

TEST_F(TitleScreens, RateUsOpensTheStorePageAndBackCloses) {
    // The opener keeps a list of requested addresses. Clearing it first lets the check compare the
    // whole list, so a second request would fail as well.
    AddressOpener::Reset();
    auto* options = Make<UiOption>(layout::BuildUiOption);
    options->In_BringIn();
    Run(0.5);
    options->Btn_RateUs();
    EXPECT_EQ(AddressOpener::recorded(), std::vector<std::string>{"market://details?id=quorvel.games.loglark"});
    options->Btn_Back();
    Run(0.5);
    EXPECT_FALSE(options->gameObject()->activeSelf());
    AddressOpener::Reset();
}

TEST_F(TitleScreens, TheMusicGuideSaysToTurnTheSoundOn) {
    auto* guide = Make<UiGuideBgm>(layout::BuildUiGuideBgm);
    guide->In_BringIn();
    EXPECT_EQ(guide->m_lbDesc->text(), Msg::Bgm_Guide_1());
    // Guards against a missing text, which would make both sides of the comparison above empty and
    // equal.
    EXPECT_FALSE(guide->m_lbDesc->text().empty());
}

}  // namespace
}  // namespace window_test
