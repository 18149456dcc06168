#include "game/ui/layout/LayoutKit.h"
#include "game/ui/layout/RunWindowLayouts.h"
#include "game/ui/title/UiMenuButtons.h"

namespace loglark::layout {

GameObject* BuildUiMenuButtons() {
    // The reference screen's height, its lower edge on the safe area's bottom: the row stands in
    // one line with the HUD's corner buttons on every shape (a 4:3 screen would otherwise leave it
    // floating above them), centred under the windows of the screen's middle.
    auto* window = MakeWindow<UiMenuButtons>("UiMenuButtons", {1280, 720}, false);
    window->gameObject()->AddComponent<BottomCentrePin>();
    AsScreenPart(window);
    CanvasGroup* group = nullptr;
    // Along the bottom, below the result screen's offer bars (whose lowest edge is at -236).
    RectTransform* body = MakeBody(window, {600, 110}, {0, -296}, &group);
    Ref<UiMenuButtons> self(window);

    Text* label = nullptr;
    Button* play = UiLook::MakeButton(
        "BtnPlay", body, UiLook::ButtonColor::Green, {300, UiLook::kButtonHeight}, {0, 0},
        [self] {
            if (self) self->BtnPlayGame();
        },
        &label);
    label->gameObject()->SetActive(false);
    MakeIcon(play->transform(), Icon::Play, 70, UiLook::kTextLight, {4, 4});

    IconButton(body, "BtnSettings", UiLook::ButtonColor::Grey, {112, UiLook::kButtonHeight}, {-226, 0}, Icon::Menu,
               [self] {
                   if (self) self->BtnSettings();
               });
    window->btnRanking =
        IconButton(body, "BtnRanking", UiLook::ButtonColor::Blue, {112, UiLook::kButtonHeight}, {226, 0}, Icon::Podium,
                   [self] {
                       if (self) self->BtnRanking();
                   })
            ->gameObject();
    window->btnCharacter = IconButton(body, "BtnCharacter", UiLook::ButtonColor::Orange, {112, UiLook::kButtonHeight},
                                      {226, 0}, Icon::Figure,
                                      [self] {
                                          if (self) self->BtnCharacter();
                                      })
                               ->gameObject();
    window->btnCharacter->SetActive(false);

    PAnimBuilder::WindowSlideIn(MakeAnimRoot(window), body, group, {0, -160, 0});
    return window->gameObject();
}

}  // namespace loglark::layout
