/*
 * Keeps shared looks in one map and has a missing one made by whoever asks first: that thread
 * marks the entry, releases the lock, runs the maker and stores the result, while others asking
 * for the same entry sleep until it is done. A single worker thread runs queued jobs in the
 * background until the queue is empty. One mutex guards map and queue; the condition variable
 * reports a finished entry or a finished worker.
 */
#include "content/world/LookCache.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <typeindex>
#include <typeinfo>

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace loglark_content {

namespace {

struct Entry {
    // True while one thread runs the maker with the mutex released; others wait for it to turn
    // false.
    bool making = false;
    std::shared_ptr<void> value;
};

struct Key {
    std::type_index type;
    std::string key;
};
// What a lookup is made of; compared with the keys in place.
struct KeyView {
    std::type_index type;
    std::string_view key;
};
// is_transparent lets find take a KeyView, so a lookup copies no string. Type is compared first:
// one name under two types gives two entries.
struct KeyOrder {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        if (a.type != b.type) return a.type < b.type;
        return std::string_view(a.key) < std::string_view(b.key);
    }
};

struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::map<Key, Entry, KeyOrder> entries;
    std::deque<std::function<void()>> jobs;
    std::thread worker;
    bool working = false;
    std::atomic<bool> stopping{false};

    ~Shared() { Stop(); }

    void Stop() {
        stopping = true;
        {
            std::lock_guard lock(mutex);
            jobs.clear();
        }
        // The mutex is let go before the join, since Run needs it to notice the stop; a join under
        // the lock would never end.
        if (worker.joinable()) worker.join();
        stopping = false;
    }

    void Run() {
#if defined(__linux__)
        // Making looks ahead must never slow a frame.
        setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 15);
#endif
        for (;;) {
            std::function<void()> job;
            {
                std::lock_guard lock(mutex);
                if (jobs.empty() || stopping) {
                    working = false;
                    changed.notify_all();
                    return;
                }
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            try {
                job();
            } catch (...) {
                // The one asking for it on the game thread makes it again and meets the error there.
            }
        }
    }
};

Shared& S() {
    static Shared shared;
    return shared;
}

}  // namespace

std::shared_ptr<void> LookCache::GetErased(const std::type_info& type, std::string_view key, MakeFn make, void* maker) {
    Shared& s = S();
    std::unique_lock lock(s.mutex);
    auto it = s.entries.find(KeyView{type, key});
    if (it == s.entries.end()) it = s.entries.emplace(Key{type, std::string(key)}, Entry{}).first;
    // The reference stays good while the lock is released, because std::map keeps its nodes in
    // place when others are inserted. A maker may Get other keys but not its own, which would wait
    // for itself.
    Entry& e = it->second;
    s.changed.wait(lock, [&] { return !e.making; });
    if (e.value) return e.value;
    e.making = true;
    lock.unlock();
    std::shared_ptr<void> value;
    try {
        value = make(maker);
    } catch (...) {
        // Waiters are woken on failure too; the first of them to get the lock tries its own maker.
        lock.lock();
        e.making = false;
        s.changed.notify_all();
        throw;
    }
    lock.lock();
    e.making = false;
    e.value = value;
    s.changed.notify_all();
    return value;
}

bool LookCache::HasErased(const std::type_info& type, std::string_view key) {
    Shared& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.entries.find(KeyView{type, key});
    return it != s.entries.end() && it->second.value && !it->second.making;
}

void LookCache::AddAhead(std::function<void()> job) {
    Shared& s = S();
    std::lock_guard lock(s.mutex);
    s.jobs.push_back(std::move(job));
}

void LookCache::StartAhead() {
    Shared& s = S();
    std::unique_lock lock(s.mutex);
    // Jobs added while the worker runs need no new start: it takes from the queue until that is
    // empty.
    if (s.working || s.jobs.empty()) return;
    if (s.worker.joinable()) {
        // The last worker has finished (working is false); reap it before starting another.
        lock.unlock();
        s.worker.join();
        lock.lock();
    }
    s.working = true;
    s.worker = std::thread([&s] { s.Run(); });
}

void LookCache::WaitAhead() {
    Shared& s = S();
    std::unique_lock lock(s.mutex);
    // Returns at once if StartAhead was never called, even with jobs queued.
    s.changed.wait(lock, [&] { return !s.working; });
}

void LookCache::Reset() {
    Shared& s = S();
    s.Stop();
    std::lock_guard lock(s.mutex);
    s.working = false;
    s.entries.clear();
}

const std::atomic<bool>& LookCache::stopping() { return S().stopping; }

int LookCache::count() {
    Shared& s = S();
    std::lock_guard lock(s.mutex);
    int n = 0;
    // An entry whose maker threw stays in the map without a value and is not counted.
    for (const auto& [key, e] : s.entries)
        if (e.value) ++n;
    return n;
}

}  // namespace loglark_content
