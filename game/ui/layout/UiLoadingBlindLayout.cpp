#include "game/ui/layout/LayoutKit.h"
#include "game/ui/layout/RunWindowLayouts.h"
#include "game/ui/title/UiLoadingBlind.h"

namespace loglark::layout {

GameObject* BuildUiLoadingBlind() {
    auto* window = MakeWindow<UiLoadingBlind>("UiLoadingBlind", {1280, 720}, true);
    AsScreenPart(window);
    CanvasGroup* group = nullptr;
    RectTransform* body = MakeStretchBody(window, &group);
    auto* image = body->gameObject()->AddComponent<Image>();
    // It covers the game: presses stop here while it is up.
    image->SetRaycastTarget(true);
    window->backgroundImage = image;
    // Deep colours the white title reads on.
    window->backgroundColors = {
        {0.20f, 0.47f, 0.36f, 1.0f},  // forest
        {0.16f, 0.38f, 0.58f, 1.0f},  // lake
        {0.55f, 0.30f, 0.22f, 1.0f},  // bark
        {0.38f, 0.26f, 0.52f, 1.0f},  // dusk
    };
    image->SetColor(window->backgroundColors.front());

    PAnimRoot* root = MakeAnimRoot(window);
    PAnimBuilder::SetAlpha(root->AddAnimation("Initlize"), group, 0.0f);
    PAnimBuilder::Fade(root->AddAnimation("BringIn"), group, 0.0f, 1.0f, 0.35f);
    PAnimBuilder::SetAlpha(root->AddAnimation("BringIn_Now"), group, 1.0f);
    PAnimBuilder::FadeTo(root->AddAnimation("DissMiss"), group, 0.0f, 0.4f);
    return window->gameObject();
}

}  // namespace loglark::layout
