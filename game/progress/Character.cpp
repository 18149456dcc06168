/*
 * Answers whether a character is owned and hands the opening of one that is not to GameSystem.
 */
#include "game/progress/Character.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/GameSystem.h"
#include "game/rules/Const.h"

namespace loglark {

std::string Character::CharacterHasKey(int n) { return Const::CharHasKey(n); }

bool Character::IsUnlocked(const ChartData_Character& data) {
    return data.isFree || PlayerPrefs::GetInt(CharacterHasKey(data.id), Const::INT_HAS_NOT) == Const::INT_HAS;
}

bool Character::IsUnlocked() const { return IsUnlocked(data); }

bool Character::Unlock() {
    // An owned character returns before GameSystem is asked, so it is not paid for again.
    if (IsUnlocked()) return true;
    return GameSystem::UnLockCharacter(data);
}

}  // namespace loglark
