#pragma once
// ContinueAndReward: what follows a death. First the continue offer (by an ad on a first run,
// by coins at the price of the distance reached) under a count-down; a continue taken brings
// the run back where it stopped, with the line of trunks laid again. Then, once the count-down
// runs out, the rewards: the free present when it is due (or when the next one is), coins for
// an ad, and the achievements' rewards of the run.
//
// The flow keeps the states and their entries (In_GameOver_Continue, In_GameContinue,
// In_GameOver_Reward); this part plays their windows and takes the answers, and its routines
// run on the flow. The values it saves for a continue are the flow's members.

#include "game/Common.h"
#include "game/rules/Enums.h"

namespace loglark {

class GameManager;
class PResult;

class ContinueAndReward {
public:
    explicit ContinueAndReward(GameManager& flow) : gm(flow) {}
    ContinueAndReward(const ContinueAndReward&) = delete;
    ContinueAndReward& operator=(const ContinueAndReward&) = delete;

    // The line's settings a death changes, kept for a continue and put back by it.
    void SavePlayData_ForContinue();
    void RestorePlayData_ForContinue();

    // The continue offer and its answers.
    Routine Co_GameOver_Continue();
    void Continue_Ads();
    void Continue_Ads_Result(const PResult& r);
    void Continue_Coin();
    void Continue_Coin_Result(AskResult _result);
    // A continue taken: the windows away, the run set up again.
    Routine Co_GameContinue();

    // The rewards after the count-down and their answers.
    Routine Co_GameOver_Reward();
    void GameOver_Reward_FreePresent();
    void GameOver_Reward_AdsGain();
    void GameOver_Reward_AdsGain_Result(const PResult& r);

private:
    GameManager& gm;
};

}  // namespace loglark
