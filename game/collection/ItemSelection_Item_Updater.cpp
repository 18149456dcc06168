/*
 * Registers for the achievement item message at start and passes the id it carries to the current
 * carousel, until destruction unregisters it.
 */
#include "game/collection/ItemSelection_Item_Updater.h"

#include "game/collection/ItemScroller.h"
#include "game/rules/GameMessage.h"

namespace loglark {

void ItemSelection_Item_Updater::Start() {
    if (mSubscribed) return;
    GameMessage::onItemGet_InAchieve.Add(this, &ItemSelection_Item_Updater::OnItemGet_InAchieve);
    mSubscribed = true;
}

void ItemSelection_Item_Updater::OnDestroy() {
    if (!mSubscribed) return;
    // The subscription is keyed on this, so it must go before the component does.
    GameMessage::onItemGet_InAchieve.Remove(this, &ItemSelection_Item_Updater::OnItemGet_InAchieve);
    mSubscribed = false;
}

void ItemSelection_Item_Updater::OnItemGet_InAchieve(int itemId) {
    if (ItemScroller::ins) ItemScroller::ins->Unlock_ItemBody(itemId);
}

}  // namespace loglark
