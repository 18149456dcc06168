/*
 * Builds the small promotion card pinned to the lower left corner: a round picture, a name, an
 * open button and a close button. The component sits on the root while the visible parts hang
 * under a separate body, so the body can be switched off without deactivating the component's own
 * object.
 */
#include "game/ui/layout/LayoutKit.h"
#include "game/ui/layout/ServiceWindowLayouts.h"
#include "game/ui/results/UiVideoPromotion.h"

namespace loglark::layout {

namespace {
constexpr Color kPipploColor{0.937f, 0.404f, 0.604f, 1.0f};
constexpr Vector2 kSize{300, 110};
}  // namespace

GameObject* BuildUiVideoPromotion() {
    RectTransform* rt = UiLook::Rect("UiVideoPromotion", nullptr, kSize);
    rt->gameObject()->SetLayer(LayerMask::kUiLayer);
    // Low on the left, clear of the result screen's menu (which starts 340 units in) and offers.
    Pin(rt, {0, 0}, {24, 24});
    RectTransform* body = UiLook::Rect("Body", rt, kSize);
    UiLook::Panel("Panel", body, kSize);
    auto* promotion = rt->gameObject()->AddComponent<UiVideoPromotion>();
    promotion->body = body->gameObject();
    Ref<UiVideoPromotion> self(promotion);

    Image* picture = UiLook::Picture("Picture", body, "", Colors::white, {80, 80}, {-100, 0});
    // The picture's tint is white, which leaves the disc's own colour unchanged.
    picture->SetSprite(DiscSprite("Pipplo", kPipploColor, 128));
    // The row fills the width without overlaps: picture from -140 to -60, name from -60 to 50,
    // button from 50 to 140.
    Text* name = UiLook::Label("Name", body, {110, 56}, {-5, 0}, UiLook::kFontSmall, UiLook::kTextDark);
    name->SetFontStyle(FontStyle::Bold);
    promotion->lbName = name;

    Text* label = nullptr;
    Button* open = UiLook::MakeButton(
        "BtnOpen", body, UiLook::ButtonColor::Green, {90, 90}, {95, 0},
        [self] {
            if (self) self->MovePipploApp();
        },
        &label);
    label->gameObject()->SetActive(false);
    UiLook::Picture("Icon", open->transform(), UiLook::kSpriteIconVideo, UiLook::kTextLight, {54, 54}, {0, 4});
    // Centred 4 units inside the panel's top right corner, so the 48-unit button sticks out 20
    // units beyond both edges.
    IconButton(body, "BtnClose", UiLook::ButtonColor::Grey, {48, 48}, {kSize.x / 2 - 4, kSize.y / 2 - 4}, Icon::Close,
               [self] {
                   if (self) self->Hide();
               });
    return rt->gameObject();
}

}  // namespace loglark::layout
