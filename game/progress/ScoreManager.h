#pragma once
// ScoreManager: the score of the current run and the stored high score, with the report of a
// new high score to the game service's leaderboard. The first instance lives for the process.

#include "game/Common.h"
#include "game/rules/Multicast.h"

namespace loglark {

class ScoreManager : public Component {
public:
    static inline Ref<ScoreManager> Instance;
    static inline Multicast<int> ScoreUpdated;
    static inline Multicast<int> HighscoreUpdated;

    int Score() const { return mScore; }
    int HighScore() const { return mHighScore; }
    int mCatchBestScore_google = 0;

    void Reset();
    void AddScore(int amount);
    void UpdateHighScore(int newHighScore);
    void SetScore_NoEvent(int _s) { mScore = _s; }
    void CatchBestScore_Google() { mCatchBestScore_google = mHighScore; }
    void Update_BestScore_Google();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool mDuplicate = false;
    int mScore = 0;
    int mHighScore = 0;
};

}  // namespace loglark
