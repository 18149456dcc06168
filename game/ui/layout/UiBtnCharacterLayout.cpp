/*
 * Builds the orange HUD button whose click calls Btn_Open on its own component.
 */
#include "game/ui/layout/HudButtonLayout.h"
#include "game/ui/layout/RunWindowLayouts.h"
#include "game/ui/title/UiBtnCharacter.h"

namespace loglark::layout {

GameObject* BuildUiBtnCharacter() {
    // 160 is a 24 margin, a 112-wide neighbour and a 24 gap.
    return MakeHudButton<UiBtnCharacter>("UiBtnCharacter", {1, 0}, {-160, 24}, {112, 112}, UiLook::ButtonColor::Orange,
                                         Icon::Figure, [](UiBtnCharacter* w) { w->Btn_Open(); })
        ->gameObject();
}

}  // namespace loglark::layout
