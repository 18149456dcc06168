#pragma once
// TimeSpan: a signed length of time in 100-nanosecond ticks, with the day / hour / minute /
// second / millisecond components the time texts are built from.
//
// Components are truncated toward zero and carry the sign of the span (-90 s has minutes -1
// and seconds -30); totals are fractional.

#include <chrono>
#include <compare>
#include <cstdint>

namespace loglark {

struct TimeSpan {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

    Ticks ticks{0};

    constexpr TimeSpan() = default;
    template <class Rep, class Period>
    constexpr TimeSpan(std::chrono::duration<Rep, Period> d) : ticks(std::chrono::duration_cast<Ticks>(d)) {}
    // Whole units, which may be negative or beyond their usual range (25 hours is 1 day 1 hour).
    constexpr TimeSpan(std::int64_t days, std::int64_t hours, std::int64_t minutes, std::int64_t seconds,
                       std::int64_t milliseconds = 0)
        : ticks(std::chrono::days(days) + std::chrono::hours(hours) + std::chrono::minutes(minutes) +
                std::chrono::seconds(seconds) + std::chrono::milliseconds(milliseconds)) {}

    // The nearest tick. NaN gives zero; a length beyond about 29 000 years (infinity too) is
    // held at that limit.
    static TimeSpan FromSeconds(double seconds);

    constexpr int Days() const { return static_cast<int>(ticks.count() / kPerDay); }
    constexpr int Hours() const { return static_cast<int>(ticks.count() / kPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks.count() / kPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks.count() / kPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks.count() / kPerMillisecond % 1000); }

    constexpr double TotalDays() const { return static_cast<double>(ticks.count()) / kPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks.count()) / kPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks.count()) / kPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks.count()) / kPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks.count()) / kPerMillisecond; }

    friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return TimeSpan(a.ticks + b.ticks); }
    friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return TimeSpan(a.ticks - b.ticks); }
    // By the tick count: not every standard library's durations have <=> yet.
    friend constexpr bool operator==(TimeSpan a, TimeSpan b) { return a.ticks.count() == b.ticks.count(); }
    friend constexpr auto operator<=>(TimeSpan a, TimeSpan b) { return a.ticks.count() <=> b.ticks.count(); }

    static constexpr std::int64_t kPerMillisecond = 10'000;
    static constexpr std::int64_t kPerSecond = 1000 * kPerMillisecond;
    static constexpr std::int64_t kPerMinute = 60 * kPerSecond;
    static constexpr std::int64_t kPerHour = 60 * kPerMinute;
    static constexpr std::int64_t kPerDay = 24 * kPerHour;
};

}  // namespace loglark
