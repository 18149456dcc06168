/*
 * Loads all the tables and then links characters and lantern items to the achievements that reward
 * them. Links gathers and checks the pairs of one reward type, and the two AutoFill steps write
 * them into the target tables. Those steps need the achievements and their target table loaded, so
 * they come after the Read calls.
 */
#include "game/data/Chart_Reader.h"

#include <utility>
#include <vector>

#include "game/data/Chart_Achievements.h"
#include "game/data/Chart_Character.h"
#include "game/data/Chart_Inapp.h"
#include "game/data/Chart_Item.h"
#include "game/data/Chart_Lng.h"

namespace loglark {

namespace {

// The (target id, achievement id) links of one reward type, in row order; throws when a
// target does not exist.
template <class Table>
std::vector<std::pair<int, int>> Links(ItemType type, const Table& targets, const char* what) {
    // Collected in full before anything is written, so a bad reward_value throws before any record
    // of this target table is changed.
    std::vector<std::pair<int, int>> links;
    const auto& achievements = Chart_Achievements::dic();
    for (const auto& a : achievements) {
        if (a.rewardType != type) continue;
        if (!targets.Contains(a.rewardValue))
            throw DataError(Chart_Achievements::Path, achievements.LineOf(a.id), "reward_value",
                            std::to_string(a.rewardValue),
                            "achievement " + std::to_string(a.id) + " rewards " + what + " " +
                                std::to_string(a.rewardValue) + ", which " + targets.resource() + " does not have");
        // Two achievements may reward the same target: if 3 and then 8 both reward 5, the pairs
        // are (5, 3) and (5, 8), and record 5 ends up with 8.
        links.emplace_back(a.rewardValue, a.id);
    }
    return links;
}

}  // namespace

// A second call skips the tables already filled but repeats the linking, which writes the same
// values again. After a DataError the tables loaded so far stay filled.
void Chart_Reader::ReadChart() {
    Chart_Lng::Read();
    Chart_Character::Read();
    Chart_Achievements::Read();
    Chart_Inapp::Read();
    Chart_Item::Read();
    AutoFill_ChartCharacter_FromAchievements();
    AutoFill_ChartItem_FromAchievements();
}

void Chart_Reader::AutoFill_ChartCharacter_FromAchievements() {
    for (auto [character, achievement] : Links(ItemType::Character, Chart_Character::dic(), "character"))
        Chart_Character::SetAchievementId(character, achievement);
}

void Chart_Reader::AutoFill_ChartItem_FromAchievements() {
    for (auto [item, achievement] : Links(ItemType::Item, Chart_Item::dic(), "lantern item"))
        Chart_Item::SetAchievementId(item, achievement);
}

void Chart_Reader::ClearAll() {
    Chart_Lng::Clear();
    Chart_Character::Clear();
    Chart_Achievements::Clear();
    Chart_Inapp::Clear();
    Chart_Item::Clear();
}

}  // namespace loglark
