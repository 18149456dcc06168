/*
 * Grants free coins once per interval and works out how long remains. The due moment lives in the
 * preference store as text; the countdown, the availability check and the descriptions go through
 * TimeUntilReward, which reads it back by way of GetNextRewardTime. GainReward writes the coins
 * and the following moment in one wallet transaction, so it needs a CoinManager to exist. It does
 * not test whether the present is due; that is CanRewardNow's question, for the caller to ask
 * first.
 */
#include "game/progress/DailyRewardController.h"

#include <charconv>

#include "engine/platform/WallClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/data/Msg.h"
#include "game/progress/CoinManager.h"
#include "game/progress/ServiceHooks.h"
#include "game/rules/Const.h"
#include "game/util/Format.h"
#include "game/util/SingleInstance.h"
#include "game/util/TimeSpan.h"

namespace loglark {

namespace {

using Ticks = TimeSpan::Ticks;
using Clock = DailyRewardController::Clock;

constexpr int kPresentMin = 50;
constexpr int kPresentMax = 100;

// Whole multiples of 5: 73 gives 70.
int RoundDownTo5(int v) { return v / 5 * 5; }

// The time left, never shown below zero (a countdown polled every frame may pass it).
TimeSpan Remaining(Clock::duration d) { return TimeSpan(d < Clock::duration::zero() ? Clock::duration::zero() : d); }

// All the hours of the wait, days included: an interval of 25 hours shows 24:59:59, not 00:59:59.
long long WholeHours(const TimeSpan& left) { return left.ticks.count() / TimeSpan::kPerHour; }

// An unreadable stored value is logged once, not on every frame the countdown asks.
void LogUnreadable(const std::string& text) {
    // Only the last text is remembered, so a different unreadable value is logged again.
    static std::string lastLogged;
    if (text == lastLogged) return;
    lastLogged = text;
    Log::Warning("free present: the stored value of " + std::string(Const::Key_NextRewardTime) + " (\"" + text +
                 "\") is not a moment; the present counts as available");
}

}  // namespace

DailyRewardController* DailyRewardController::Ready() {
    if (Instance) return Instance.get();
    GameObject* go = GameObject::Create("DailyRewardController");
    auto* controller = go->AddComponent<DailyRewardController>();
    TakeInstance(controller, Instance);
    DontDestroyOnLoad(go);
    return controller;
}

void DailyRewardController::Awake() { KeepFirstInstance(Instance, this, mDuplicate); }

void DailyRewardController::OnDestroy() {
    if (mDuplicate) return;
    ReleaseInstance(this, Instance);
}

// Floor takes the tick at or before the moment, before 1970 too. The mask clears the top two bits
// and the marker sets the highest, so the signed number is negative: 1970-01-01 00:00 has
// 621355968000000000 ticks and is stored as -8602016068854775808.
std::string DailyRewardController::ToStoredForm(Clock::time_point time) {
    const std::int64_t ticks = std::chrono::floor<Ticks>(time.time_since_epoch()).count() + kUnixEpochTicks;
    const std::uint64_t bits = (static_cast<std::uint64_t>(ticks) & kTicksMask) | kLocalMarker;
    return std::to_string(static_cast<std::int64_t>(bits));
}

std::optional<Clock::time_point> DailyRewardController::FromStoredForm(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be one number: a trailing character or a value beyond 64 bits gives no
    // moment.
    if (ec != std::errc() || at != end || text.empty()) return std::nullopt;
    const auto bits = static_cast<std::uint64_t>(value);
    // The top two bits must be exactly 10, so a positive number is refused, and so is -1, whose
    // top bits are 11.
    if ((bits & ~kTicksMask) != kLocalMarker) return std::nullopt;
    const auto ticks = static_cast<std::int64_t>(bits & kTicksMask);
    if (ticks > kMaxTicks) return std::nullopt;
    // Within the range of the clock's time points (about 1678 to 2262).
    const std::int64_t sinceEpoch = ticks - kUnixEpochTicks;
    // The clock's largest duration in 100-nanosecond ticks, worked out in floating point because
    // the product would overflow 64 bits. With a nanosecond clock it is about 92233720368547758
    // ticks, some 292 years either side of 1970; beyond that the duration_cast below would
    // overflow.
    constexpr long double kSpan = static_cast<long double>(Clock::duration::max().count()) * Clock::period::num *
                                  Ticks::period::den /
                                  (static_cast<long double>(Clock::period::den) * Ticks::period::num);
    const auto offset = static_cast<long double>(sinceEpoch);
    if (offset >= kSpan || offset <= -kSpan) return std::nullopt;
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(Ticks(sinceEpoch)));
}

Clock::duration DailyRewardController::Interval() const {
    return std::chrono::hours(rewardIntervalHours) + std::chrono::minutes(rewardIntervalMinutes) +
           std::chrono::seconds(rewardIntervalSeconds);
}

// Although const, this can write: a moment too far ahead is replaced in the store. With a 5-hour
// interval at 12:00, a stored 20:00 comes back as 17:00, while 16:00 is returned unchanged.
Clock::time_point DailyRewardController::GetNextRewardTime() const {
    const std::string text = PlayerPrefs::GetString(Const::Key_NextRewardTime, "");
    if (!text.empty()) {
        if (const auto moment = FromStoredForm(text)) {
            const Clock::time_point latest = engine::WallClock::Now() + Interval();
            if (*moment <= latest) return *moment;
            // Stored from then on, so the wait counts down instead of starting again.
            PlayerPrefs::SetString(Const::Key_NextRewardTime, ToStoredForm(latest));
            return latest;
        }
        LogUnreadable(text);
    }
    return engine::WallClock::Now();
}

Clock::duration DailyRewardController::TimeUntilReward() const {
    // The stored moment is read first: with nothing stored, "now" is read after it and the
    // span is zero or just below.
    const Clock::time_point next = GetNextRewardTime();
    return next - engine::WallClock::Now();
}

bool DailyRewardController::CanRewardNow() const { return TimeUntilReward() <= Clock::duration::zero(); }

// The whole amount goes in as hidden coins, so the shown count stays the same until they are
// flushed.
void DailyRewardController::GainReward() {
    CoinManager* wallet = CoinManager::Instance;
    if (!wallet) {
        Log::Warning("free present: no wallet to put the coins in; the present stays available");
        return;
    }
    const int amount = RoundDownTo5(GetRandomReward_FreePresent());
    // Counted from now, not from the old due moment, so a present taken late does not shorten the
    // next wait.
    const std::string next = ToStoredForm(engine::WallClock::Now() + Interval());
    // The coins and the next moment land together: a kill never takes the present without
    // its coins, nor gives them twice.
    wallet->AddCoinsWith(amount, amount, [&] { PlayerPrefs::SetString(Const::Key_NextRewardTime, next); });
    PlayerPrefs::Save();
    lastGainReward = amount;
    ServiceHooks::Call(ServiceHooks::registPresentNotice);
}

void DailyRewardController::ResetNextRewardTime() { StoreNextRewardTime(engine::WallClock::Now() + Interval()); }

void DailyRewardController::StoreNextRewardTime(Clock::time_point time) {
    PlayerPrefs::SetString(Const::Key_NextRewardTime, ToStoredForm(time));
    PlayerPrefs::Save();
}

int DailyRewardController::GiveAdsCoin() {
    CoinManager* wallet = CoinManager::Instance;
    if (!wallet) {
        Log::Warning("ad reward: no wallet to put the coins in; nothing granted");
        return 0;
    }
    const int amount = RoundDownTo5(GetRandomReward_Ads());
    // Added as visible coins, unlike the free present, and the due moment is not touched.
    wallet->AddCoins(amount);
    ServiceHooks::Call(ServiceHooks::playRewardedSound);
    return amount;
}

int DailyRewardController::GetRandomReward_Ads() const { return Random::Range(minRewardValue, maxRewardValue + 1); }

int DailyRewardController::GetRandomReward_FreePresent() { return Random::Range(kPresentMin, kPresentMax + 1); }

// A due present reads as zero, since the span is clamped before it is split; 4 hours, 5 minutes
// and 9 seconds left give the parts 4, 5 and 9.
std::string DailyRewardController::GetDesc_RemainTime() const {
    const TimeSpan left = Remaining(TimeUntilReward());
    return Format(Msg::Result_NextFreeCoin(), WholeHours(left), left.Minutes(), left.Seconds());
}

std::string DailyRewardController::GetDesc_RemainTime2() const {
    const TimeSpan left = Remaining(TimeUntilReward());
    return Format("{0:00}:{1:00}:{2:00}", WholeHours(left), left.Minutes(), left.Seconds());
}

// The stored form rounds down, so the moment is not later than the time just read and the present
// is due on the next ask.
void DailyRewardController::Test_RewardTimeFinish() { StoreNextRewardTime(engine::WallClock::Now()); }

}  // namespace loglark
