#pragma once
// Stats: the counters an operator watches: runs accepted, refused and retried since the server
// started, and how long verifications take (the last 1024 of them).

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <nlohmann/json.hpp>

namespace loglark_server {

class Stats {
public:
    void Accepted(std::int64_t ms) { Count(mAccepted, ms); }
    void Refused(std::int64_t ms) { Count(mRefused, ms); }
    void Retried() { ++mRetried; }
    void Requeued() { ++mRequeued; }
    // {"accepted", "refused", "retried", "verifyMs": {"count", "mean", "p50", "p99", "max"}}
    nlohmann::json ToJson();

    // Verdicts so far; WaitForVerdict returns when there are more than `seen`, or at `until`.
    std::uint64_t Verdicts();
    void WaitForVerdict(std::uint64_t seen, std::chrono::steady_clock::time_point until);

private:
    void Count(std::atomic<std::int64_t>& counter, std::int64_t ms);

    std::atomic<std::int64_t> mAccepted{0}, mRefused{0}, mRetried{0}, mRequeued{0};
    std::mutex mMutex;
    std::condition_variable mVerdict;
    std::uint64_t mVerdicts = 0;
    std::array<std::int64_t, 1024> mRecent{};
    std::int64_t mTimed = 0, mTotalMs = 0, mMaxMs = 0;
};

}  // namespace loglark_server
