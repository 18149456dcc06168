/*
 * Builds the coin counter, a window covering the screen whose visible part is one pill in the safe
 * area's corner. Pressing the pill opens the shop through the window; the coin label is handed
 * over as lbCoin, showing 0 until another value is set.
 */
#include "game/ui/layout/LayoutKit.h"
#include "game/ui/layout/RunWindowLayouts.h"
#include "game/ui/run/UiMainCoin.h"

namespace loglark::layout {

GameObject* BuildUiMainCoin() {
    auto* window = MakeWindow<UiMainCoin>("UiMainCoin", {1280, 720}, true);
    AsScreenPart(window);
    CanvasGroup* group = nullptr;
    RectTransform* body = MakeStretchBody(window, &group);

    // A dark pill at the top right of the safe area; the whole pill is the shop button.
    RectTransform* pill = UiLook::Rect("Counter", MakeSafePart(body), {270, 84});
    Pin(pill, {1.0f, 1.0f}, {-24, -20});
    Image* face = UiLook::Picture("Face", pill, UiLook::kSpritePanel, {0, 0, 0, 0.38f}, {270, 84});
    face->SetColor({0.0f, 0.0f, 0.0f, 0.38f});
    // The pill object has no graphic of its own, so the face must take the presses for the button.
    face->SetRaycastTarget(true);
    auto* button = pill->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(face);
    button->onClick.AddListener([self = Ref<UiMainCoin>(window)] {
        if (self) self->Btn_OpenShop();
    });
    window->lbCoin = CoinPrice(pill, {0, 0}, 44, UiLook::kTextLight);
    window->lbCoin->SetText("0");

    PAnimBuilder::WindowFade(MakeAnimRoot(window), group);
    return window->gameObject();
}

}  // namespace loglark::layout
