/*
 * Reads the shop rows into one static table, in chart order, and hands them out whole or by id. A
 * table that already holds records makes Read return at once, so a changed chart is picked up only
 * after Clear.
 */
#include "game/data/Chart_Inapp.h"

#include "game/data/ChartParser.h"

namespace loglark {

namespace {
Chart_Inapp::Table& Storage() {
    static Chart_Inapp::Table table(Chart_Inapp::Path);
    return table;
}
}  // namespace

void Chart_Inapp::Read() {
    if (!Storage().empty()) return;
    ChartParser p = ChartParser::Read(Path);
    Table fresh(Path);
    while (p.Next()) {
        ChartData_Inapp r;
        r.id = p.GetInt("id");
        r.value = p.GetInt("value");
        r.is_ads = p.GetBool("is_ads");
        if (!fresh.Add(r, p.currentLine()))
            throw DataError(Path, p.currentLine(), "id", p.GetString("id"),
                            "another shop row (line " + std::to_string(fresh.LineOf(r.id)) + ") has this id");
    }
    p.Close();
    Storage() = std::move(fresh);
}

const Chart_Inapp::Table& Chart_Inapp::dic() { return Storage(); }

const ChartData_Inapp& Chart_Inapp::Get(int id) { return Storage().At(id); }

void Chart_Inapp::Clear() { Storage().Clear(); }

}  // namespace loglark
