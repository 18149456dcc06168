#include "game/ui/title/UiBtnCharacter.h"

#include "game/ui/run/UIManager.h"

namespace loglark {

void UiBtnCharacter::On_Awake() {
    PUiBase::On_Awake();
    ins = this;
}

void UiBtnCharacter::On_Destroy() {
    PUiBase::On_Destroy();
    if (ins == this) ins = nullptr;
}

void UiBtnCharacter::Btn_Open() {
    if (UIManager::ins) UIManager::ins->ShowCharacterSelectionScene();
}

}  // namespace loglark
