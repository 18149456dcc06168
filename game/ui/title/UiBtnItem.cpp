#include "game/ui/title/UiBtnItem.h"

#include "game/ui/run/UIManager.h"

namespace loglark {

void UiBtnItem::On_Awake() {
    PUiBase::On_Awake();
    ins = this;
}

void UiBtnItem::On_Destroy() {
    PUiBase::On_Destroy();
    if (ins == this) ins = nullptr;
}

void UiBtnItem::Btn_Open() {
    if (UIManager::ins) UIManager::ins->ShowItem();
}

}  // namespace loglark
