/*
 * Keeps the lantern-item rows in one static table, with their number in a second static beside it.
 * Read replaces the table and then sets the number, and Clear resets both, so the two agree
 * between calls. SetAchievementId edits a loaded record and affects neither the number nor the
 * order.
 */
#include "game/data/Chart_Item.h"

#include "game/data/ChartParser.h"

namespace loglark {

namespace {
Chart_Item::Table& Storage() {
    static Chart_Item::Table table(Chart_Item::Path);
    return table;
}
// Stays 0 until a Read has succeeded, so Count gives 0 before loading instead of throwing.
int& CountStorage() {
    static int count = 0;
    return count;
}
}  // namespace

void Chart_Item::Read() {
    if (!Storage().empty()) return;
    ChartParser p = ChartParser::Read(Path);
    Table fresh(Path);
    while (p.Next()) {
        ChartData_Item r;
        r.id = p.GetInt("id");
        r.name_id = p.GetInt("name_id");
        r.isFree = p.GetBool("is_free");
        r.openType = ToOpenType(p.GetInt("cost_type"));
        r.gold = p.GetInt("gold");
        r.light_range = p.GetFloat("light_range");
        r.light_type = p.GetInt("light_type");
        if (!fresh.Add(r, p.currentLine()))
            throw DataError(Path, p.currentLine(), "id", p.GetString("id"),
                            "another lantern-item row (line " + std::to_string(fresh.LineOf(r.id)) + ") has this id");
    }
    p.Close();
    Storage() = std::move(fresh);
    // Counted from Storage because fresh has just been moved from and its size can no longer be
    // relied on.
    CountStorage() = static_cast<int>(Storage().size());
}

const Chart_Item::Table& Chart_Item::dic() { return Storage(); }

const ChartData_Item& Chart_Item::Get(int id) { return Storage().At(id); }

int Chart_Item::Count() { return CountStorage(); }

void Chart_Item::SetAchievementId(int id, int achievementId) {
    if (ChartData_Item* r = Storage().FindMutable(id)) {
        r->achievement_id = achievementId;
        return;
    }
    throw DataError(Path, 0, "id", std::to_string(id), "no lantern item has this id");
}

void Chart_Item::Clear() {
    Storage().Clear();
    CountStorage() = 0;
}

}  // namespace loglark
