#pragma once
// WallClock: the one wall clock of the program (the free present's timer, the notifications,
// Device::Now). It answers UTC time points and the local time zone's offset from UTC.
//
//   auto now = WallClock::Now();                  // UTC
//   auto local = now + WallClock::UtcOffset();    // the same instant on the local dial
//
// By default it is the system clock and the system's time zone (TZ). A test or --clock sets a
// moment with Set: from there the clock runs on with the frame loop's real time
// (Time::unscaledTime), so a headless run follows its virtual clock and a replay reads the same
// times; Advance jumps it ahead ("five hours later") without running frames. SetUtcOffset
// replaces the system's time zone with a fixed offset (a trip abroad in a test).
//
// Main thread only, like the frame loop it follows.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class WallClock {
public:
    using time_point = std::chrono::system_clock::time_point;
    using duration = std::chrono::system_clock::duration;

    // The current instant, UTC.
    static time_point Now();
    // The local zone's offset from UTC now, and at any instant (daylight saving moves it).
    static std::chrono::seconds UtcOffset();
    static std::chrono::seconds UtcOffsetAt(time_point instant);

    // From `moment` on, running with the frame loop's real time.
    static void Set(time_point moment);
    // Moves a set clock by `by` (a clock that is not set is set to Now() + by first).
    static void Advance(duration by);
    static bool isSet();
    // A fixed offset instead of the system's zone; nullopt goes back to the system's.
    static void SetUtcOffset(std::optional<std::chrono::seconds> offset);
    // A function that answers Now() (Device::SetClock); empty goes back to the system clock.
    static void SetSource(std::function<time_point()> source);
    // The system clock and the system's zone again (tests).
    static void Reset();

    // A moment written as ISO 8601 with its zone: "2024-01-31T23:00:00Z",
    // "2024-01-31T23:00:00+09:00", "2024-01-31T23:00+0530" (seconds optional, 'T' or a blank
    // between date and time). Gives the instant and the offset written; nullopt, with `error`
    // saying what is wrong, for anything else (no zone, a day that does not exist ...).
    struct Moment {
        time_point utc;
        std::chrono::seconds utcOffset{0};
    };
    static std::optional<Moment> Parse(std::string_view text, std::string* error = nullptr);
};

}  // namespace engine
