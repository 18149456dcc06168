#include "game/ui/layout/LayoutKit.h"
#include "game/ui/layout/RunWindowLayouts.h"
#include "game/ui/run/UiCoinGet.h"

namespace loglark::layout {

GameObject* BuildUiCoinGet() {
    RectTransform* rt = UiLook::Rect("UiCoinGet", nullptr);
    rt->StretchToParent();
    GameObject* go = rt->gameObject();
    go->SetLayer(LayerMask::kUiLayer);
    auto* pop = go->AddComponent<UiCoinGet>();

    // Left of the coin counter, rising a little as it fades.
    RectTransform* body = UiLook::Rect("Body", MakeSafePart(rt), {180, 70});
    Pin(body, {1.0f, 1.0f}, {-306, -27});
    // Centred on its place: the moving part's local zero is then the body's middle.
    body->SetPivot({0.5f, 0.5f});
    body->SetAnchoredPosition({-306 - 90, -27 - 35});
    // The part that moves: centred in the pinned body, so its resting place is zero.
    RectTransform* rise = UiLook::Rect("Rise", body, {180, 70});
    auto* group = rise->gameObject()->AddComponent<CanvasGroup>();
    Text* label = UiLook::Label("Label", rise, {180, 70}, {0, 0}, 46, UiLook::kCoin, TextAnchor::MiddleRight);
    label->SetFontStyle(FontStyle::Bold);
    pop->canvasGroup = group;
    pop->body = body->gameObject();
    pop->lbGetCoin = label;

    RectTransform* holder = UiLook::Stretch("Anim", rt);
    auto* anim = holder->gameObject()->AddComponent<PAnimRoot>();
    pop->panim = anim;
    GameObject* get = anim->AddAnimation("Get");
    PAnimBuilder::SetActive(get, body->gameObject(), true);
    PAnimBuilder::Slide(get, rise, {0, -24, 0}, {0, 0, 0}, 0.25f);
    PAnimBuilder::Fade(get, group, 0.0f, 1.0f, 0.1f);
    PAnimBuilder::FadeTo(get, group, 0.0f, 0.35f, 0.75f);
    PAnimBuilder::SetActive(get, body->gameObject(), false, 1.1f);
    return go;
}

}  // namespace loglark::layout
