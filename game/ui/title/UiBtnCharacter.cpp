/*
 * Hands a press on to UIManager, which shows the character selection; in a scene without a
 * UIManager the press does nothing.
 */
#include "game/ui/title/UiBtnCharacter.h"

#include "game/ui/run/UIManager.h"
#include "game/util/SingleInstance.h"

namespace loglark {

void UiBtnCharacter::On_Awake() {
    PUiBase::On_Awake();
    TakeInstance(this, ins);
}

void UiBtnCharacter::On_Destroy() {
    PUiBase::On_Destroy();
    ReleaseInstance(this, ins);
}

void UiBtnCharacter::Btn_Open() {
    if (UIManager::ins) UIManager::ins->ShowCharacterSelectionScene();
}

}  // namespace loglark
