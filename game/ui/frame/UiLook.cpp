#include "game/ui/frame/UiLook.h"

#include <algorithm>
#include <map>

#include "game/ui/frame/UiTextFit.h"

namespace loglark {

namespace {

std::string_view SpriteOf(UiLook::ButtonColor c) {
    switch (c) {
        case UiLook::ButtonColor::Green: return UiLook::kSpriteButtonGreen;
        case UiLook::ButtonColor::Orange: return UiLook::kSpriteButtonOrange;
        case UiLook::ButtonColor::Blue: return UiLook::kSpriteButtonBlue;
        case UiLook::ButtonColor::Grey: return UiLook::kSpriteButtonGrey;
    }
    return UiLook::kSpriteButtonGrey;
}

Color ColorOf(UiLook::ButtonColor c) {
    switch (c) {
        case UiLook::ButtonColor::Green: return UiLook::kGreen;
        case UiLook::ButtonColor::Orange: return UiLook::kOrange;
        case UiLook::ButtonColor::Blue: return UiLook::kBlue;
        case UiLook::ButtonColor::Grey: return UiLook::kGrey;
    }
    return UiLook::kGrey;
}

}  // namespace

std::string UiLook::CoinSign(int size) {
    return "<size=" + std::to_string(size) + "><color=#FFC83DFF><b>C</b></color></size>";
}

void UiLook::DrawCoinSigns(Text* label) {
    if (!label) return;
    if (auto coin = LoadSprite(kSpriteCoin)) label->SetGlyphSprite(U'C', std::move(coin));
}

std::shared_ptr<TextFitGroup> UiLook::FitGroup(std::string_view name) {
    static std::map<std::string, std::weak_ptr<TextFitGroup>, std::less<>> groups;
    auto it = groups.find(name);
    if (it != groups.end())
        if (auto group = it->second.lock()) return group;
    auto group = std::make_shared<TextFitGroup>();
    groups[std::string(name)] = group;
    return group;
}

std::shared_ptr<Sprite> UiLook::LoadSprite(std::string_view path) { return Resources::TryLoad<Sprite>(path); }

RectTransform* UiLook::Rect(const std::string& name, Transform* parent, Vector2 size, Vector2 position) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name);
    auto* rt = static_cast<RectTransform*>(go->transform());
    if (parent) rt->SetParent(parent, false);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    if (parent) go->SetLayer(parent->gameObject()->layer());
    return rt;
}

RectTransform* UiLook::Stretch(const std::string& name, Transform* parent) {
    RectTransform* rt = Rect(name, parent);
    rt->StretchToParent();
    return rt;
}

Image* UiLook::Picture(const std::string& name, Transform* parent, std::string_view sprite, Color fallback,
                       Vector2 size, Vector2 position) {
    RectTransform* rt = Rect(name, parent, size, position);
    auto* image = rt->gameObject()->AddComponent<Image>();
    // A sprite carries its own colours (so that a tint of white shows it as drawn).
    if (auto s = LoadSprite(sprite)) {
        const bool sliced = s->border != Vector4{0, 0, 0, 0};
        image->SetSprite(std::move(s));
        image->SetType(sliced ? Image::Type::Sliced : Image::Type::Simple);
        image->SetColor(kEnabledTint);
    } else {
        image->SetColor(fallback);
    }
    image->SetRaycastTarget(false);
    return image;
}

Image* UiLook::Panel(const std::string& name, Transform* parent, Vector2 size, Vector2 position) {
    // The shadow falls a little below the panel, as from a light above the screen.
    Picture(name + "Shadow", parent, kSpriteShadow, kShadow, size + Vector2{36, 36}, position + Vector2{0, -10});
    Image* panel = Picture(name, parent, kSpritePanel, kPanel, size, position);
    // The panel catches presses, so a tap on it does not reach the back blind behind it.
    panel->SetRaycastTarget(true);
    return panel;
}

Text* UiLook::Label(const std::string& name, Transform* parent, Vector2 size, Vector2 position, int fontSize,
                    Color color, TextAnchor alignment) {
    RectTransform* rt = Rect(name, parent, size, position);
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->SetFontSize(fontSize);
    text->SetColor(color);
    text->SetAlignment(alignment);
    text->SetRaycastTarget(false);
    text->SetLineSpacing(1.1f);
    auto* fit = rt->gameObject()->AddComponent<UiTextFit>();
    fit->maxSize = fontSize;
    fit->minSize = std::max(16, fontSize * 11 / 20);
    // At once, so that the label fits even while it waits under an inactive window.
    fit->Fit();
    return text;
}

Button* UiLook::MakeButton(const std::string& name, Transform* parent, ButtonColor color, Vector2 size,
                           Vector2 position, std::function<void()> onClick, Text** label) {
    Image* face = Picture(name, parent, SpriteOf(color), ColorOf(color), size, position);
    face->SetRaycastTarget(true);
    auto* button = face->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(face);
    if (onClick) button->onClick.AddListener(std::move(onClick));
    // The label sits a little high: the sprite's lower lip is part of the button's depth. It
    // keeps clear of the rounded ends (a long label ran into them).
    Text* text = Label("Label", face->transform(), size - Vector2{48, 20}, {0, 4}, kFontButton, kTextLight);
    text->SetFontStyle(FontStyle::Bold);
    // One line on a button: a long word shrinks rather than breaks.
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    if (label) *label = text;
    return button;
}

Image* UiLook::ButtonImage(Button* button) { return button ? button->GetComponent<Image>() : nullptr; }

}  // namespace loglark
