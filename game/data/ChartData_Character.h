#pragma once
// One row of the character table.

#include <string>

#include "game/rules/Enums.h"

namespace loglark {

struct ChartData_Character {
    int id = 0;
    int name_id = 0;
    bool isFree = false;
    CharOpenType openType = CharOpenType::Null;
    int gold = 0;
    int ads_count = 0;
    // Not a column: the achievement that rewards this character, filled in after all tables are
    // read (0 when none does).
    int achievement_id = 0;

    // The name in the loaded language; looked up on every call so that it follows a reload.
    std::string Name() const;
    bool IsAchievementOpen() const { return openType == CharOpenType::Achievement; }
};

}  // namespace loglark
