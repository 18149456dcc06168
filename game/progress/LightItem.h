#pragma once
// LightItem: marks a lantern item's object (the one carried in the run and the one on screens)
// with its row of the item table, and answers and opens its ownership.

#include <string>

#include "game/Common.h"
#include "game/data/ChartData_Item.h"

namespace loglark {

class LightItem : public Component {
public:
    ChartData_Item data;  // set by whoever makes the object

    // "10245sa" + the id.
    static std::string LightItem_HasKey(int id);
    // Free, or its has-key holds 1.
    static bool IsUnlocked1(const ChartData_Item& data);
    bool IsUnlocked() const { return IsUnlocked1(data); }
    // True at once when owned; otherwise GameSystem::UnLock_LightItem.
    bool Unlock();
};

}  // namespace loglark
