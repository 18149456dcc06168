// The pieces around the windows: the window manager's start-up, the UI camera's conversions,
// actions that handler lists compare, labels that shrink to fit, and the templates' wiring
// when the content's sprites are absent.

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/TextMeasurer.h"
#include "game/ui/frame/PUiCam.h"
#include "game/ui/frame/UiMsg.h"
#include "game/ui/frame/UiTextFit.h"
#include "game/ui/results/UiSimpleAsk_AdsForContinue.h"
#include "game/ui/results/UiSimpleAsk_CoinForContinue.h"
#include "game/ui/results/UiSimpleAsk_FreeCoin.h"
#include "game/ui/results/UiSimpleAsk_FreePresent.h"
#include "game/ui/results/UiSimpleAsk_FreePresentNext.h"
#include "game/util/PETC.h"
#include "tests/game/ui/WindowTestSupport.h"

namespace window_test {
namespace {

// WindowTest's SetUp has already built the UI root, called PUi::Ready and PBackKey::Ready and
// stepped one frame, so the tests here start with the managers in place. The screen is the default
// 1280 x 720, which puts its centre at {640, 360}.
class UiParts : public WindowTest {};

TEST_F(UiParts, ReadyMakesTheManagerOnceUnderTheSceneHolderWithBothBlinds) {
    PUi* ui = PUi::ins.get();
    ASSERT_NE(ui, nullptr);
    // SetUp made the manager, so this second call has to hand back the same object instead of
    // building another.
    EXPECT_EQ(PUi::Ready(), ui);
    EXPECT_EQ(ui->gameObject()->name(), "PUi");
    EXPECT_EQ(ui->transform()->parent(), PETC::m_ins->transform());
    EXPECT_EQ(PBackKey::Ins->transform()->parent(), PETC::m_ins->transform());
    ASSERT_NE(PUiBackBlind::Ins.get(), nullptr);
    ASSERT_NE(PUiSuperBlind::ins.get(), nullptr);
    // The blinds live among the windows, hidden until used.
    EXPECT_EQ(PUiBackBlind::Ins->transform()->parent(), root);
    EXPECT_EQ(PUiSuperBlind::ins->transform()->parent(), root);
    EXPECT_FALSE(PUiBackBlind::Ins->gameObject()->activeSelf());
    EXPECT_FALSE(PUiSuperBlind::ins->gameObject()->activeSelf());
    // activeSelf reads an object's own flag and not its parents', so the body can be on while the
    // blind around it is hidden. Activating the outer object is then enough to show both.
    EXPECT_TRUE(PUiSuperBlind::ins->mBody->gameObject()->activeSelf());
}

TEST_F(UiParts, BlindsNeedAUiRoot) {
    // The blinds are children of the UI root's windows, so the root goes first and leaves Ready
    // with nothing to attach a new blind to.
    DestroyImmediate(ui);
    DestroyImmediate(PUiBackBlind::Ins.get());
    // The capture opens after the destruction, so the message found below comes from the Ready
    // call and not from the teardown of the root.
    loglark_test::LogCapture log;
    EXPECT_EQ(PUiBackBlind::Ins.get(), nullptr);
    EXPECT_EQ(PUiBackBlind::Ready(), nullptr);
    EXPECT_TRUE(log.Contains("no UI root"));
}

TEST_F(UiParts, TheUiCameraFindsUiCollidersUnderTheScreen) {
    PUiCam* cam = PUiCam::ins.get();
    ASSERT_NE(cam, nullptr);
    // Bit 5 alone is set, the value 32, which stands for layer 5. The target below is put on that
    // layer for this reason.
    EXPECT_EQ(cam->_uiLayer, 1 << 5) << "taken from the camera's culling mask";
    const Vector3 centre = cam->ScreenToUi({640, 360});
    GameObject* target = GameObject::Create("target");
    target->SetLayer(5);
    target->transform()->SetPosition(centre);
    // The box is centred on the converted point and reaches 25 units to each side, so the screen
    // centre hits it while {20, 20}, close to a corner, misses.
    target->AddComponent<BoxCollider2D>()->SetSize({50, 50});
    EXPECT_TRUE(cam->IsUiTouch2D({640, 360}));
    EXPECT_FALSE(cam->IsUiTouch2D({20, 20}));
    // Only the layer changes here. The collider keeps its place and size, so the miss that follows
    // can come only from the layer mask.
    target->SetLayer(0);
    EXPECT_FALSE(cam->IsUiTouch2D({640, 360})) << "other layers are not the UI's";
}

TEST_F(UiParts, GameWorldPointsLandWhereTheGameCameraShowsThem) {
    GameObject* camObject = GameObject::Create("GameCamera");
    // GameWorldToUiWorld is given no camera as an argument, so the game camera is marked by this
    // tag, and a frame runs before the conversion.
    camObject->SetTag("MainCamera");
    auto* game = camObject->AddComponent<Camera>();
    Frame();
    const Vector3 ahead{0, 0, 10};  // straight ahead: the middle of the screen
    const Vector3 ui = PUi::GameWorldToUiWorld(ahead);
    const Vector3 screenMiddle = PUiCam::ins->ScreenToUi({640, 360});
    EXPECT_NEAR(ui.x, screenMiddle.x, 1e-2f);
    EXPECT_NEAR(ui.y, screenMiddle.y, 1e-2f);
    // Viewport {1, 1} is the top right corner. A world point that the game camera shows there, 10
    // units deep, must land on the UI camera's own top right corner. Only x and y are compared,
    // because the depth is not part of the promise.
    const Vector3 viaViewport = PUiCam::ins->WorldToUi(game->ViewportToWorldPoint({1, 1, 10}));
    const Vector3 corner = PUiCam::ins->cam->ViewportToWorldPoint({1, 1, 10});
    EXPECT_NEAR(viaViewport.x, corner.x, 1e-2f);
    EXPECT_NEAR(viaViewport.y, corner.y, 1e-2f);
}

TEST_F(UiParts, ActionsOfTheSameOperationAndTargetAreEqualAndDieWithTheTarget) {
    ProbeWindow* a = MakeProbe("A");
    const UiAction cancel = a->Cancel();
    const UiAction fromLambda = UiAction::From([] {});
    // A copy keeps the identity of the action it came from, which lets a handler list find an
    // entry again through a stored copy.
    const UiAction copy = fromLambda;
    EXPECT_TRUE(copy == fromLambda);
    // The two lambdas do the same nothing, yet each From call makes an action of its own. Code
    // that wants to remove a lambda action later must keep the action and not build it anew.
    EXPECT_FALSE(UiAction::From([] {}) == fromLambda);
    EXPECT_FALSE(cancel == fromLambda);
    EXPECT_TRUE(UiAction() == UiAction());
    EXPECT_FALSE(UiAction::From(nullptr));

    // Half a second outlasts the 0.3 s pop-in, so the window is fully open when it is destroyed.
    a->In_BringIn();
    Run(0.5);
    DestroyImmediate(a->gameObject());
    EXPECT_TRUE(cancel.expired());
    cancel();  // nothing: the window is gone
    // A lambda action is tied to no window, so the loss of this one leaves it valid.
    EXPECT_FALSE(fromLambda.expired());
}

TEST_F(UiParts, LabelsShrinkUntilTheyFit) {
    Text* line = UiLook::Label("Line", root, {320, 60}, {0, 0}, 40, UiLook::kTextDark);
    // With overflow the line does not wrap, so a smaller type size is the only way to get the
    // longer text into 320 units.
    line->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    line->SetText("OK");
    Frame();
    EXPECT_EQ(line->fittedFontSize(), 40) << "a short text keeps its size";
    line->SetText("Tidak, terima kasih");
    Frame();
    EXPECT_LT(line->fittedFontSize(), 40);
    EXPECT_LE(line->preferredWidth(), 320.0f);
    line->SetText("OK");
    Frame();
    // Growing back to 40 requires each fit to start from the label's designed size. A fit that
    // started from the last fitted size could only shrink.
    EXPECT_EQ(line->fittedFontSize(), 40) << "and grows back";

    Text* block = UiLook::Label("Block", root, {300, 90}, {0, 0}, 40, UiLook::kTextDark);
    block->SetText("A message long enough to need many more lines than three at this size of type");
    Frame();
    EXPECT_LT(block->fittedFontSize(), 40);
    EXPECT_LE(block->preferredHeight(), 90.0f);
    // Equal counts mean that no line was cut off, which the height check alone would not show.
    EXPECT_EQ(block->layout().visibleLineCount(), block->layout().lineCount());

    // A word that does not fit the width shrinks too, rather than breaking in two.
    Text* word = UiLook::Label("Word", root, {200, 200}, {0, 0}, 40, UiLook::kTextDark);
    word->SetText("Pemberitahuan");
    Frame();
    EXPECT_EQ(word->layout().lineCount(), 1);
    EXPECT_LE(word->preferredWidth(), 200.0f);

    // No size gets 200 letters into a 10 x 10 box, so the search has to stop at minSize and accept
    // that the text does not fit.
    Text* hopeless = UiLook::Label("Hopeless", root, {10, 10}, {0, 0}, 40, UiLook::kTextDark);
    hopeless->SetText(std::string(200, 'W'));
    Frame();
    EXPECT_EQ(hopeless->fittedFontSize(), hopeless->GetComponent<UiTextFit>()->minSize) << "never below the floor";
}

// Kana a little wider than the estimate's, lines 1.2 em as the installed fonts give them.
class WideKanaMeasurer final : public TextMeasurer {
public:
    // The split is at U+3000, so ideographs count as wide along with the kana. At size 20 a wide
    // character advances 21 units and a Latin one 11.
    float Advance(char32_t c, int size, FontStyle) const override {
        return (c >= 0x3000 ? 1.05f : 0.55f) * static_cast<float>(size);
    }
    // Ascent and descent add up to the line height: at size 20, 18.8 + 5.2 = 24 units.
    float Ascent(int size) const override { return 0.94f * static_cast<float>(size); }
    float Descent(int size) const override { return 0.26f * static_cast<float>(size); }
};

TEST_F(UiParts, AFittedLabelKeepsItsLastLineWhateverMeasuresIt) {
    // The text of the free present's bar, in its 400 x 104 place.
    const std::string present = "無料プレゼントが届いています！さっそく開けてみよう！";
    Text* desc =
        UiLook::Label("Desc", root, {400, 104}, {0, 0}, UiLook::kFontSmall, UiLook::kTextDark, TextAnchor::MiddleLeft);
    desc->SetText(present);
    Frame();
    // This size comes from the measurer in force before the wide one is installed, and is the mark
    // that the later fit must go below.
    const int estimated = desc->fittedFontSize();
    EXPECT_LT(estimated, UiLook::kFontSmall);
    EXPECT_EQ(desc->layout().visibleLineCount(), desc->layout().lineCount());

    // The fonts come after the label was fitted (the backend, or a font loaded late): the
    // label is fitted again before it is drawn, with no frame in between, and loses nothing.
    WideKanaMeasurer wide;
    // The current measurer is global, so the guard resets it however the test ends. It is declared
    // after `wide` and therefore destroyed before it, so the global pointer does not outlive the
    // measurer.
    struct Installed {
        explicit Installed(const TextMeasurer* m) { TextMeasurer::SetCurrent(m); }
        ~Installed() { TextMeasurer::SetCurrent(nullptr); }
    } installed(&wide);
    // No frame is stepped after the change, so reading the size must itself notice the new
    // measurer and fit again.
    EXPECT_LT(desc->fittedFontSize(), estimated);
    EXPECT_EQ(desc->layout().visibleLineCount(), desc->layout().lineCount());
    EXPECT_LE(desc->layout().height(), 104.0f + 0.01f);
    std::string shown;
    // Joining the spans of the lines gives back exactly what is laid out, so a character dropped
    // at a line break would show up here.
    for (const auto& span : desc->layout().spans()) shown += span.text;
    EXPECT_EQ(shown, present);

    // A text set after this frame's fits (from a late hook, a tween's callback) is drawn
    // fitted too.
    desc->SetText(present + present);
    EXPECT_EQ(desc->layout().visibleLineCount(), desc->layout().lineCount());
}

TEST_F(UiParts, TemplatesWireEveryFieldAndStartHidden) {
    for (const char* path :
         {"PUI/UiMsg", "PUI/UiSimpleAsk_AdsForContinue", "PUI/UiSimpleAsk_CoinForContinue", "PUI/UiSimpleAsk_FreeCoin",
          "PUI/UiSimpleAsk_FreePresent", "PUI/UiSimpleAsk_FreePresentNext"}) {
        // The path has to be one that RegisterUiPrefabs made known during SetUp.
        GameObject* go = PUtil::InstanceGameObject(path, root);
        PUiBase* w = go->GetComponent<PUiBase>();
        ASSERT_NE(w, nullptr) << path;
        EXPECT_FALSE(go->activeSelf()) << path;
        EXPECT_TRUE(w->m_body) << path;
        ASSERT_TRUE(w->animRoot) << path;
        // The animations are looked up by these exact strings, so the spelling here must match the
        // one the templates use.
        for (const char* anim : {"Initlize", "BringIn", "DissMiss"})
            EXPECT_TRUE(w->animRoot->Has(anim)) << path << " " << anim;
        EXPECT_GT(w->GetAnimLength("BringIn"), 0.0f) << path;
        EXPECT_GT(w->GetAnimLength("DissMiss"), 0.0f) << path;
    }
    // The windows made in the loop are still alive, and their static pointers are used without a
    // frame in between. The templates must therefore set them even though the windows start
    // hidden.
    UiMsg* msg = UiMsg::ins.get();
    for (const Ref<Text>& t :
         {msg->lbAsk, msg->m_lbPopup1_ok, msg->m_lbPopup2_goShop, msg->m_lbPopup2_noThanks, msg->m_lbPopup2_desc})
        EXPECT_TRUE(t);
    EXPECT_TRUE(msg->boxNormal && msg->boxShop);
    EXPECT_TRUE(UiSimpleAsk_AdsForContinue::ins->m_lbAsk);
    EXPECT_TRUE(UiSimpleAsk_CoinForContinue::ins->lbCost && UiSimpleAsk_CoinForContinue::ins->lbDescCost);
    // The casts to the shared base are needed because the elements of a braced list in a range-for
    // must have one type.
    for (auto* gain : {static_cast<PUiBase*>(UiSimpleAsk_FreeCoin::ins.get()),
                       static_cast<PUiBase*>(UiSimpleAsk_FreePresent::ins.get())})
        EXPECT_TRUE(gain->m_body->Find("Btn")) << gain->name();
    EXPECT_TRUE(UiSimpleAsk_FreeCoin::ins->gainButton && UiSimpleAsk_FreeCoin::ins->imageButton &&
                UiSimpleAsk_FreeCoin::ins->imageBox);
    EXPECT_TRUE(UiSimpleAsk_FreePresent::ins->whiteEffect);
    EXPECT_TRUE(UiSimpleAsk_FreePresentNext::ins->lbCountDown);
}

TEST_F(UiParts, OfferBarsStandOnTheirLowerEdgeAndStayOnScreen) {
    PUtil::InstanceGameObject("PUI/UiSimpleAsk_CoinForContinue", root);
    auto* bar = UiSimpleAsk_CoinForContinue::ins.get();
    // The lowest place the game flow uses.
    bar->transform()->SetLocalPosition({0, -353, 0});
    bar->In_BringIn(nullptr);
    Run(0.5);
    // rect() is relative to the pivot, so yMin of 0 means that the pivot lies on the lower edge
    // and the bar grows only upwards from its position.
    auto* rt = static_cast<RectTransform*>(bar->transform());
    const Rect r = rt->rect();
    EXPECT_FLOAT_EQ(r.yMin(), 0.0f);
    // A 720 high screen runs from -360 to 360 around its centre. The lower edge at -353 leaves 7
    // units below, and the upper check allows a bar up to 713 units high.
    EXPECT_GE(-353.0f + r.yMin(), -360.0f);
    EXPECT_LE(-353.0f + r.yMax(), 360.0f);
}

}  // namespace
}  // namespace window_test
