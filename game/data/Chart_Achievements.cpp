/*
 * Loads the achievement chart into one table shared by the whole process and answers lookups from
 * it. Read has to run first: until then dic() is empty and Get throws for any id.
 */
#include "game/data/Chart_Achievements.h"

#include "game/data/ChartParser.h"
#include "game/rules/Const.h"

namespace loglark {

namespace {
// A local static is built on first use, so it does not depend on the initialisation order of other
// globals.
Chart_Achievements::Table& Storage() {
    static Chart_Achievements::Table table(Chart_Achievements::Path);
    return table;
}
}  // namespace

void Chart_Achievements::Read() {
    // A chart with no rows leaves the table empty, so a later call would read it again.
    if (!Storage().empty()) return;
    ChartParser p = ChartParser::Read(Path);
    Table fresh(Path);
    while (p.Next()) {
        ChartData_Achievements r;
        r.id = p.GetInt("id");
        r.title_id = p.GetInt("title_id");
        r.code = p.GetInt("code");
        r.condition = p.GetInt("condition");
        r.rewardType = ToItemType(p.GetInt("reward_type"));
        r.rewardValue = p.GetInt("reward_value");
        r.google_achieve_id = p.GetString("google_achieve_id");
        // The id is copied because r is moved from before the error message needs it.
        int id = r.id;
        if (!fresh.Add(std::move(r), p.currentLine()))
            throw DataError(Path, p.currentLine(), "id", p.GetString("id"),
                            "another achievement row (line " + std::to_string(fresh.LineOf(id)) + ") has this id");
    }
    p.Close();
    // The shared table is replaced only after every row has passed, so a throw above leaves it
    // unchanged.
    Storage() = std::move(fresh);
}

const Chart_Achievements::Table& Chart_Achievements::dic() { return Storage(); }

const ChartData_Achievements& Chart_Achievements::Get(int id) { return Storage().At(id); }

bool Chart_Achievements::IsAchievements_DownloadApp(int achieveId) {
    return Get(achieveId).code == Const::AchievementCode_4_DownloadApp;
}

// The achievement's code is not checked here; the condition means an app only for the download
// kind.
std::string Chart_Achievements::GetPackageName(int condition) {
    if (condition == Const::AchievementCode_4_DownloadApp_Condition_Pipplo)
        return std::string(Const::Pipplo_PackageName);
    if (condition == Const::AchievementCode_4_DownloadApp_Condition_Zembra)
        return std::string(Const::Zembra_PackageName);
    return "";
}

void Chart_Achievements::Clear() { Storage().Clear(); }

}  // namespace loglark
