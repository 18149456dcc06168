/*
 * Resolves name_id at call time; the row holds no text.
 */
#include "game/data/ChartData_Character.h"

#include "game/data/Chart_Lng.h"

namespace loglark {

std::string ChartData_Character::Name() const { return Chart_Lng::GetText(name_id); }

}  // namespace loglark
