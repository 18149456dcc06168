#include "game/ui/layout/LayoutKit.h"
#include "game/ui/layout/ServiceWindowLayouts.h"
#include "game/ui/shop/UiDescDownloadOpen.h"

namespace loglark::layout {

namespace {
// The other games' pictures until drawn ones come: each game's own colour.
constexpr Color kPipploColor{0.937f, 0.404f, 0.604f, 1.0f};
constexpr Color kZembraColor{0.180f, 0.690f, 0.655f, 1.0f};
constexpr Vector2 kSize{600, 230};
}  // namespace

GameObject* BuildUiDescDownloadOpen() {
    auto* window = MakeWindow<UiDescDownloadOpen>("UiDescDownloadOpen", kSize, false);
    // A page of the carousel, under its buttons: no dimming and no back-key entry of its own.
    AsScreenPart(window);
    window->transform()->SetLocalPosition({0, 190, 0});
    CanvasGroup* group = nullptr;
    RectTransform* body = MakeBody(window, kSize, {0, 0}, &group);
    UiLook::Panel("Panel", body, kSize);

    window->stPipplo = DiscSprite("Pipplo", kPipploColor, 128);
    window->stZembra = DiscSprite("Zembra", kZembraColor, 128);
    Image* picture = UiLook::Picture("Picture", body, "", Colors::white, {150, 150}, {-205, 0});
    picture->SetSprite(window->stPipplo);
    window->imgPic = picture;

    Text* name = UiLook::Label("Name", body, {380, 56}, {85, 72}, UiLook::kFontBody, UiLook::kTextDark);
    name->SetFontStyle(FontStyle::Bold);
    window->lbName = name;
    window->m_lbDesc = UiLook::Label("Desc", body, {380, 70}, {85, 8}, UiLook::kFontSmall - 4, UiLook::kTextDark);
    window->m_lbOpen = UiLook::Label("Open", body, {380, 56}, {85, -66}, UiLook::kFontSmall - 8, UiLook::kTextDark);

    PAnimBuilder::WindowPopIn(MakeAnimRoot(window), body, group);
    return window->gameObject();
}

}  // namespace loglark::layout
