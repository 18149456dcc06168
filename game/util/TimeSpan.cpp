#include "game/util/TimeSpan.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace loglark {

TimeSpan TimeSpan::FromSeconds(double seconds) {
    // Beyond 2^63 ticks the count cannot be held; stay well inside it.
    constexpr double kLimit = 9.2e11;
    if (!(std::fabs(seconds) <= kLimit))
        throw std::invalid_argument("time span of " + std::to_string(seconds) + " seconds is out of range");
    return TimeSpan(Ticks(std::llround(seconds * static_cast<double>(kPerSecond))));
}

}  // namespace loglark
