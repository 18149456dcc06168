#pragma once
// The achievement table, read once per process from "Chart/chart_achievements".
// Columns: id, title_id, code, condition, reward_type, reward_value, google_achieve_id.

#include <string>

#include "game/data/ChartData_Achievements.h"
#include "game/data/ChartTable.h"

namespace loglark {

class Chart_Achievements {
public:
    static constexpr const char* Path = "Chart/chart_achievements";
    using Table = ChartTable<ChartData_Achievements>;

    static void Read();
    static const Table& dic();
    static const ChartData_Achievements& Get(int id);

    // True when the achievement (which must exist) asks for another app to be installed.
    static bool IsAchievements_DownloadApp(int achieveId);
    // The store package of the other app a download achievement names: 1 Pipplo, 2 Zembra,
    // anything else the empty string.
    static std::string GetPackageName(int condition);

    static void Clear();
};

}  // namespace loglark
