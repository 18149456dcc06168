#include "content/audio/AheadRenderer.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <thread>

#include "engine/audio/AudioClip.h"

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
    std::shared_ptr<engine::AudioClip> clip;
    std::exception_ptr error;
};

struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> order;
    std::map<std::string, std::shared_ptr<Job>> jobs;
    std::vector<std::thread> workers;
    bool stop = false;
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
        stop = false;
        stopping = false;
    }

    // Makes a job this thread has claimed, and tells the waiters.
    void Make(const std::shared_ptr<Job>& job, std::unique_lock<std::mutex>& lock) {
        AheadRenderer::Maker make = job->make;
        lock.unlock();
        std::shared_ptr<engine::AudioClip> clip;
        std::exception_ptr error;
        try {
            clip = make();
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        job->clip = std::move(clip);
        job->error = error;
        job->state = Job::State::Done;
        changed.notify_all();
    }

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            std::shared_ptr<Job> next;
            for (const std::string& path : order) {
                auto it = jobs.find(path);
                if (it != jobs.end() && it->second->state == Job::State::Queued) {
                    next = it->second;
                    break;
                }
            }
            if (stop || !next) return;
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

// Never destroyed before the worker is joined: its destructor joins.
Shared& S() {
    static Shared shared;
    return shared;
}

using Maker = AheadRenderer::Maker;

}  // namespace

void AheadRenderer::Add(std::string path, Maker make) {
    Shared& s = S();
    std::lock_guard lock(s.mutex);
    auto& job = s.jobs[path];
    if (job && job->state != Job::State::Queued) return;
    job = std::make_shared<Job>();
    job->make = std::move(make);
    std::erase(s.order, path);
    s.order.push_back(std::move(path));
}

bool AheadRenderer::Has(const std::string& path) {
    Shared& s = S();
    std::lock_guard lock(s.mutex);
    return s.jobs.count(path) > 0;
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

std::shared_ptr<engine::AudioClip> AheadRenderer::Get(const std::string& path) {
    Shared& s = S();
    std::unique_lock lock(s.mutex);
    auto it = s.jobs.find(path);
    if (it == s.jobs.end()) return nullptr;
    const std::shared_ptr<Job> job = it->second;
    if (job->state == Job::State::Queued) {
        job->state = Job::State::Making;
        s.Make(job, lock);
    } else {
        s.changed.wait(lock, [&] { return job->state == Job::State::Done; });
    }
    if (job->error) std::rethrow_exception(job->error);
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
}

}  // namespace loglark_content
