/*
 * Shows one ad banner at a time in a strip along the top or bottom edge of the screen and reserves
 * that strip's pixels in SafeArea. Show stores the banner and Hide drops it; both end in Place,
 * which lays the strip out and docks or undocks it. LateUpdate calls Place again when the canvas
 * scale or the notch differs from the values stored by the last placement.
 */
#include "game/ui/services/UiAdBanner.h"

#include <cmath>
#include <utility>

#include "engine/ui/Canvas.h"
#include "game/ui/layout/AdLayouts.h"
#include "game/util/SingleInstance.h"

namespace loglark {

UiAdBanner* UiAdBanner::Ready() {
    if (ins) return ins.get();
    GameObject* go = layout::BuildUiAdBanner();
    DontDestroyOnLoad(go);
    auto* banner = go->GetComponent<UiAdBanner>();
    TakeInstance(banner, ins);
    go->SetActive(false);
    return banner;
}

void UiAdBanner::Awake() { TakeInstance(this, ins); }

void UiAdBanner::Show(std::shared_ptr<engine::AdBannerSpot> banner) {
    if (!banner) return;
    mBanner = std::move(banner);
    if (lbText) lbText->SetText("Test banner from the " + mBanner->network());
    gameObject()->SetActive(true);
    Place();
}

void UiAdBanner::Hide(const std::shared_ptr<engine::AdBannerSpot>& banner) {
    // A late Hide for a banner that Show has since replaced does not match mBanner, so the newer
    // banner stays up.
    if (!banner || banner != mBanner) return;
    mBanner = nullptr;
    gameObject()->SetActive(false);
    Place();
}

void UiAdBanner::Place() {
    using engine::SafeArea;
    const Canvas* canvas = GetComponent<Canvas>();
    if (!mBanner || !canvas) {
        // Only the banner's own strip is given back: another owner's stays docked.
        if (mDocked) SafeArea::SetDocked({});
        mDocked = false;
        return;
    }
    const bool top = mBanner->position() == engine::AdBannerSpot::Position::Top;
    const float scale = canvas->scaleFactor();
    const engine::SafeAreaInsets notch = SafeArea::insets();
    mPlacedScale = scale;
    mPlacedNotch = notch;
    // The notch comes in pixels and the layout works in canvas units, hence the division by the
    // scale.
    const float notchUnits = static_cast<float>(top ? notch.top : notch.bottom) / scale;
    // At scale 1.125 a 50 dp banner is 100 units and 112.5 pixels, docked as 113. The small
    // subtraction before rounding up keeps a float error such as 150.0001 from costing a whole
    // extra pixel.
    const Vector2 adSize{mBanner->widthDp() * kUnitsPerDp, mBanner->heightDp() * kUnitsPerDp};
    // Whole pixels, rounded up: no button may reach into the ad's last row.
    const int pixels = static_cast<int>(std::ceil(adSize.y * scale - 1e-3f));
    // Serves as both anchor and pivot, so the strip and the ad grow inward from the chosen screen
    // edge.
    const float edge = top ? 1.0f : 0.0f;
    if (strip) {
        strip->SetAnchors({0.0f, edge}, {1.0f, edge});
        strip->SetPivot({0.5f, edge});
        strip->SetAnchoredPosition({0.0f, 0.0f});
        strip->SetSizeDelta({0.0f, notchUnits + static_cast<float>(pixels) / scale});
    }
    if (ad) {
        ad->SetAnchors({0.5f, edge}, {0.5f, edge});
        ad->SetPivot({0.5f, edge});
        ad->SetAnchoredPosition({0.0f, top ? -notchUnits : notchUnits});
        ad->SetSizeDelta(adSize);
    }
    // Only the ad's own pixels are docked; the notch part of the strip's height is left out.
    engine::SafeAreaInsets strips;
    (top ? strips.top : strips.bottom) = pixels;
    SafeArea::SetDocked(strips);
    mDocked = true;
}

void UiAdBanner::LateUpdate() {
    const Canvas* canvas = GetComponent<Canvas>();
    if (mBanner && canvas && (canvas->scaleFactor() != mPlacedScale || engine::SafeArea::insets() != mPlacedNotch))
        Place();
}

void UiAdBanner::BtnBanner() {
    // Held for the call: the network may take the banner down inside it.
    if (std::shared_ptr<engine::AdBannerSpot> banner = mBanner) banner->Tapped();
}

void UiAdBanner::OnDestroy() {
    // The docked strip is held by SafeArea, not by this object, so it has to be given back here.
    if (mDocked) engine::SafeArea::SetDocked({});
    mDocked = false;
    ReleaseInstance(this, ins);
}

}  // namespace loglark
