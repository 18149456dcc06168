#include "game/util/TimeSpan.h"

#include <cmath>

namespace loglark {

TimeSpan TimeSpan::FromSeconds(double seconds) {
    // Beyond 2^63 ticks the count cannot be held; stay well inside it. A broken timer gives a
    // span to show, not an exception.
    constexpr double kLimit = 9.2e11;
    if (std::isnan(seconds)) return TimeSpan();
    seconds = std::fmax(-kLimit, std::fmin(kLimit, seconds));
    return TimeSpan(Ticks(std::llround(seconds * static_cast<double>(kPerSecond))));
}

}  // namespace loglark
