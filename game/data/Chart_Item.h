#pragma once
// The lantern-item table, read once per process from "Chart/chart_item".
// Columns: id, name_id, is_free, cost_type, gold, light_range, light_type.

#include "game/data/ChartData_Item.h"
#include "game/data/ChartTable.h"

namespace loglark {

class Chart_Item {
public:
    static constexpr const char* Path = "Chart/chart_item";
    using Table = ChartTable<ChartData_Item>;

    // Fills the table unless it already holds records, then sets Count. A fault throws
    // DataError and leaves the table as it was.
    static void Read();

    static const Table& dic();
    static const ChartData_Item& Get(int id);
    // The number of lantern items, set at the end of Read.
    static int Count();

    static CharOpenType ToOpenType(int n) { return ToCharOpenType(n); }

    static void SetAchievementId(int id, int achievementId);
    static void Clear();
};

}  // namespace loglark
