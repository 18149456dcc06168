/*
 * Puts process-wide statics back to their start: the carried values, the event lists, the continue
 * price, the scene history and the lantern prefabs.
 */
#include "game/rules/SceneCarry.h"

#include "game/progress/CoinManager.h"
#include "game/progress/ContinueCost.h"
#include "game/progress/ItemManager.h"
#include "game/progress/ScoreManager.h"
#include "game/rules/GameMessage.h"
#include "game/rules/SceneInfo.h"

namespace loglark {

void SceneCarry::ResetAll() {
    // Assigned in place, so references bound to its fields, such as GameFlow::isVisitedScene, stay
    // valid and read the start values.
    now = SceneCarriedValues{};
    gameStateChanged.Reset();
    playerDie.Reset();
    pressStart.Reset();
    muteStatusChanged.Reset();
    musicStatusChanged.Reset();

    GameMessage::ResetAll();
    ScoreManager::ScoreUpdated.Reset();
    ScoreManager::HighscoreUpdated.Reset();
    CoinManager::CoinsUpdated.Reset();
    ContinueCost::Reset();
    SceneInfo::lastScene = eScene::Null;
    SceneInfo::preScene = eScene::Null;
    ItemManager::mResourcesUI.clear();
}

}  // namespace loglark
