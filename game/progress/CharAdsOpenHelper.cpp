/*
 * Keeps a count of watched ads per character id in the preference store and formats it against the
 * number the character table asks for.
 */
#include "game/progress/CharAdsOpenHelper.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/data/Chart_Character.h"
#include "game/data/MsgFixed.h"
#include "game/rules/Const.h"
#include "game/util/Format.h"

namespace loglark {

using engine::PlayerPrefs;

int CharAdsOpenHelper::GetWatchCountEachCharacter(int id) { return PlayerPrefs::GetInt(Const::CharAdsOpenKey(id), 0); }

void CharAdsOpenHelper::SetWatchCountEachCharacter(int id, int count) {
    PlayerPrefs::SetInt(Const::CharAdsOpenKey(id), count);
}

// Reads, adds one and writes back; a character with no stored count starts from 0, so its first ad
// stores 1.
void CharAdsOpenHelper::PlusWatchCountEachCharacter(int id) {
    SetWatchCountEachCharacter(id, GetWatchCountEachCharacter(id) + 1);
}

std::string CharAdsOpenHelper::DescOpenRemain(int id) {
    return Format(MsgFixed::X_Per_X, GetWatchCountEachCharacter(id), Chart_Character::Get(id).ads_count);
}

}  // namespace loglark
