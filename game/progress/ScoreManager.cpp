/*
 * Counts the run's score and raises the stored high score as soon as the run passes it. Each gain
 * goes out to the trace, the listeners and the game message before the record is compared. Sending
 * the record to the leaderboard is a separate call, which compares it with the last value caught
 * or sent.
 */
#include "game/progress/ScoreManager.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/ServiceHooks.h"
#include "game/rules/Const.h"
#include "game/rules/GameMessage.h"
#include "game/util/GameTrace.h"
#include "game/util/SavedTrace.h"
#include "game/util/SingleInstance.h"

namespace loglark {

void ScoreManager::Awake() {
    if (!KeepFirstInstance(Instance, this, mDuplicate)) return;
    Reset();
}

void ScoreManager::Start() {
    if (mDuplicate) return;
    Reset();
}

void ScoreManager::OnDestroy() {
    if (mDuplicate) return;
    ReleaseInstance(this, Instance);
}

void ScoreManager::Reset() {
    mScore = 0;
    mHighScore = PlayerPrefs::GetInt(Const::Key_HighScore, 0);
}

void ScoreManager::AddScore(int amount) {
    mScore += amount;
    GameTrace::Emit("score", {{"value", mScore}});
    // Listeners run before the record moves: on reaching 10 with a high score of 9, they still
    // read HighScore() as 9.
    ScoreUpdated.Raise(mScore);
    GameMessage::Event_ChangedPlayerDist(mScore);
    if (mScore > mHighScore) UpdateHighScore(mScore);
}

void ScoreManager::UpdateHighScore(int newHighScore) {
    if (mHighScore >= newHighScore) return;
    mHighScore = newHighScore;
    PlayerPrefs::SetInt(Const::Key_HighScore, mHighScore);
    SavedTrace::Report(Const::Key_HighScore, mHighScore, "highscore", {{"value", mHighScore}});
    HighscoreUpdated.Raise(newHighScore);
}

void ScoreManager::Update_BestScore_Google() {
    if (mHighScore <= mCatchBestScore_google) return;
    // Noted before the call, so asking again with the same high score sends nothing.
    mCatchBestScore_google = mHighScore;
    // The service sends it only to a signed-in player.
    ServiceHooks::Call(ServiceHooks::reportScore, Const::LeaderBoard_BestScore(), mHighScore);
}

}  // namespace loglark
