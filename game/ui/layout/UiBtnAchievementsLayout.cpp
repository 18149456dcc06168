#include "game/sound/PButtonSound.h"
#include "game/ui/UiBtnAchievements.h"
#include "game/ui/layout/HudButtonLayout.h"
#include "game/ui/layout/RunWindowLayouts.h"

namespace loglark::layout {

GameObject* BuildUiBtnAchievements() {
    auto* window = MakeHudButton<UiBtnAchievements>("UiBtnAchievements", {0, 0}, {24, 24}, {112, 112},
                                                    UiLook::ButtonColor::Blue, Icon::Trophy,
                                                    [](UiBtnAchievements* w) { w->Btn_OpenAchievements(); });
    // Its handler plays no sound: the button clicks by itself.
    window->transform()->Find("Body/Safe/Place/Btn")->gameObject()->AddComponent<PButtonSound>();
    return window->gameObject();
}

}  // namespace loglark::layout
