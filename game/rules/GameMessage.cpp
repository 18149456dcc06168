/*
 * Empties the hub's twelve event lists by giving each a fresh one; a raise already under way still
 * finishes on its old snapshot.
 */
#include "game/rules/GameMessage.h"

namespace loglark {

void GameMessage::ResetAll() {
    onChangedPlayerDist.Reset();
    onChangedConcept.Reset();
    onChangedConceptReal.Reset();
    onPurchaseChar.Reset();
    onAppInstalled_achieveId.Reset();
    onContinueGame.Reset();
    onPurchaseInapp.Reset();
    onChangedDayNightState.Reset();
    onLightItemAdded.Reset();
    onAchievementComplete.Reset();
    onCharGetInAchieve.Reset();
    onItemGet_InAchieve.Reset();
}

}  // namespace loglark
