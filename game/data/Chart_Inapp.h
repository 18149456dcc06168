#pragma once
// The coin shop's rows, read once per process from "Chart/chart_inapp". The shop shows them in
// chart order. Columns: id, value, is_ads.

#include "game/data/ChartData_Inapp.h"
#include "game/data/ChartTable.h"

namespace loglark {

class Chart_Inapp {
public:
    static constexpr const char* Path = "Chart/chart_inapp";
    using Table = ChartTable<ChartData_Inapp>;

    static void Read();
    static const Table& dic();
    static const ChartData_Inapp& Get(int id);
    static void Clear();
};

}  // namespace loglark
