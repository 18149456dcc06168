#include "game/ui/title/UiLogo.h"
#include "game/ui/layout/LayoutKit.h"
#include "game/ui/layout/RunWindowLayouts.h"

namespace loglark::layout {

GameObject* BuildUiLogo() {
    RectTransform* rt = UiLook::Rect("UiLogo", nullptr);
    rt->StretchToParent();
    GameObject* go = rt->gameObject();
    go->SetLayer(kUiLayer);
    auto* logo = go->AddComponent<UiLogo>();
    RectTransform* body = UiLook::Stretch("Body", rt);
    logo->body = body->gameObject();
    // The maker's name as the logo: white on the dark screen of the first frame.
    Text* name = UiLook::Label("Logo", body, {900, 160}, {0, 0}, 96, {1, 1, 1, 0});
    name->SetText("QUORVEL GAMES");
    name->SetFontStyle(FontStyle::Bold);
    logo->logo = name;
    return go;
}

}  // namespace loglark::layout
