/*
 * Shows one ad banner at a time in a strip at the top or bottom edge. Ready builds the strip
 * hidden and keeps it across scene loads, Show takes a share of the banner and fits the strip to
 * it, and Hide gives up that share.
 */
#include "game/ui/UiAdBanner.h"

#include <utility>

#include "game/ui/layout/AdLayouts.h"

namespace loglark {

UiAdBanner* UiAdBanner::Ready() {
    if (ins) return ins.get();
    GameObject* go = layout::BuildUiAdBanner();
    DontDestroyOnLoad(go);
    auto* banner = go->GetComponent<UiAdBanner>();
    ins = banner;
    go->SetActive(false);
    return banner;
}

void UiAdBanner::Awake() { ins = this; }

void UiAdBanner::Show(std::shared_ptr<engine::AdBannerSpot> banner) {
    if (!banner) return;
    mBanner = std::move(banner);
    if (strip) {
        const bool top = mBanner->position() == engine::AdBannerSpot::Position::Top;
        // Both anchors are one point, so the size delta is the full size. With anchor and pivot y
        // at 1 the strip hangs from the top; with 0 it stands on the bottom.
        strip->SetAnchors({0.5f, top ? 1.0f : 0.0f}, {0.5f, top ? 1.0f : 0.0f});
        strip->SetPivot({0.5f, top ? 1.0f : 0.0f});
        strip->SetAnchoredPosition({0.0f, 0.0f});
        strip->SetSizeDelta({mBanner->widthDp() * kUnitsPerDp, mBanner->heightDp() * kUnitsPerDp});
    }
    if (lbText) lbText->SetText("Test banner from the " + mBanner->network());
    gameObject()->SetActive(true);
}

void UiAdBanner::Hide(const std::shared_ptr<engine::AdBannerSpot>& banner) {
    // After Show(A) and then Show(B), a late Hide(A) is ignored and B stays up.
    if (!banner || banner != mBanner) return;
    mBanner = nullptr;
    gameObject()->SetActive(false);
}

void UiAdBanner::BtnBanner() {
    // Held for the call: the network may take the banner down inside it.
    if (std::shared_ptr<engine::AdBannerSpot> banner = mBanner) banner->Tapped();
}

void UiAdBanner::OnDestroy() {
    if (ins == this) ins = nullptr;
}

}  // namespace loglark
