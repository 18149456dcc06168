/*
 * Passes the achievement hand-out message on to the carousel. Start adds the listener and
 * OnDestroy removes it, with mSubscribed keeping either from happening twice. If no carousel
 * exists when a message comes, it is ignored.
 */
#include "game/collection/CharacterSelection_Char_Updater.h"

#include "game/collection/CharacterScroller.h"
#include "game/rules/GameMessage.h"

namespace loglark {

void CharacterSelection_Char_Updater::Start() {
    if (mSubscribed) return;
    GameMessage::onCharGetInAchieve.Add(this, &CharacterSelection_Char_Updater::OnCharGetInAchieve);
    mSubscribed = true;
}

void CharacterSelection_Char_Updater::OnDestroy() {
    if (!mSubscribed) return;
    GameMessage::onCharGetInAchieve.Remove(this, &CharacterSelection_Char_Updater::OnCharGetInAchieve);
    mSubscribed = false;
}

void CharacterSelection_Char_Updater::OnCharGetInAchieve(int charId) {
    if (CharacterScroller::ins) CharacterScroller::ins->Unlock_CharBody(charId);
}

}  // namespace loglark
