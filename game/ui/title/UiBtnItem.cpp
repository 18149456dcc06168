/*
 * Passes a press on to UIManager's ShowItem, and does nothing when the scene has no UIManager.
 */
#include "game/ui/title/UiBtnItem.h"

#include "game/ui/run/UIManager.h"
#include "game/util/SingleInstance.h"

namespace loglark {

void UiBtnItem::On_Awake() {
    PUiBase::On_Awake();
    TakeInstance(this, ins);
}

void UiBtnItem::On_Destroy() {
    PUiBase::On_Destroy();
    ReleaseInstance(this, ins);
}

void UiBtnItem::Btn_Open() {
    if (UIManager::ins) UIManager::ins->ShowItem();
}

}  // namespace loglark
