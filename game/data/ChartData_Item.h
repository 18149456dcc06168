#pragma once
// One row of the lantern-item table.

#include <string>

#include "game/rules/Enums.h"

namespace loglark {

struct ChartData_Item {
    int id = 0;
    int name_id = 0;
    bool isFree = false;
    CharOpenType openType = CharOpenType::Null;
    int gold = 0;
    // Carried in the record; the lantern's light itself comes from the item's object.
    float light_range = 0;
    int light_type = 0;
    // Not a column: the achievement that rewards this item (0 when none does).
    int achievement_id = 0;

    std::string Name() const;
};

}  // namespace loglark
