/*
 * Fetches the title text by its id on each call.
 */
#include "game/data/ChartData_Achievements.h"

#include "game/data/Chart_Lng.h"

namespace loglark {

std::string ChartData_Achievements::Title() const { return Chart_Lng::GetText(title_id); }

}  // namespace loglark
