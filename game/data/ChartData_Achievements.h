#pragma once
// One row of the achievement table.

#include <string>

#include "game/rules/Enums.h"

namespace loglark {

struct ChartData_Achievements {
    int id = 0;
    int title_id = 0;
    // Kind of achievement, 1 to 8; for kind 4 the condition selects the other app (1 or 2).
    int code = 0;
    int condition = 0;
    ItemType rewardType = ItemType::Null;
    // Character id, number of coins or lantern-item id, by rewardType.
    int rewardValue = 0;
    // Id of the matching achievement on the online game service; may be empty.
    std::string google_achieve_id;

    std::string Title() const;
};

}  // namespace loglark
