/*
 * Takes queued runs from the store, has the verifier judge them and writes each verdict back, on
 * several worker threads beside one upkeep thread. A claimed run is held under a lease, so one
 * whose worker fails to report returns to the queue later. Submissions call Wake, which ends the
 * workers' idle wait. The mutex guards the stop flag, the wake count and the number of busy
 * workers; Stop relies on that number to let work in hand finish before it cancels the rest.
 */
#include "server/WorkerPool.h"

#include <chrono>

#include "server/Log.h"

namespace loglark_server {

WorkerPool::WorkerPool(Store& store, Verifier& verifier, GameIdentity game, Stats& stats, Settings settings)
    : mStore(store), mVerifier(verifier), mGame(std::move(game)), mStats(stats), mSettings(settings) {}

// The threads use this object's members and must be joined before those go; after an earlier Stop
// this does nothing.
WorkerPool::~WorkerPool() { Stop(0); }

// The lease outlasts the wall-clock cap, by default 60000 + 30000 = 90000 ms, so a run is not
// handed out again while its game is still being played.
std::int64_t WorkerPool::LeaseMs() const { return mVerifier.limits().wallMs + 30000; }

void WorkerPool::Start() {
    // This server's own runs in hand when it last stopped are taken up again at once.
    const std::int64_t back = mStore.RequeueStale(NowMs(), true);
    if (back > 0) LogLine("queue: " + std::to_string(back) + " run(s) left in verification go back to the queue");
    for (int i = 0; i < mSettings.workers; ++i) mThreads.emplace_back([this] { Work(); });
    mThreads.emplace_back([this] { Maintain(); });
}

void WorkerPool::Wake() {
    {
        // The count is what a worker compares, so a wake that arrives while it is busy is not
        // lost. Both kinds of thread wait on mWake, and notifying just one could reach the upkeep
        // thread, which ignores wakes.
        std::lock_guard lock(mMutex);
        ++mWakes;
    }
    mWake.notify_all();
}

void WorkerPool::Stop(std::int64_t graceMs) {
    {
        std::unique_lock lock(mMutex);
        if (mThreads.empty()) return;
        mStopping = true;
        mWake.notify_all();
        if (!mIdle.wait_for(lock, std::chrono::milliseconds(graceMs), [&] { return mBusy == 0; }))
            LogLine("stopping: the runs still being verified go back to the queue");
    }
    // Killed games come back as uncounted Retry verdicts, which the workers still put in the queue
    // before they end. The join happens without the mutex, because they need it to finish.
    mVerifier.CancelAll();
    for (auto& t : mThreads) t.join();
    mThreads.clear();
}

void WorkerPool::Maintain() {
    auto next = std::chrono::steady_clock::now();
    for (;;) {
        {
            std::unique_lock lock(mMutex);
            // Only stopping ends this wait early. The first pass is due at once, later ones 10
            // seconds after the previous pass began.
            if (mWake.wait_until(lock, next, [&] { return mStopping; })) return;
        }
        next = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        try {
            const std::int64_t now = NowMs();
            if (const std::int64_t back = mStore.RequeueStale(now, false); back > 0) {
                LogLine("queue: " + std::to_string(back) + " run(s) whose verification stopped go back to the queue");
                for (std::int64_t i = 0; i < back; ++i) Wake();
            }
            if (const std::int64_t gone = mStore.ForgetRefused(now - mSettings.keepRefusedMs); gone > 0)
                LogLine("queue: " + std::to_string(gone) + " old refused run(s) forgotten");
        } catch (const std::exception& e) {
            LogLine(std::string("queue upkeep failed: ") + e.what());
        }
    }
}

void WorkerPool::Work() {
    for (;;) {
        std::uint64_t seen = 0;
        {
            std::lock_guard lock(mMutex);
            if (mStopping) return;
            // The count is noted before the claim, so a submission arriving just after an empty
            // claim still differs from it and cuts the wait short. Raising mBusy under the same
            // lock keeps Stop from seeing an idle pool while a claim is under way.
            seen = mWakes;
            ++mBusy;
        }
        std::optional<ClaimedRun> run;
        try {
            const std::int64_t now = NowMs();
            run = mStore.ClaimRun(now, now + LeaseMs());
        } catch (const std::exception& e) {
            LogLine(std::string("queue: cannot take a run: ") + e.what());
        }
        if (run) {
            const auto t0 = std::chrono::steady_clock::now();
            Verdict v = mVerifier.Verify(run->replay, run->claimed, mGame);
            const std::int64_t ms =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
            // With maxAttempts at 3, a counted failure on attempt 2 goes back to the queue and one
            // on attempt 3 becomes a refusal. Uncounted ones are requeued whatever the number.
            if (v.kind == Verdict::Kind::Retry && v.countAttempt && run->attempt >= mSettings.maxAttempts)
                v = Verdict{Verdict::Kind::Refused, "the run could not be verified (" + std::to_string(run->attempt) +
                                                        " tries; " + v.reason + ")"};
            try {
                const std::int64_t now = NowMs();
                if (v.kind == Verdict::Kind::Accepted) {
                    const Store::Accepted a = mStore.Accept(*run, v.run, now, ms);
                    if (a == Store::Accepted::Yes) {
                        mStats.Accepted(ms);
                        LogLine("run " + run->id + " accepted: score " + std::to_string(v.run.score) + " (" +
                                std::to_string(ms) + " ms)");
                    } else if (a == Store::Accepted::SameRun) {
                        const std::int64_t score = v.run.score;
                        // The verdict changes to Refused here and is then recorded by the next
                        // test, which is why that is a separate if. The score is saved first,
                        // since the assignment clears v.run.
                        v = Verdict{Verdict::Kind::Refused,
                                    "the same run as one already counted, sent in another file"};
                        v.replayed = score;
                    }
                }
                if (v.kind == Verdict::Kind::Refused) {
                    if (mStore.Refuse(*run, v.reason, v.replayed, now, ms)) mStats.Refused(ms);
                    LogLine("run " + run->id + " refused: " + v.reason);
                } else if (v.kind == Verdict::Kind::Retry) {
                    mStore.Requeue(*run, v.countAttempt);
                    Wake();
                    if (v.countAttempt)
                        mStats.Retried();
                    else
                        mStats.Requeued();
                    LogLine("run " + run->id + " back in the queue: " + v.reason);
                }
            } catch (const std::exception& e) {
                // The lease runs out and the run is taken again.
                LogLine("run " + run->id + ": cannot record the verdict: " + e.what());
            }
        }
        // The worker counts as busy until its verdict has been handed to the store, so Stop's
        // grace period covers the recording too.
        std::unique_lock lock(mMutex);
        --mBusy;
        if (mBusy == 0) mIdle.notify_all();
        if (mStopping) return;
        // Nothing waiting: a submission wakes a worker; another server's runs are looked for
        // every few seconds.
        if (!run) mWake.wait_for(lock, std::chrono::seconds(5), [&] { return mStopping || mWakes != seen; });
    }
}

}  // namespace loglark_server
