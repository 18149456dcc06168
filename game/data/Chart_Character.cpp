/*
 * Keeps the character rows in one static table that is filled from the chart and later completed
 * by the loader. Read sets every chart column but not achievement_id, which SetAchievementId
 * writes into the stored record afterwards. After a Clear and a new Read the links therefore have
 * to be set again.
 */
#include "game/data/Chart_Character.h"

#include "game/data/ChartParser.h"

namespace loglark {

namespace {
Chart_Character::Table& Storage() {
    static Chart_Character::Table table(Chart_Character::Path);
    return table;
}
}  // namespace

void Chart_Character::Read() {
    if (!Storage().empty()) return;
    ChartParser p = ChartParser::Read(Path);
    Table fresh(Path);
    while (p.Next()) {
        ChartData_Character r;
        r.id = p.GetInt("id");
        r.name_id = p.GetInt("name_id");
        r.isFree = p.GetBool("is_free");
        r.openType = ToOpenType(p.GetInt("cost_type"));
        r.gold = p.GetInt("gold");
        r.ads_count = p.GetInt("ads_count");
        if (!fresh.Add(r, p.currentLine()))
            throw DataError(Path, p.currentLine(), "id", p.GetString("id"),
                            "another character row (line " + std::to_string(fresh.LineOf(r.id)) + ") has this id");
    }
    p.Close();
    Storage() = std::move(fresh);
}

const Chart_Character::Table& Chart_Character::dic() { return Storage(); }

const ChartData_Character& Chart_Character::Get(int id) { return Storage().At(id); }

// Overwrites whatever link the record had, so with several calls for one id the last one counts.
// The record is changed in place, which keeps row order and index intact.
void Chart_Character::SetAchievementId(int id, int achievementId) {
    if (ChartData_Character* r = Storage().FindMutable(id)) {
        r->achievement_id = achievementId;
        return;
    }
    throw DataError(Path, 0, "id", std::to_string(id), "no character has this id");
}

void Chart_Character::Clear() { Storage().Clear(); }

}  // namespace loglark
