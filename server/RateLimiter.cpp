/*
 * Parses rates such as 20/h and spends tokens from a bucket kept for each key. Take refills the
 * bucket for the time passed, then takes one token or says how long until one is there.
 */
#include "server/RateLimiter.h"

#include <charconv>
#include <cmath>

namespace loglark_server {

bool Rate::Parse(const std::string& text, Rate& out) {
    const auto slash = text.find('/');
    if (slash == std::string::npos) return false;
    double n = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + slash, n);
    // !(n >= 0) also refuses NaN, which from_chars can read and which n < 0 would let through.
    if (ec != std::errc() || p != text.data() + slash || !(n >= 0) || n > 1e9) return false;
    const std::string unit = text.substr(slash + 1);
    double period = 0;
    if (unit == "s")
        period = 1;
    else if (unit == "min")
        period = 60;
    else if (unit == "h")
        period = 3600;
    else if (unit == "day")
        period = 86400;
    else
        return false;
    out = Rate{n, period};
    return true;
}

bool RateLimiter::Take(const std::string& key, Clock::time_point now, int& retryAfterSeconds) {
    if (mRate.count <= 0) return true;
    const double perSecond = mRate.count / mRate.periodSeconds;
    // A rate below one a period still needs room for a whole token, or no request would ever pass.
    const double burst = std::max(1.0, mRate.count);
    std::lock_guard lock(mMutex);
    if (mBuckets.size() > 100000) {
        for (auto it = mBuckets.begin(); it != mBuckets.end();) {
            const double age = std::chrono::duration<double>(now - it->second.at).count();
            // A bucket that is full again says no more than a missing one, as a new key starts
            // with `burst` tokens.
            if (it->second.tokens + age * perSecond >= burst)
                it = mBuckets.erase(it);
            else
                ++it;
        }
    }
    auto [it, fresh] = mBuckets.try_emplace(key, Bucket{burst, now});
    Bucket& b = it->second;
    if (!fresh) {
        const double age = std::chrono::duration<double>(now - b.at).count();
        b.tokens = std::min(burst, b.tokens + std::max(0.0, age) * perSecond);
        b.at = now;
    }
    if (b.tokens >= 1) {
        b.tokens -= 1;
        return true;
    }
    // At 20/h an empty bucket gains 1/180 of a token a second, so the wait is 180 seconds.
    retryAfterSeconds = static_cast<int>(std::ceil((1 - b.tokens) / perSecond));
    if (retryAfterSeconds < 1) retryAfterSeconds = 1;
    return false;
}

}  // namespace loglark_server
