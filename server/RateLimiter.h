#pragma once
// RateLimiter: a token bucket per key (a player, an address): `burst` requests at once, then
// one more every `period / burst`. Idle buckets that have refilled are dropped, so a flood of
// addresses costs bounded memory.

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace loglark_server {

struct Rate {
    double count = 0;  // requests a period; 0: no limit
    double periodSeconds = 60;
    // "30/min", "5/s", "100/h"; false when `text` is none of these.
    static bool Parse(const std::string& text, Rate& out);
};

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;
    explicit RateLimiter(Rate rate) : mRate(rate) {}

    // True when the request may go on; otherwise `retryAfterSeconds` says when it could.
    bool Take(const std::string& key, Clock::time_point now, int& retryAfterSeconds);

private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point at;
    };
    Rate mRate;
    std::mutex mMutex;
    std::unordered_map<std::string, Bucket> mBuckets;
};

}  // namespace loglark_server
