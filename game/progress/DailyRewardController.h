#pragma once
// DailyRewardController: the free present of coins, once per interval (5 hours by default).
// Keeps the moment the next present is due on the preference store (Key_NextRewardTime, in
// the stored form described in the source), grants the present and the coin reward for an ad
// watched after a run. The wall clock is the engine's (Device), so tests and --clock can set it.

#include <chrono>
#include <string>

#include "game/Common.h"

namespace loglark {

class DailyRewardController : public Component {
public:
    using Clock = std::chrono::system_clock;

    static inline Ref<DailyRewardController> Instance;

    int rewardIntervalHours = 5;
    int rewardIntervalMinutes = 0;
    int rewardIntervalSeconds = 0;
    int minRewardValue = 20;
    int maxRewardValue = 50;
    int lastGainReward = 0;

    // Made on demand when no scene placed one; survives scene loads.
    static DailyRewardController* Ready();

    Clock::time_point GetNextRewardTime() const;
    Clock::time_point NextRewardTime() const { return GetNextRewardTime(); }
    Clock::duration TimeUntilReward() const;
    bool CanRewardNow() const;
    void GainReward();
    void ResetNextRewardTime();
    void StoreNextRewardTime(Clock::time_point time);
    int GiveAdsCoin();
    int GetRandomReward_Ads() const;
    static int GetRandomReward_FreePresent();
    std::string GetDesc_RemainTime() const;
    std::string GetDesc_RemainTime2() const;
    void Test_RewardTimeFinish();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace loglark
