#include "game/ui/title/UiBtnAchievements.h"

#include "game/services/PGoogleGame.h"

namespace loglark {

void UiBtnAchievements::On_Awake() {
    PUiBase::On_Awake();
    ins = this;
}

void UiBtnAchievements::On_Destroy() {
    PUiBase::On_Destroy();
    if (ins == this) ins = nullptr;
}

void UiBtnAchievements::Btn_OpenAchievements() {
    PGoogleGame* service = PGoogleGame::Ready();
    if (PGoogleGame::IsSignedIn()) service->ShowAchievements();
    else service->Login();
}

}  // namespace loglark
