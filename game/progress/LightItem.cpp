/*
 * Decides ownership from the table row and the preference store: a free row needs no key, a
 * missing key reads as not owned, and opening a locked item is left to GameSystem.
 */
#include "game/progress/LightItem.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/GameSystem.h"
#include "game/rules/Const.h"

namespace loglark {

std::string LightItem::LightItem_HasKey(int id) { return Const::LightItemHasKey(id); }

bool LightItem::IsUnlocked1(const ChartData_Item& data) {
    return data.isFree || PlayerPrefs::GetInt(LightItem_HasKey(data.id), Const::INT_HAS_NOT) == Const::INT_HAS;
}

bool LightItem::Unlock() {
    if (IsUnlocked()) return true;
    return GameSystem::UnLock_LightItem(data);
}

}  // namespace loglark
