#include "game/ui/layout/LayoutKit.h"
#include "game/ui/layout/RunWindowLayouts.h"
#include "game/ui/title/UiLogo.h"

namespace loglark::layout {

GameObject* BuildUiLogo() {
    RectTransform* rt = UiLook::Rect("UiLogo", nullptr);
    rt->StretchToParent();
    GameObject* go = rt->gameObject();
    go->SetLayer(LayerMask::kUiLayer);
    auto* logo = go->AddComponent<UiLogo>();
    RectTransform* body = UiLook::Stretch("Body", rt);
    logo->body = body->gameObject();
    // The studio's painted logo on the dark screen of the first frame, clear until it fades in.
    Image* picture = UiLook::Picture("Logo", body, "UI/StudioLogo", {1, 1, 1, 1}, {560, 420}, {0, 10});
    picture->SetColor({1, 1, 1, 0});
    logo->logo = picture;
    return go;
}

}  // namespace loglark::layout
