/*
 * Builds the banner strip on an overlay canvas of its own, with a scaler, the UiAdBanner component
 * and a single button. The strip sits at the bottom centre, and a press on it goes to BtnBanner
 * while the banner still exists.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/ui/UiAdBanner.h"
#include "game/ui/UiLook.h"
#include "game/ui/layout/AdLayouts.h"
#include "game/ui/layout/LayoutKit.h"

namespace loglark::layout {

namespace {
constexpr Color kStrip{0.122f, 0.129f, 0.165f, 0.96f};
constexpr Color kStripText{0.93f, 0.94f, 0.96f, 1.0f};
}  // namespace

GameObject* BuildUiAdBanner() {
    GameObject* go = GameObject::CreateWith<RectTransform>("UiAdBanner");
    go->SetLayer(kUiLayer);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(kAdBannerSorting);
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1280.0f, 720.0f});
    // A match of 1 scales by height alone: a screen 1440 pixels high gives a factor of 2 at any
    // width.
    scaler->SetMatchWidthOrHeight(1.0f);
    auto* banner = go->AddComponent<UiAdBanner>();
    Ref<UiAdBanner> self(banner);

    // Only the strip catches presses: the rest of the screen stays the game's.
    Image* strip = UiLook::Picture("Strip", go->transform(), "", kStrip, {640, 100}, {0, 0});
    strip->SetRaycastTarget(true);
    auto* stripRt = static_cast<RectTransform*>(strip->transform());
    // The pivot moves to the strip's bottom edge, so a zero offset rests it on the canvas's lower
    // edge.
    Pin(stripRt, {0.5f, 0.0f}, {0, 0});
    auto* button = strip->gameObject()->AddComponent<Button>();
    button->SetTransition(Selectable::Transition::None);
    button->onClick.AddListener([self] {
        if (self) self->BtnBanner();
    });
    banner->strip = stripRt;
    banner->lbText = UiLook::Label("Text", stripRt, {600, 80}, {0, 0}, 28, kStripText);
    return go;
}

}  // namespace loglark::layout
