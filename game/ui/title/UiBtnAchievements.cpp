/*
 * Sends a press to the game service according to the sign-in state; after a login started here,
 * this code does not go on to open the list.
 */
#include "game/ui/title/UiBtnAchievements.h"

#include "game/services/PGoogleGame.h"
#include "game/util/SingleInstance.h"

namespace loglark {

void UiBtnAchievements::On_Awake() {
    PUiBase::On_Awake();
    TakeInstance(this, ins);
}

void UiBtnAchievements::On_Destroy() {
    PUiBase::On_Destroy();
    ReleaseInstance(this, ins);
}

void UiBtnAchievements::Btn_OpenAchievements() {
    PGoogleGame* service = PGoogleGame::Ready();
    if (PGoogleGame::IsSignedIn())
        service->ShowAchievements();
    else
        service->Login();
}

}  // namespace loglark
