/*
 * Builds the ad banner as a root object with its own overlay canvas, so it needs no window or UI
 * root. The strip and the ad are siblings under that canvas, and the text is a child of the ad and
 * moves with it. UiAdBanner receives both rects and the label, while a press on the ad goes to its
 * BtnBanner.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/ui/frame/UiLook.h"
#include "game/ui/layout/AdLayouts.h"
#include "game/ui/layout/LayoutKit.h"
#include "game/ui/services/UiAdBanner.h"

namespace loglark::layout {

namespace {
constexpr Color kStrip{0.071f, 0.075f, 0.098f, 1.0f};
constexpr Color kAd{0.122f, 0.129f, 0.165f, 1.0f};
constexpr Color kAdText{0.93f, 0.94f, 0.96f, 1.0f};
}  // namespace

GameObject* BuildUiAdBanner() {
    GameObject* go = GameObject::CreateWith<RectTransform>("UiAdBanner");
    go->SetLayer(LayerMask::kUiLayer);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    // Lower than kTestAdSorting, so the full-screen test ad covers the banner.
    canvas->SetSortingOrder(kAdBannerSorting);
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1280.0f, 720.0f});
    // Matching the height alone keeps the canvas 720 units high while its width follows the
    // screen: 2400 x 1080 gives a scale of 1.5 and 1600 units across, more than the strip's
    // initial 1280.
    scaler->SetMatchWidthOrHeight(1.0f);
    auto* banner = go->AddComponent<UiAdBanner>();
    Ref<UiAdBanner> self(banner);

    // The strip is the banner's across the screen's width (the windows end above it); it takes
    // the presses that land on it, and only the ad answers them. UiAdBanner places both.
    Image* strip = UiLook::Picture("Strip", go->transform(), "", kStrip, {1280, 100}, {0, 0});
    strip->SetRaycastTarget(true);
    auto* stripRt = static_cast<RectTransform*>(strip->transform());
    Image* ad = UiLook::Picture("Ad", go->transform(), "", kAd, {640, 100}, {0, 0});
    ad->SetRaycastTarget(true);
    auto* adRt = static_cast<RectTransform*>(ad->transform());
    auto* button = ad->gameObject()->AddComponent<Button>();
    // The ad keeps its colour when pressed.
    button->SetTransition(Selectable::Transition::None);
    button->onClick.AddListener([self] {
        if (self) self->BtnBanner();
    });
    banner->strip = stripRt;
    banner->ad = adRt;
    banner->lbText = UiLook::Label("Text", adRt, {600, 80}, {0, 0}, 28, kAdText);
    return go;
}

}  // namespace loglark::layout
