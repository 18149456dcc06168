/*
 * Builds the orange lantern button of the HUD, anchored at {1, 0} and 24 units in from both edges;
 * a click runs Btn_Open.
 */
#include "game/ui/layout/HudButtonLayout.h"
#include "game/ui/layout/RunWindowLayouts.h"
#include "game/ui/title/UiBtnItem.h"

namespace loglark::layout {

GameObject* BuildUiBtnItem() {
    return MakeHudButton<UiBtnItem>("UiBtnItem", {1, 0}, {-24, 24}, {112, 112}, UiLook::ButtonColor::Orange,
                                    Icon::Lantern, [](UiBtnItem* w) { w->Btn_Open(); })
        ->gameObject();
}

}  // namespace loglark::layout
