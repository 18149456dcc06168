#pragma once
// DailyRewardController: the free present of coins, once per interval (5 hours by default).
// Keeps the moment the next present is due on the preference store (Key_NextRewardTime),
// grants the present and the coin reward for an ad watched after a run. Moments are instants
// (UTC time points) read from the engine's WallClock, so tests and --clock set the time and a
// change of time zone moves nothing.
//
// Stored form of the moment: the decimal text of a signed 64-bit number whose two top bits
// are 10 (the local-time marker) and whose low 62 bits count 100-nanosecond ticks of UTC since
// 0001-01-01 00:00:00; the text is therefore negative. Nothing stored (or an empty text) means
// the present is available; so does a text that is not a moment in this form, which is logged
// once with the key. A stored moment more than one interval ahead (taken while the clock was
// set forward, then set back) counts as one interval from now, and is stored so: a clock set
// back never makes the wait longer than the interval.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

    // The stored form of a moment, and back; nullopt for a text that is not one.
    static std::string ToStoredForm(Clock::time_point time);
    static std::optional<Clock::time_point> FromStoredForm(std::string_view text);
    static constexpr std::uint64_t kLocalMarker = 0x8000000000000000ULL;  // bits 63..62 = 10
    static constexpr std::uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFULL;
    // Ticks from 0001-01-01 to 1970-01-01, and of 9999-12-31 23:59:59.9999999.
    static constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;
    static constexpr std::int64_t kMaxTicks = 3155378975999999999LL;

    void Awake() override;
    void OnDestroy() override;

private:
    Clock::duration Interval() const;
    bool mDuplicate = false;
};

}  // namespace loglark
