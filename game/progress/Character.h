#pragma once
// Character: marks a character's display object with its row of the character table, and
// answers and opens its ownership.

#include <string>

#include "game/Common.h"
#include "game/data/ChartData_Character.h"

namespace loglark {

class Character : public Component {
public:
    ChartData_Character data;  // set by whoever makes the object

    // "1022chd" + the id.
    static std::string CharacterHasKey(int n);
    // Free, or its has-key holds 1.
    bool IsUnlocked() const;
    static bool IsUnlocked(const ChartData_Character& data);
    // True at once when owned; otherwise the unlock rule of its open type.
    bool Unlock();
};

}  // namespace loglark
