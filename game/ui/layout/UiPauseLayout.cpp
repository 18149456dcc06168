/*
 * Builds the pause panel with two choices, resume and return to the main screen. Each button calls
 * its method on the window, and the two labels are kept there so their texts can be set later.
 */
#include "game/ui/layout/LayoutKit.h"
#include "game/ui/layout/RunWindowLayouts.h"
#include "game/ui/run/UiPause.h"

namespace loglark::layout {

GameObject* BuildUiPause() {
    auto* window = MakeWindow<UiPause>("UiPause", {1280, 720}, true);
    CanvasGroup* group = nullptr;
    const Vector2 size{600, 440};
    RectTransform* body = MakeBody(window, size, {0, 0}, &group);
    UiLook::Panel("Panel", body, size);
    // The click handlers hold this reference and test it, so a click after the window is gone does
    // nothing.
    Ref<UiPause> self(window);

    MakeIcon(body, Icon::Pause, 96, UiLook::kTextDark, {0, 140});
    // Filled in by MakeButton, since the label is needed again for the window field and the size
    // group.
    Text* resume = nullptr;
    UiLook::MakeButton(
        "BtnResume", body, UiLook::ButtonColor::Green, {440, UiLook::kButtonHeight}, {0, 10},
        [self] {
            if (self) self->Btn_Resume();
        },
        &resume);
    window->m_lbResume = resume;
    Text* toMain = nullptr;
    UiLook::MakeButton(
        "BtnToMain", body, UiLook::ButtonColor::Grey, {440, UiLook::kButtonHeight}, {0, -130},
        [self] {
            if (self) self->Btn_ToMain();
        },
        &toMain);
    window->m_lbToMain = toMain;
    // The two choices at one size, whichever is longer in the language.
    auto choices = std::make_shared<TextFitGroup>();
    resume->SetFitGroup(choices);
    toMain->SetFitGroup(choices);

    PAnimBuilder::WindowPopIn(MakeAnimRoot(window), body, group);
    return window->gameObject();
}

}  // namespace loglark::layout
