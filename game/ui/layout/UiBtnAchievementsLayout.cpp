#include "game/services/PGoogleGame.h"
#include "game/sound/SoundManager.h"
#include "game/ui/layout/HudButtonLayout.h"
#include "game/ui/layout/RunWindowLayouts.h"
#include "game/ui/title/UiBtnAchievements.h"

namespace loglark::layout {

GameObject* BuildUiBtnAchievements() {
    // Signed in, the service's list clicks as it opens; a sign-in is silent, so the button clicks
    // for it. One click either way.
    auto* window = MakeHudButton<UiBtnAchievements>("UiBtnAchievements", {0, 0}, {24, 24}, {112, 112},
                                                    UiLook::ButtonColor::Blue, Icon::Trophy, [](UiBtnAchievements* w) {
                                                        if (!PGoogleGame::IsSignedIn()) SoundManager::Click();
                                                        w->Btn_OpenAchievements();
                                                    });
    return window->gameObject();
}

}  // namespace loglark::layout
