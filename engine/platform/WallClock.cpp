/*
 * Answers the current instant from a source function, a set moment that runs on with
 * Time::unscaledTime, or the system clock, tried in that order. These calls share one State, where
 * Set and SetSource each clear the other's field, so the two are not in force together. The UTC
 * offset is held apart from them and survives both. Parse touches none of this: it turns ISO 8601
 * text into an instant and the offset written with it.
 */
#include "engine/platform/WallClock.h"

#include <ctime>

#include "engine/core/Time.h"

namespace engine {

namespace {

struct State {
    std::function<WallClock::time_point()> source;
    std::optional<WallClock::time_point> moment;  // the set moment ...
    double setAt = 0.0;                           // ... and the frame loop's real time then
    std::optional<std::chrono::seconds> offset;
};

State& S() {
    static State s;
    return s;
}

// Real seconds since the clock was set. Time::Reset (tests) may take the frame clock back
// below the mark: the set clock then stands at its moment rather than run backwards.
WallClock::duration Elapsed() {
    const double seconds = Time::unscaledTime() - S().setAt;
    // Written as a negation so that a NaN counts as no time passed, too.
    if (!(seconds > 0.0)) return WallClock::duration::zero();
    return std::chrono::duration_cast<WallClock::duration>(std::chrono::duration<double>(seconds));
}

// Reads exactly n digits from `at`; signs and blanks are refused. The length is tested first, so
// Parse may ask for a position past the end. `out` changes only on success.
bool Digits(std::string_view s, std::size_t at, std::size_t n, int& out) {
    if (at + n > s.size()) return false;
    int v = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    out = v;
    return true;
}

std::optional<WallClock::Moment> Fail(std::string* error, std::string what) {
    if (error) *error = std::move(what);
    return std::nullopt;
}

}  // namespace

WallClock::time_point WallClock::Now() {
    State& s = S();
    if (s.source) return s.source();
    if (s.moment) return *s.moment + Elapsed();
    return std::chrono::system_clock::now();
}

std::chrono::seconds WallClock::UtcOffset() { return UtcOffsetAt(Now()); }

std::chrono::seconds WallClock::UtcOffsetAt(time_point instant) {
    if (S().offset) return *S().offset;
    const std::time_t t = std::chrono::system_clock::to_time_t(instant);
    // tm_gmtoff is in seconds, positive east of UTC, and includes daylight saving at that instant.
    std::tm local{};
    if (!localtime_r(&t, &local)) return std::chrono::seconds(0);
    return std::chrono::seconds(local.tm_gmtoff);
}

void WallClock::Set(time_point moment) {
    State& s = S();
    s.source = nullptr;
    s.moment = moment;
    s.setAt = Time::unscaledTime();
}

// Moves the moment and leaves setAt alone, so the time already run still counts. Set to 12:00,
// then advanced one hour after 10 real seconds, the clock reads 13:00:10. A source is read once
// here and then dropped by Set.
void WallClock::Advance(duration by) {
    // A clock on the system or on a source is first set where it stands.
    if (!S().moment) Set(Now());
    *S().moment += by;
}

bool WallClock::isSet() { return S().moment.has_value() || static_cast<bool>(S().source); }

void WallClock::SetUtcOffset(std::optional<std::chrono::seconds> offset) { S().offset = offset; }

void WallClock::SetSource(std::function<time_point()> source) {
    State& s = S();
    s.moment.reset();
    s.source = std::move(source);
}

void WallClock::Reset() { S() = State{}; }

std::optional<WallClock::Moment> WallClock::Parse(std::string_view text, std::string* error) {
    using namespace std::chrono;
    const std::string shown = "\"" + std::string(text) + "\"";
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    // Each size test stands before the index it guards; the order matters.
    if (!Digits(text, 0, 4, y) || text.size() < 5 || text[4] != '-' || !Digits(text, 5, 2, mo) || text.size() < 8 ||
        text[7] != '-' || !Digits(text, 8, 2, d))
        return Fail(error, shown + " does not start with a date YYYY-MM-DD");
    // ok() knows month lengths and leap years: 2024-02-29 passes, 2023-02-29 and month 13 do not.
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (!date.ok()) return Fail(error, shown + ": no such day");
    // The range of the system clock's time points, with a margin for the offset.
    if (y < 1700 || y > 2200) return Fail(error, shown + ": the year must be 1700 to 2200");
    if (text.size() < 11 || (text[10] != 'T' && text[10] != ' '))
        return Fail(error, shown + ": the date must be followed by 'T' and a time HH:MM[:SS]");
    std::size_t at = 11;
    if (!Digits(text, at, 2, h) || text.size() < at + 3 || text[at + 2] != ':' || !Digits(text, at + 3, 2, mi))
        return Fail(error, shown + ": the time must be HH:MM or HH:MM:SS");
    at += 5;
    if (at < text.size() && text[at] == ':') {
        if (!Digits(text, at + 1, 2, sec)) return Fail(error, shown + ": the seconds must be two digits");
        at += 3;
    }
    // Two digits can still be out of range. 24:00 and a leap second's :60 are refused as well.
    if (h > 23 || mi > 59 || sec > 59) return Fail(error, shown + ": no such time of day");
    if (at >= text.size())
        return Fail(error, shown + " has no time zone: end it with Z (UTC) or an offset such as +09:00");
    int offsetSeconds = 0;
    if (text[at] == 'Z' || text[at] == 'z') {
        ++at;
    } else if (text[at] == '+' || text[at] == '-') {
        const int sign = text[at] == '-' ? -1 : 1;
        int oh = 0, om = 0;
        if (!Digits(text, at + 1, 2, oh)) return Fail(error, shown + ": the offset must be +HH:MM or +HHMM");
        // The colon is optional: in "+05:30" the minutes start one place later than in "+0530".
        // Both give 5 * 3600 + 30 * 60 = 19800 seconds.
        std::size_t m = at + 3;
        if (m < text.size() && text[m] == ':') ++m;
        if (!Digits(text, m, 2, om)) return Fail(error, shown + ": the offset must be +HH:MM or +HHMM");
        if (oh > 18 || om > 59) return Fail(error, shown + ": no such offset");
        offsetSeconds = sign * (oh * 3600 + om * 60);
        at = m + 2;
    } else {
        return Fail(error, shown + ": unexpected text after the time");
    }
    if (at != text.size()) return Fail(error, shown + ": unexpected text after the zone");
    // sys_days is used for its arithmetic only: this is still the time on the written zone's dial.
    // Taking the offset away gives UTC, so 23:00+09:00 becomes 14:00 UTC.
    const auto localTime = sys_days{date} + hours{h} + minutes{mi} + seconds{sec};
    Moment m;
    m.utcOffset = seconds{offsetSeconds};
    m.utc = time_point{duration_cast<duration>((localTime - m.utcOffset).time_since_epoch())};
    return m;
}

}  // namespace engine
