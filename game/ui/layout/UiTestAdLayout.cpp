/*
 * Builds the full-screen test ad on a root canvas of its own, sorted by kTestAdSorting. A veil
 * lies at the back, then the card with its picture band, texts and progress bar, then the pieces
 * pinned to the corners. The UiTestAd component receives the parts that change while the ad runs,
 * such as the bar's fill, the countdown and the close and skip buttons. Presses on those two
 * buttons come back to it through a Ref.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/ui/frame/UiLook.h"
#include "game/ui/layout/AdLayouts.h"
#include "game/ui/layout/LayoutKit.h"
#include "game/ui/services/UiTestAd.h"

namespace loglark::layout {

namespace {

// An ad's own colours, not the game's: the viewer must see at once that this is not the game.
constexpr Color kVeil{0.020f, 0.024f, 0.051f, 0.90f};
constexpr Color kCreative{0.086f, 0.447f, 0.612f, 1.0f};
constexpr Color kCreativeBand{0.055f, 0.341f, 0.486f, 1.0f};
constexpr Color kBarBack{0.839f, 0.831f, 0.800f, 1.0f};
constexpr Color kBarFill{1.0f, 0.757f, 0.027f, 1.0f};
constexpr Color kBadge{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Color kTestTag{1.0f, 0.831f, 0.231f, 1.0f};

// A root canvas over everything, at the game's 1280 x 720 reference.
RectTransform* OverlayRoot(const std::string& name, int sorting) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name);
    go->SetLayer(LayerMask::kUiLayer);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(sorting);
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1280.0f, 720.0f});
    // A match of 1 scales by height alone: the canvas is 720 units high at any aspect ratio and
    // only its width varies, which is why the corner pieces are pinned to corners and not placed
    // from the centre.
    scaler->SetMatchWidthOrHeight(1.0f);
    // The cast holds because the object was created with a RectTransform as its transform.
    return static_cast<RectTransform*>(go->transform());
}

}  // namespace

GameObject* BuildUiTestAd() {
    RectTransform* root = OverlayRoot("UiTestAd", kTestAdSorting);
    auto* ad = root->gameObject()->AddComponent<UiTestAd>();
    Ref<UiTestAd> self(ad);

    // The veil takes every press that misses the ad's buttons: the game underneath gets none.
    Image* veil = UiLook::Stretch("Veil", root)->gameObject()->AddComponent<Image>();
    veil->SetColor(kVeil);
    veil->SetRaycastTarget(true);

    // The creative: a card with the ad's picture band, its words and the progress bar.
    const Vector2 card{840.0f, 480.0f};
    UiLook::Panel("Card", root, card, {0, 10});
    Image* band = UiLook::Picture("Creative", root, "", kCreative, {card.x - 40, 270}, {0, 95});
    // The band is 270 high, so its lower edge is at -135 from its own centre. A stripe of 56
    // centred at -107 reaches from -79 to exactly that edge, and the sponsor line sits at the same
    // height.
    UiLook::Picture("Stripe", band->transform(), "", kCreativeBand, {card.x - 40, 56}, {0, -107});
    Text* title = UiLook::Label("Title", band->transform(), {700, 110}, {0, 40}, 84, UiLook::kTextLight);
    title->SetFontStyle(FontStyle::Bold);
    ad->lbTitle = title;
    ad->lbNetwork =
        UiLook::Label("Network", band->transform(), {700, 56}, {0, -50}, UiLook::kFontSmall, UiLook::kTextLight);
    Text* sponsor = UiLook::Label("Sponsor", band->transform(), {700, 44}, {0, -107}, 26, UiLook::kTextLight);
    sponsor->SetText("Sponsored - a test ad of the local ad networks: nothing is sold");

    // The bar's full width is kept in the component so that the fill can be sized against it; the
    // back and the fill's start are both derived from it.
    ad->progressWidth = 600.0f;
    UiLook::Picture("Bar", root, "", kBarBack, {ad->progressWidth, 18}, {0, -90});
    Image* fill = UiLook::Picture("BarFill", root, "", kBarFill, {0, 18}, {-ad->progressWidth / 2, -90});
    auto* fillRt = static_cast<RectTransform*>(fill->transform());
    // With the pivot on the left edge, a growing width extends to the right only. The fill starts
    // at x = -300, so a width of 300 reaches the middle of the bar. Setting the pivot does not
    // shift it here, as its width is still 0.
    fillRt->SetPivot({0.0f, 0.5f});
    ad->progressFill = fillRt;
    ad->lbHint = UiLook::Label("Hint", root, {760, 80}, {0, -155}, UiLook::kFontSmall + 2, UiLook::kTextDark);

    // The corner: the seconds left, then the close button in their place.
    Image* badge = UiLook::Picture("CountBadge", root, "", kBadge, {96, 96}, {0, 0});
    // Corner first, then the offset from it: 28 units in from the top right. The close button
    // below has the same size and the same pin, so it covers exactly the badge's place.
    Pin(static_cast<RectTransform*>(badge->transform()), {1, 1}, {-28, -28});
    ad->countBadge = badge->gameObject();
    Text* count = UiLook::Label("Count", badge->transform(), {90, 90}, {0, 0}, 54, UiLook::kTextLight);
    count->SetFontStyle(FontStyle::Bold);
    ad->lbCount = count;
    Button* close = IconButton(root, "BtnClose", UiLook::ButtonColor::Grey, {96, 96}, {0, 0}, Icon::Close, [self] {
        if (self) self->BtnClose();
    });
    Pin(static_cast<RectTransform*>(close->transform()), {1, 1}, {-28, -28});
    ad->btnClose = close->gameObject();

    // Giving up early: no reward.
    Text* skipLabel = nullptr;
    Button* skip = UiLook::MakeButton(
        "BtnSkip", root, UiLook::ButtonColor::Grey, {250, 88}, {0, 0},
        [self] {
            if (self) self->BtnSkip();
        },
        &skipLabel);
    // The bottom left corner, diagonally opposite the close button, with the offset now positive
    // to point into the screen.
    Pin(static_cast<RectTransform*>(skip->transform()), {0, 0}, {28, 28});
    skipLabel->SetText("Skip ad");
    ad->btnSkip = skip->gameObject();

    Image* tag = UiLook::Picture("TestMode", root, "", kTestTag, {210, 52}, {0, 0});
    // The top left corner, so the tag overlaps neither the badge nor the skip button.
    Pin(static_cast<RectTransform*>(tag->transform()), {0, 1}, {28, -28});
    Text* tagText = UiLook::Label("Label", tag->transform(), {200, 48}, {0, 0}, 26, UiLook::kTextDark);
    tagText->SetFontStyle(FontStyle::Bold);
    tagText->SetText("TEST MODE");
    ad->testMode = tag->gameObject();
    return root->gameObject();
}

}  // namespace loglark::layout
