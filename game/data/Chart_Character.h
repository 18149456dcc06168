#pragma once
// The character table, read once per process from "Chart/chart_character".
// Columns: id, name_id, is_free, cost_type, gold, ads_count.

#include "game/data/ChartData_Character.h"
#include "game/data/ChartTable.h"

namespace loglark {

class Chart_Character {
public:
    static constexpr const char* Path = "Chart/chart_character";
    using Table = ChartTable<ChartData_Character>;

    // Fills the table unless it already holds records. A fault throws DataError and leaves the
    // table as it was.
    static void Read();

    // The records by id, in chart row order.
    static const Table& dic();
    // The record with that id; a missing id is a DataError.
    static const ChartData_Character& Get(int id);

    // cost_type to open type: 1 to 4 unchanged, anything else Null.
    static CharOpenType ToOpenType(int n) { return ToCharOpenType(n); }

    // The loader's cross-link step.
    static void SetAchievementId(int id, int achievementId);
    // Forgets the table (tests and tools; the game never clears it).
    static void Clear();
};

}  // namespace loglark
