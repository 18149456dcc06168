/*
 * Builds one shop slot with everything both kinds of row need: two backgrounds of the same size, a
 * coin with its value, and an ad button and a purchase button on the same spot. The slot's
 * component receives the backgrounds, buttons and value label, and the clicks go back to it
 * through a Ref. Positions are worked out from the slot's size, so the caller may pass shorter
 * slots when the grid has more lines.
 */
#include "game/ui/layout/UiShopItemLayout.h"

#include "game/ui/layout/LayoutKit.h"
#include "game/ui/shop/UiShopItem.h"

namespace loglark::layout {

namespace {
constexpr Color kAdsBack{0.835f, 0.914f, 0.988f, 1.0f};
constexpr Color kInappBack{1.0f, 0.925f, 0.729f, 1.0f};

Image* Back(Transform* slot, const char* name, Vector2 size, Color tint) {
    Image* back = UiLook::Picture(name, slot, UiLook::kSpritePanel, tint, size);
    back->SetColor(tint);
    return back;
}

// A button with a picture in place of its label.
Button* PictureButton(Transform* slot, const char* name, UiLook::ButtonColor color, Vector2 size, Vector2 position,
                      std::string_view sprite, std::function<void()> onClick) {
    Text* label = nullptr;
    Button* button = UiLook::MakeButton(name, slot, color, size, position, std::move(onClick), &label);
    label->gameObject()->SetActive(false);
    // The icon is a square sized from the button's height alone: a height of 92 gives a side of
    // about 61, however wide the button is.
    UiLook::Picture("Icon", button->transform(), sprite, UiLook::kTextLight, {size.y * 0.66f, size.y * 0.66f}, {0, 4});
    return button;
}
}  // namespace

UiShopItem* BuildUiShopItem(Transform* grid, Vector2 size, Vector2 position) {
    RectTransform* slot = UiLook::Rect("Slot", grid, size, position);
    auto* item = slot->gameObject()->AddComponent<UiShopItem>();
    Ref<UiShopItem> self(item);
    item->bg_ads = Back(slot, "BgAds", size, kAdsBack)->gameObject();
    item->bg_inapp = Back(slot, "BgInapp", size, kInappBack)->gameObject();

    // The amount under a coin: "+ 1,000".
    const float top = size.y * 0.5f;
    // Offsets count from the slot's centre. For a slot of 300 x 182, top is 91 and the coin lands
    // at (-102, 39).
    UiLook::Picture("Coin", slot, UiLook::kSpriteCoin, UiLook::kCoin, {58, 58}, {-size.x * 0.5f + 48, top - 52});
    Text* value = UiLook::Label("Value", slot, {size.x - 100, 64}, {30, top - 52}, 40, UiLook::kTextDark);
    value->SetFontStyle(FontStyle::Bold);
    item->lbValue = value;

    // The height is capped at 92 but shrinks with the slot: 182 x 0.48 gives about 87. Adding half
    // that height plus 16 to the slot's bottom edge keeps a 16-unit margin below the button.
    const Vector2 buttonSize{size.x - 44, std::min(92.0f, size.y * 0.48f)};
    const Vector2 buttonAt{0, -size.y * 0.5f + buttonSize.y * 0.5f + 16};
    item->btn_ads =
        PictureButton(slot, "BtnAds", UiLook::ButtonColor::Blue, buttonSize, buttonAt, UiLook::kSpriteIconVideo,
                      [self] {
                          if (self) self->Btn_ShowAds();
                      })
            ->gameObject();
    item->btn_inapp =
        PictureButton(slot, "BtnInapp", UiLook::ButtonColor::Green, buttonSize, buttonAt, UiLook::kSpriteIconGift,
                      [self] {
                          if (self) self->Btn_Purchase();
                      })
            ->gameObject();
    return item;
}

}  // namespace loglark::layout
