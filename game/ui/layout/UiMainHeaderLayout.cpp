#include "game/ui/layout/LayoutKit.h"
#include "game/ui/layout/RunWindowLayouts.h"
#include "game/ui/run/UiMainHeader.h"

namespace loglark::layout {

GameObject* BuildUiMainHeader() {
    auto* header = MakeWindow<UiMainHeader>("UiMainHeader", {1280, 720}, true);
    AsScreenPart(header);
    CanvasGroup* group = nullptr;
    RectTransform* body = MakeStretchBody(header, &group);
    // A soft dark band, darkest at the top edge, under the HUD's white texts.
    constexpr float kBand = 150.0f;
    constexpr int kSteps = 24;
    for (int i = 0; i < kSteps; ++i) {
        const float h = kBand * static_cast<float>(kSteps - i) / kSteps;
        RectTransform* strip = UiLook::Rect("Band", body, {0, h});
        strip->SetAnchors({0, 1}, {1, 1});
        strip->SetPivot({0.5f, 1.0f});
        strip->SetAnchoredPosition({0, 0});
        auto* image = strip->gameObject()->AddComponent<Image>();
        image->SetColor({0.05f, 0.06f, 0.12f, 0.018f});
        // A look only: presses go through to the game.
        image->SetRaycastTarget(false);
    }
    PAnimBuilder::WindowFade(MakeAnimRoot(header), group);
    return header->gameObject();
}

}  // namespace loglark::layout
