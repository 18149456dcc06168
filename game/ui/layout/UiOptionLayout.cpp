/*
 * Builds the options window: sound and music switches, an anti-aliasing button, a rating button, a
 * close button and the version text. Each switch is a pair of buttons at one position, and the
 * window keeps both objects so that one can be shown and the other hidden. Clicks go to the
 * window's methods through a checked reference, and the labels are stored for the window to fill.
 */
#include "game/ui/layout/LayoutKit.h"
#include "game/ui/layout/RunWindowLayouts.h"
#include "game/ui/title/UiOption.h"

namespace loglark::layout {

namespace {
// A switch shown as two buttons in one place: the one of the current state is shown.
GameObject* Switch(Transform* parent, const char* name, UiLook::ButtonColor color, Vector2 position, Icon icon,
                   bool off, std::function<void()> onClick) {
    Button* button = IconButton(parent, name, color, {150, 120}, position, icon, std::move(onClick));
    // The slash goes on the button's child named Icon, so it depends on IconButton giving the
    // picture that name.
    if (off) AddSlash(static_cast<RectTransform*>(button->transform()->Find("Icon")), UiLook::kTextLight);
    return button->gameObject();
}
}  // namespace

GameObject* BuildUiOption() {
    auto* window = MakeWindow<UiOption>("UiOption", {1280, 720}, true);
    CanvasGroup* group = nullptr;
    const Vector2 size{700, 640};
    RectTransform* body = MakeBody(window, size, {0, 0}, &group);
    UiLook::Panel("Panel", body, size);
    Ref<UiOption> self(window);

    Text* title = UiLook::Label("Title", body, {560, 70}, {0, 255}, 46, UiLook::kTextDark);
    title->SetFontStyle(FontStyle::Bold);
    window->m_lbTitle = title;
    // The centre is 30 in from the panel's corner, at {320, 290}; being 88 wide, the button
    // reaches 14 past the panel's edges.
    IconButton(body, "BtnClose", UiLook::ButtonColor::Grey, {88, 88}, {size.x / 2 - 30, size.y / 2 - 30}, Icon::Close,
               [self] {
                   if (self) self->Btn_Back();
               });

    // Both buttons of a pair get a copy of the same toggle, so the click does not depend on which
    // one is showing.
    auto sound = [self] {
        if (self) self->Btn_ToggleSound();
    };
    auto music = [self] {
        if (self) self->Btn_ToggleBGM();
    };
    window->btnSoundOn =
        Switch(body, "BtnSoundOn", UiLook::ButtonColor::Blue, {-110, 120}, Icon::Speaker, false, sound);
    window->btnSoundOff =
        Switch(body, "BtnSoundOff", UiLook::ButtonColor::Grey, {-110, 120}, Icon::Speaker, true, sound);
    window->btnBgmOn = Switch(body, "BtnBgmOn", UiLook::ButtonColor::Blue, {110, 120}, Icon::Note, false, music);
    window->btnBgmOff = Switch(body, "BtnBgmOff", UiLook::ButtonColor::Grey, {110, 120}, Icon::Note, true, music);

    Text* antiAliasing = nullptr;
    UiLook::MakeButton(
        "BtnAntiAliasing", body, UiLook::ButtonColor::Blue, {520, UiLook::kButtonHeight}, {0, -20},
        [self] {
            if (self) self->Btn_AntiAliasing();
        },
        &antiAliasing);
    window->lbAntiAliasing = antiAliasing;

    IconButton(body, "BtnRateUs", UiLook::ButtonColor::Orange, {300, UiLook::kButtonHeight}, {0, -150}, Icon::Stars,
               [self] {
                   if (self) self->Btn_RateUs();
               });
    window->lbVersion = UiLook::Label("Version", body, {400, 44}, {0, -260}, 28, UiLook::kTextDark);

    PAnimBuilder::WindowPopIn(MakeAnimRoot(window), body, group);
    return window->gameObject();
}

}  // namespace loglark::layout
