#pragma once
// Loads every chart of the game in a fixed order and cross-links the characters and lantern
// items with the achievements that reward them.

namespace loglark {

class Chart_Reader {
public:
    // The language table, the characters, the achievements, the shop, the lantern items, then
    // the two cross-link steps. Each table is parsed once per process (the language table again
    // when the language changed); the cross-links run on every call. A fault throws DataError.
    static void ReadChart();

    // For every achievement rewarding a character (lantern item), in row order, sets that
    // record's achievement_id; a later achievement wins. An achievement naming a missing
    // character (item) is a DataError, checked before anything is linked.
    static void AutoFill_ChartCharacter_FromAchievements();
    static void AutoFill_ChartItem_FromAchievements();

    // Forgets every table (tests and tools).
    static void ClearAll();
};

}  // namespace loglark
