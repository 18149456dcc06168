#include "content/audio/AheadRenderer.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <thread>

#include "engine/audio/AudioClip.h"

// Under a sanitizer the allocator is the sanitizer's: glibc's heap, which malloc_trim walks, was
// never set up, and trimming it crashes.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define LOGLARK_SANITIZER_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define LOGLARK_SANITIZER_ALLOCATOR 1
#endif
#if defined(__GLIBC__) && !defined(LOGLARK_SANITIZER_ALLOCATOR)
#define LOGLARK_TRIM_HEAP 1
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace loglark_content {

namespace {

struct Job {
    enum class State { Queued, Making, Done };
    Job::State state = State::Queued;
    AheadRenderer::Maker make;
    // The clip once made, or the pending clip handed out before.
    std::shared_ptr<engine::AudioClip> clip;
    bool handedOut = false;
    int madeRate = 0;
    std::exception_ptr error;
};

struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> order;
    std::map<std::string, std::shared_ptr<Job>> jobs;
    std::vector<std::thread> workers;
    int rate = AheadRenderer::kDefaultRate;
    bool stop = false;
    bool trimDue = false;
    std::atomic<bool> stopping{false};

    ~Shared() { Halt(); }

    void Halt() {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        stopping = true;
        changed.notify_all();
        for (std::thread& w : workers)
            if (w.joinable()) w.join();
        workers.clear();
        std::lock_guard lock(mutex);
        stop = false;
        stopping = false;
    }

    // Makes a job this thread has claimed at the rate wanted now, and tells the waiters.
    void Make(const std::shared_ptr<Job>& job, std::unique_lock<std::mutex>& lock) {
        AheadRenderer::Maker make = job->make;
        const int at = rate;
        lock.unlock();
        std::shared_ptr<engine::AudioClip> clip;
        std::exception_ptr error;
        try {
            clip = make(at);
            if (!clip) throw std::runtime_error("the maker gave no clip");
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        trimDue = true;
        if (error) {
            job->error = error;
            if (job->clip && !job->clip->isReady()) job->clip->FailPending();
        } else if (at != rate && !job->handedOut) {
            // Made for a rate no longer wanted, and nobody holds it: again, at the new one.
            job->state = Job::State::Queued;
            changed.notify_all();
            return;
        } else if (job->clip && !job->clip->isReady()) {
            job->clip->Fill(std::move(*clip));
        } else {
            job->clip = std::move(clip);
        }
        job->madeRate = at;
        job->state = Job::State::Done;
        changed.notify_all();
    }

    std::shared_ptr<Job> NextQueued() {
        for (const std::string& path : order) {
            auto it = jobs.find(path);
            if (it != jobs.end() && it->second->state == Job::State::Queued) return it->second;
        }
        return nullptr;
    }

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            std::shared_ptr<Job> next;
            if (!stop && trimDue && !NextQueued()) {
                // All made: a tune's working buffers are tens of megabytes, which glibc keeps
                // in the process unless asked to give them back.
                trimDue = false;
                lock.unlock();
#if defined(LOGLARK_TRIM_HEAP)
                malloc_trim(0);
#endif
                lock.lock();
            }
            changed.wait(lock, [&] { return stop || (next = NextQueued()) != nullptr; });
            if (stop) return;
            next->state = Job::State::Making;
            Make(next, lock);
        }
    }
};

// Making sound ahead must never slow a frame: the workers run at a low priority.
void LowerPriority() {
#if defined(__linux__)
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 15);
#endif
}

// Never destroyed before the workers are joined: its destructor joins.
Shared& S() {
    static Shared shared;
    return shared;
}

using Maker = AheadRenderer::Maker;

}  // namespace

void AheadRenderer::Add(std::string path, Maker make) {
    Shared& s = S();
    {
        std::lock_guard lock(s.mutex);
        auto& job = s.jobs[path];
        if (job && job->state != Job::State::Queued) return;
        if (!job) job = std::make_shared<Job>();
        job->make = std::move(make);
        std::erase(s.order, path);
        s.order.push_back(std::move(path));
    }
    s.changed.notify_all();
}

bool AheadRenderer::Has(const std::string& path) {
    Shared& s = S();
    std::lock_guard lock(s.mutex);
    return s.jobs.count(path) > 0;
}

void AheadRenderer::SetRate(int rate) {
    Shared& s = S();
    {
        std::lock_guard lock(s.mutex);
        if (rate < 1 || rate == s.rate) return;
        s.rate = rate;
        for (auto& [path, job] : s.jobs)
            if (job->state == Job::State::Done && !job->handedOut && !job->error && job->madeRate != rate) {
                job->state = Job::State::Queued;
                job->clip.reset();
            }
    }
    s.changed.notify_all();
}

int AheadRenderer::rate() {
    Shared& s = S();
    std::lock_guard lock(s.mutex);
    return s.rate;
}

void AheadRenderer::StartAhead() {
    Shared& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.workers.empty()) return;
    // Two cores at most, and leaving one for the game; the workers yield to the game's threads.
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned count = std::clamp(cores > 2 ? cores - 2 : 1u, 1u, 2u);
    for (unsigned i = 0; i < count; ++i)
        s.workers.emplace_back([&s] {
            LowerPriority();
            s.Run();
        });
}

unsigned AheadRenderer::Workers() {
    Shared& s = S();
    std::lock_guard lock(s.mutex);
    return static_cast<unsigned>(s.workers.size());
}

std::shared_ptr<engine::AudioClip> AheadRenderer::Get(const std::string& path) {
    Shared& s = S();
    std::unique_lock lock(s.mutex);
    auto it = s.jobs.find(path);
    if (it == s.jobs.end()) return nullptr;
    const std::shared_ptr<Job> job = it->second;
    if (job->state != Job::State::Done && !s.workers.empty()) {
        // Never waits: the clip fills in when made, and is made next.
        if (!job->clip) job->clip = engine::AudioClip::CreatePending(path);
        job->handedOut = true;
        if (job->state == Job::State::Queued) {
            std::erase(s.order, path);
            s.order.insert(s.order.begin(), path);
        }
        return job->clip;
    }
    if (job->state == Job::State::Queued) {
        job->handedOut = true;
        job->state = Job::State::Making;
        s.Make(job, lock);
    } else {
        s.changed.wait(lock, [&] { return job->state == Job::State::Done; });
    }
    if (job->error) std::rethrow_exception(job->error);
    job->handedOut = true;
    return job->clip;
}

std::vector<std::string> AheadRenderer::Made() {
    Shared& s = S();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> out;
    for (const std::string& path : s.order)
        if (s.jobs[path]->state == Job::State::Done) out.push_back(path);
    return out;
}

const std::atomic<bool>& AheadRenderer::stopping() { return S().stopping; }

void AheadRenderer::Reset() {
    Shared& s = S();
    s.Halt();
    std::lock_guard lock(s.mutex);
    s.jobs.clear();
    s.order.clear();
    s.rate = kDefaultRate;
}

}  // namespace loglark_content
