#pragma once
// WorkerPool: threads that take runs from the queue in the database, oldest first, have the
// Verifier replay them and write the verdict back. A run whose game failed for no fault of the
// run (a worker killed from outside, a crash) is tried again, up to `maxAttempts` times; runs
// left half-verified by a server that died go back to the queue when their lease runs out (at
// once when this server starts).

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "server/Stats.h"
#include "server/Store.h"
#include "server/Verifier.h"

namespace loglark_server {

class WorkerPool {
public:
    struct Settings {
        int workers = 2;
        int maxAttempts = 3;
        std::int64_t keepRefusedMs = 30LL * 86400 * 1000;
    };
    WorkerPool(Store& store, Verifier& verifier, GameIdentity game, Stats& stats, Settings settings);
    ~WorkerPool();

    void Start();
    // A run was queued: a waiting worker takes it now rather than at its next look.
    void Wake();
    // Stops taking runs; the runs in hand get `graceMs` to finish, then their games are
    // killed and the runs go back to the queue.
    void Stop(std::int64_t graceMs);

private:
    void Work();
    void Maintain();
    std::int64_t LeaseMs() const;

    Store& mStore;
    Verifier& mVerifier;
    GameIdentity mGame;
    Stats& mStats;
    Settings mSettings;

    std::mutex mMutex;
    std::condition_variable mWake, mIdle;
    bool mStopping = false;
    std::uint64_t mWakes = 0;
    int mBusy = 0;
    std::vector<std::thread> mThreads;
};

}  // namespace loglark_server
