/*
 * Keeps running totals of how runs ended and how long their checks took, and turns them into JSON.
 * The outcome counters are atomics, while the timings and the verdict number share mMutex.
 * Accepted and Refused both go through Count, which also wakes whoever sits in WaitForVerdict;
 * Retried and Requeued wake nobody.
 */
#include "server/Stats.h"

#include <algorithm>
#include <vector>

namespace loglark_server {

void Stats::Count(std::atomic<std::int64_t>& counter, std::int64_t ms) {
    ++counter;
    std::lock_guard lock(mMutex);
    // The array is a ring: timing number 1024 lands in slot 0 again, over the oldest.
    mRecent[static_cast<std::size_t>(mTimed % static_cast<std::int64_t>(mRecent.size()))] = ms;
    ++mTimed;
    mTotalMs += ms;
    mMaxMs = std::max(mMaxMs, ms);
    ++mVerdicts;
    mVerdict.notify_all();
}

std::uint64_t Stats::Verdicts() {
    std::lock_guard lock(mMutex);
    return mVerdicts;
}

// Take `seen` from Verdicts() before looking at the state waited on, so a verdict in between ends
// the wait at once.
void Stats::WaitForVerdict(std::uint64_t seen, std::chrono::steady_clock::time_point until) {
    std::unique_lock lock(mMutex);
    mVerdict.wait_until(lock, until, [&] { return mVerdicts != seen; });
}

nlohmann::json Stats::ToJson() {
    nlohmann::json j;
    j["accepted"] = mAccepted.load();
    j["refused"] = mRefused.load();
    j["retried"] = mRetried.load();
    j["requeued"] = mRequeued.load();
    std::vector<std::int64_t> recent;
    std::int64_t timed = 0, total = 0, max = 0;
    {
        std::lock_guard lock(mMutex);
        timed = mTimed;
        total = mTotalMs;
        max = mMaxMs;
        // Copied so that the sort runs without the lock; until the ring is full, only its used
        // slots count.
        recent.assign(mRecent.begin(), mRecent.begin() + std::min<std::int64_t>(timed, mRecent.size()));
    }
    std::sort(recent.begin(), recent.end());
    auto at = [&](double q) {
        if (recent.empty()) return std::int64_t{0};
        // With 4 timings, 0.5 picks index 2 and 0.99 picks index 3 (3.96 cut down).
        return recent[std::min(recent.size() - 1, static_cast<std::size_t>(q * static_cast<double>(recent.size())))];
    };
    j["verifyMs"] = {
        {"count", timed}, {"mean", timed ? total / timed : 0}, {"p50", at(0.5)}, {"p99", at(0.99)}, {"max", max}};
    return j;
}

}  // namespace loglark_server
