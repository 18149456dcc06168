#pragma once
// AdThread: the thread of a local ad network, where its SDK events are raised, as a phone's ad
// SDK raises them off the game's thread.
//
//   thread.Post(now + 1.5, [ad] { ad->OnAdLoaded.Raise(); });   // on the network's thread
//   thread.PostMain(now + 30, [] { RetryLoad(); });              // inside Pump, on the caller's
//   thread.Pump(Time::unscaledTime());                           // once a frame, main thread
//
// Nothing runs until Pump is given a time at or after the task's: then every such task runs in
// the order of its time (ties in the order posted), and Pump returns only when they have run.
// So an answer arrives on a frame fixed when its request was made (a seeded run gets it on the
// same frame every time), yet it is raised on another thread, and whoever listens must hand it
// over to the game's thread. Post, PostMain and Pump are for the main thread; a task may post
// more tasks (from the network's thread too), which a later Pump runs.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace engine {

class AdThread {
public:
    using Task = std::function<void()>;

    AdThread() = default;
    // Waits for the task running, drops the others.
    ~AdThread();
    AdThread(const AdThread&) = delete;
    AdThread& operator=(const AdThread&) = delete;

    // Runs `task` on the network's thread once Pump reaches `due`.
    void Post(double due, Task task);
    // Runs `task` inside Pump, on the thread that pumps.
    void PostMain(double due, Task task);
    // Runs every task due by `now`, each on its thread, and returns when they have all run.
    // Called from the network's own thread it does nothing (it would wait for itself).
    void Pump(double now);
    // Drops every task not yet run and ends the thread (it starts again when needed).
    void Clear();

    std::size_t pending() const;
    bool OnThread() const { return std::this_thread::get_id() == mThread.get_id(); }

private:
    struct Entry {
        bool main = false;
        Task task;
    };
    void Run();
    void RunOnThread(Task task);
    void Stop();

    // Keyed by (due, order posted).
    mutable std::mutex mScheduleMutex;
    std::map<std::pair<double, std::uint64_t>, Entry> mSchedule;
    std::uint64_t mNextOrder = 0;

    std::mutex mMutex;
    std::condition_variable mWake;
    std::condition_variable mDone;
    std::deque<Task> mQueue;
    bool mBusy = false;
    bool mStop = false;
    std::thread mThread;
};

}  // namespace engine
