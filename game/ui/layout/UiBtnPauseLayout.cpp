/*
 * Builds the grey pause button of the HUD, hung from anchor {0, 1} with its negative y leading
 * down into the screen; a click runs BtnPause.
 */
#include "game/ui/layout/HudButtonLayout.h"
#include "game/ui/layout/RunWindowLayouts.h"
#include "game/ui/run/UiBtnPause.h"

namespace loglark::layout {

GameObject* BuildUiBtnPause() {
    return MakeHudButton<UiBtnPause>("UiBtnPause", {0, 1}, {24, -20}, {100, 100}, UiLook::ButtonColor::Grey,
                                     Icon::Pause, [](UiBtnPause* w) { w->BtnPause(); })
        ->gameObject();
}

}  // namespace loglark::layout
