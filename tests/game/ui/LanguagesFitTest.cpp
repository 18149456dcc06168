// Every text of the run's windows in each of the seven languages: shown whole (no line cut, no
// word split, a one-line label within its rect) at a size that can be read, and the labels that
// stand side by side at one size (a dialog's two answers, the pause window's two choices, the
// offers of one screen).

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/Chart_Lng.h"
#include "game/data/Msg.h"
#include "game/progress/DailyRewardController.h"
#include "game/progress/LocalPlayer.h"
#include "game/ui/frame/UiMsg.h"
#include "game/ui/frame/UiTextFit.h"
#include "game/ui/results/UiContinue.h"
#include "game/ui/results/UiSimpleAsk_AdsForContinue.h"
#include "game/ui/results/UiSimpleAsk_CoinForContinue.h"
#include "game/ui/results/UiSimpleAsk_FreeCoin.h"
#include "game/ui/results/UiSimpleAsk_FreePresent.h"
#include "game/ui/results/UiSimpleAsk_FreePresentNext.h"
#include "game/ui/run/UiMapSkip.h"
#include "game/ui/run/UiMapTitle.h"
#include "game/ui/run/UiPause.h"
#include "game/ui/title/UiGuideBgm.h"
#include "game/ui/title/UiOption.h"
#include "tests/game/ui/RunWindowTestSupport.h"

namespace window_test {
namespace {

// A name for the failure messages and the number handed to the device's language override.
struct Language {
    const char* name;
    int number;
};
const Language kLanguages[] = {{"en", 10}, {"ko", 23}, {"jp", 22}, {"cn", 40}, {"th", 36}, {"vi", 39}, {"id", 20}};

// Smaller than this (units of the 720-high reference) is too small to read on a phone.
constexpr int kLegible = 22;
// The rounded end of a button face, which a label must not run into (units).
constexpr float kButtonEnds = 20.0f;

// Holds the language switch and the reading checks shared by the tests below. A window has to be
// brought in after UseLanguage and given time to settle before its labels are measured.
class LanguagesFit : public RunWindowTest {
protected:
    void TearDown() override {
        // The override belongs to the device and not to the fixture, so it is put back to 10, the
        // "en" entry, for whatever test comes next.
        Device::SetLanguageOverride(10);
        RunWindowTest::TearDown();
    }
    void UseLanguage(int number) {
        // The override comes first, so that the emptied chart is read again under the new
        // language.
        Device::SetLanguageOverride(number);
        Chart_Lng::Clear();
        Chart_Lng::Read();
    }
    // Every shown label of `window` reads whole.
    static void ExpectWhole(PUiBase* window, const std::string& where) {
        // Counts the labels really checked. Without it, a window that came up with no text would
        // pass, since the loop would have nothing to fail on.
        int seen = 0;
        for (Text* t : window->gameObject()->GetComponentsInChildren<Text>()) {
            // Labels of parts that are switched off are skipped, even when only a parent is
            // inactive, and so are empty ones.
            if (!t->gameObject()->activeInHierarchy() || t->text().empty()) continue;
            ++seen;
            const std::string what = where + " \"" + t->text() + "\" (" + t->gameObject()->name() + ")";
            const TextGenerator& layout = t->layout();
            // Compares the lines the text needs with the lines that are drawn; a text needing
            // three lines in a place for two fails here.
            EXPECT_EQ(layout.visibleLineCount(), layout.lineCount()) << what << ": lines cut";
            EXPECT_EQ(layout.splitWords(), 0) << what << ": a word split";
            const Rect rect = t->rectTransform()->rect();
            // Half a unit of slack on width and height absorbs rounding in the layout.
            EXPECT_LE(layout.width(), rect.width + 0.5f) << what << ": wider than its place";
            EXPECT_LE(layout.height(), rect.height + 0.5f) << what << ": taller than its place";
            // A button's label keeps clear of its rounded ends.
            if (auto* parent = dynamic_cast<RectTransform*>(t->transform()->parent());
                parent && parent->GetComponent<Button>()) {
                // Only a label directly under a button is held to this. On a face 200 wide the
                // text may take 160, which leaves 20 at either end.
                EXPECT_LE(layout.width(), parent->rect().width - 2 * kButtonEnds) << what << ": into the button's ends";
            }
            // Only labels that shrink to fit can end up too small, so the others are not measured.
            // A fitted size of 22 passes and 21 fails.
            if (t->GetComponent<UiTextFit>()) {
                EXPECT_GE(t->fittedFontSize(), kLegible) << what << ": too small";
            }
        }
        EXPECT_GT(seen, 0) << where << " shows no text";
    }
    // The size after fitting, so it is meaningful only once the window has been shown with its
    // current text.
    static int SizeOf(const Ref<Text>& t) { return t->fittedFontSize(); }
};

TEST_F(LanguagesFit, TheRunsWindowsReadWholeInEveryLanguage) {
    SoundManager* sm = MakeSoundManager();
    (void)sm;
    // Progress and daily rewards are made ready before any window is built or brought in.
    LocalPlayer::Ready()->BestMap = 10;
    DailyRewardController::Ready();
    // Each window is made once and reused for all the languages. The loop brings it in anew after
    // every switch, which is when it is measured.
    auto* msg = PUtil::InstanceGameObject("PUI/UiMsg", root)->GetComponent<UiMsg>();
    auto* pause = Make<UiPause>(layout::BuildUiPause);
    auto* skip = Make<UiMapSkip>(layout::BuildUiMapSkip);
    auto* options = Make<UiOption>(layout::BuildUiOption);
    auto* cont = Make<UiContinue>(layout::BuildUiContinue);
    auto* guide = Make<UiGuideBgm>(layout::BuildUiGuideBgm);
    auto* ads =
        PUtil::InstanceGameObject("PUI/UiSimpleAsk_AdsForContinue", root)->GetComponent<UiSimpleAsk_AdsForContinue>();
    auto* coin =
        PUtil::InstanceGameObject("PUI/UiSimpleAsk_CoinForContinue", root)->GetComponent<UiSimpleAsk_CoinForContinue>();
    auto* freeCoin = PUtil::InstanceGameObject("PUI/UiSimpleAsk_FreeCoin", root)->GetComponent<UiSimpleAsk_FreeCoin>();
    auto* present =
        PUtil::InstanceGameObject("PUI/UiSimpleAsk_FreePresent", root)->GetComponent<UiSimpleAsk_FreePresent>();
    auto* next =
        PUtil::InstanceGameObject("PUI/UiSimpleAsk_FreePresentNext", root)->GetComponent<UiSimpleAsk_FreePresentNext>();
    Frame();

    for (const Language& lang : kLanguages) {
        SCOPED_TRACE(lang.name);
        UseLanguage(lang.number);

        // The message box: a long message, then the shop question with its two answers.
        msg->In_BringIn(Msg::ADS_NOT_READY(), nullptr);
        Run(0.5);
        ExpectWhole(msg, "message");
        // The shop question takes over the box while the message is still up, with no dismissal in
        // between.
        msg->In_BringIn_AskShop(nullptr);
        Run(0.5);
        ExpectWhole(msg, "shop question");
        // Each answer could fit its own button and still differ, say 30 beside 24, which
        // ExpectWhole would accept. Hence the separate comparison of sizes.
        EXPECT_EQ(SizeOf(msg->m_lbPopup2_noThanks), SizeOf(msg->m_lbPopup2_goShop)) << "the two answers";
        msg->In_DissMiss();
        Run(0.5);

        pause->In_BringIn([](GameWord) {});
        Run(0.5);
        ExpectWhole(pause, "pause");
        EXPECT_EQ(SizeOf(pause->m_lbResume), SizeOf(pause->m_lbToMain)) << "the two choices";
        pause->In_DissMiss();
        Run(0.5);

        // These three need no arguments and have no paired labels, so one loop serves them. The
        // list's type is spelled out because the pointers are of different classes and share only
        // the base.
        for (PUiBase* w : std::initializer_list<PUiBase*>{skip, options, guide}) {
            w->In_BringIn();
            Run(0.7);
            ExpectWhole(w, w->gameObject()->name());
            w->In_DissMiss();
            Run(0.5);
        }

        // The count-down with its two offers; then the result's three offers.
        cont->In_BringIn([] {});
        // The count-down and both offers are up together, as the offers are compared with each
        // other below.
        ads->In_BringIn([] {});
        coin->In_BringIn([] {});
        Run(1.0);
        ExpectWhole(cont, "count-down");
        ExpectWhole(ads, "ad offer");
        ExpectWhole(coin, "coin offer");
        EXPECT_EQ(SizeOf(ads->m_lbAsk), SizeOf(coin->lbDescCost)) << "the two offers";
        // All three are dismissed and given half a second to go before the result's offers come
        // in.
        for (PUiBase* w : std::initializer_list<PUiBase*>{cont, ads, coin}) w->In_DissMiss();
        Run(0.5);
        present->In_BringIn([] {});
        freeCoin->In_BringIn([] {});
        next->In_BringIn();
        Run(1.0);
        ExpectWhole(present, "present offer");
        ExpectWhole(freeCoin, "free-coin offer");
        ExpectWhole(next, "next present");
        // The pair compared is the present and the free coin; the next-present window is checked
        // only for reading whole.
        EXPECT_EQ(SizeOf(present->m_lbDesc), SizeOf(freeCoin->m_lbDesc)) << "the result's offers";
        for (PUiBase* w : std::initializer_list<PUiBase*>{present, freeCoin, next}) w->In_DissMiss();
        Run(0.5);
    }
}

// Plays all ten titles in each of the seven languages, seventy in all, on a single banner. Each
// Play replaces the title before it without waiting for the show to end.
TEST_F(LanguagesFit, EveryMapsTitleFitsItsBannerInEveryLanguage) {
    auto* title = Make<UiMapTitle>(layout::BuildUiMapTitle);
    for (const Language& lang : kLanguages) {
        SCOPED_TRACE(lang.name);
        UseLanguage(lang.number);
        for (int map = 1; map <= 10; ++map) {
            title->Play(map);
            // One frame lets the new text be laid out before its lines and width are measured.
            Frame();
            const Text* t = title->lbTitle.get();
            const std::string what = std::string(lang.name) + " map " + std::to_string(map) + " \"" + t->text() + "\"";
            EXPECT_EQ(t->layout().visibleLineCount(), t->layout().lineCount()) << what;
            EXPECT_EQ(t->layout().splitWords(), 0) << what;
            EXPECT_LE(t->layout().width(), t->rectTransform()->rect().width + 0.5f) << what;
            // Stricter than the 22 asked of the windows' labels, and asked of every title.
            EXPECT_GE(t->fittedFontSize(), 30) << what << ": a banner reads from afar";
        }
    }
}

}  // namespace
}  // namespace window_test
