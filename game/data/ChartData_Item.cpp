/*
 * Turns name_id into text when asked, keeping no copy.
 */
#include "game/data/ChartData_Item.h"

#include "game/data/Chart_Lng.h"

namespace loglark {

std::string ChartData_Item::Name() const { return Chart_Lng::GetText(name_id); }

}  // namespace loglark
