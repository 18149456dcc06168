#pragma once
// UiLook: the house style of the windows, and the helpers that build their parts in code. One
// look for every window: rounded cream panels on a soft shadow, chunky coloured buttons a thumb
// can hit (at least 96 units tall on the 1280 x 720 reference), dark text on the panels and
// white bold text on the buttons.
//
// Sprites come from the content's "UI/..." resources; without them (tests, tools) the parts
// draw as plain colours, so every window can be built anywhere.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Common.h"

namespace loglark {

class UiLook {
public:
    UiLook() = delete;

    // ---- colours ----
    static constexpr Color kEnabledTint{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color kDisabledTint{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr Color kPanel{1.0f, 0.976f, 0.925f, 1.0f};
    static constexpr Color kPanelInset{0.957f, 0.910f, 0.820f, 1.0f};
    static constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.18f};
    static constexpr Color kTextDark{0.231f, 0.212f, 0.290f, 1.0f};
    static constexpr Color kTextLight{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color kBlind{0.039f, 0.051f, 0.110f, 0.62f};
    static constexpr Color kCoin{1.0f, 0.784f, 0.239f, 1.0f};
    // Stand-ins for the button sprites' colours when there are no sprites (their faces' middle).
    static constexpr Color kGreen{0.133f, 0.467f, 0.192f, 1.0f};
    static constexpr Color kOrange{0.706f, 0.302f, 0.039f, 1.0f};
    static constexpr Color kBlue{0.149f, 0.416f, 0.749f, 1.0f};
    static constexpr Color kGrey{0.369f, 0.412f, 0.482f, 1.0f};
    // The bright orange of things that are not buttons (the gift of the reward box).
    static constexpr Color kGiftOrange{1.0f, 0.631f, 0.180f, 1.0f};

    // ---- sprites (registered by the content) ----
    static constexpr std::string_view kSpritePanel = "UI/Panel";
    static constexpr std::string_view kSpriteShadow = "UI/PanelShadow";
    static constexpr std::string_view kSpriteButtonGreen = "UI/ButtonGreen";
    static constexpr std::string_view kSpriteButtonOrange = "UI/ButtonOrange";
    static constexpr std::string_view kSpriteButtonBlue = "UI/ButtonBlue";
    static constexpr std::string_view kSpriteButtonGrey = "UI/ButtonGrey";
    static constexpr std::string_view kSpriteCoin = "UI/Coin";
    static constexpr std::string_view kSpriteGlow = "UI/Glow";
    static constexpr std::string_view kSpriteIconVideo = "UI/IconVideo";
    static constexpr std::string_view kSpriteIconGift = "UI/IconGift";
    static constexpr std::string_view kSpriteIconClock = "UI/IconClock";
    static constexpr std::string_view kSpriteIconClose = "UI/IconClose";
    static constexpr std::string_view kSpriteIconPause = "UI/IconPause";
    static constexpr std::string_view kSpriteIconPlay = "UI/IconPlay";
    static constexpr std::string_view kSpriteIconNext = "UI/IconNext";
    static constexpr std::string_view kSpriteIconPrev = "UI/IconPrev";
    static constexpr std::string_view kSpriteIconPodium = "UI/IconPodium";
    static constexpr std::string_view kSpriteIconTrophy = "UI/IconTrophy";
    static constexpr std::string_view kSpriteIconFigure = "UI/IconFigure";
    static constexpr std::string_view kSpriteIconLantern = "UI/IconLantern";
    static constexpr std::string_view kSpriteIconGear = "UI/IconGear";
    static constexpr std::string_view kSpriteIconSpeaker = "UI/IconSpeaker";
    static constexpr std::string_view kSpriteIconNote = "UI/IconNote";
    static constexpr std::string_view kSpriteIconStar = "UI/IconStar";
    static constexpr std::string_view kSpriteGiftBox = "UI/GiftBox";

    enum class ButtonColor { Green, Orange, Blue, Grey };

    // ---- text sizes ----
    static constexpr int kFontBody = 38;
    static constexpr int kFontButton = 42;
    static constexpr int kFontSmall = 32;
    static constexpr float kButtonHeight = 104.0f;

    // The coin sign: a "C" at the given size, as rich text; a label that DrawsCoinSigns shows it
    // as the drawn coin (a gold C where the content has no coin).
    static std::string CoinSign(int size);
    // Every "C" of `label` (an amount label: "1,500<size=117>C</size>") is drawn as the coin.
    static void DrawCoinSigns(Text* label);

    // The shared fit group of that name (labels that take one size: sibling buttons, offer bars
    // shown together). Groups live as long as a label holds them.
    static std::shared_ptr<TextFitGroup> FitGroup(std::string_view name);

    // The sprite at `path`, or null when the content has none.
    static std::shared_ptr<Sprite> LoadSprite(std::string_view path);

    // ---- parts ----
    // A UI object under `parent` (none: at the root), centred, of that size and position.
    static RectTransform* Rect(const std::string& name, Transform* parent, Vector2 size = {100, 100},
                               Vector2 position = {0, 0});
    // Covers its parent.
    static RectTransform* Stretch(const std::string& name, Transform* parent);
    // A rounded panel on its shadow; the panel's image is returned.
    static Image* Panel(const std::string& name, Transform* parent, Vector2 size, Vector2 position = {0, 0});
    // An image of a sprite (sliced when the sprite has borders) in its own colours, or of
    // `fallback` alone when the content has no such sprite.
    static Image* Picture(const std::string& name, Transform* parent, std::string_view sprite, Color fallback,
                          Vector2 size, Vector2 position = {0, 0});
    // A label that shrinks (down to about half `fontSize`) until its text fits (UiTextFit).
    static Text* Label(const std::string& name, Transform* parent, Vector2 size, Vector2 position, int fontSize,
                       Color color, TextAnchor alignment = TextAnchor::MiddleCenter);
    // A button with a centred white one-line label; `label` receives the label when given.
    static Button* MakeButton(const std::string& name, Transform* parent, ButtonColor color, Vector2 size,
                              Vector2 position, std::function<void()> onClick, Text** label = nullptr);
    // The image of a button's face (for tinting), or null.
    static Image* ButtonImage(Button* button);
};

}  // namespace loglark
