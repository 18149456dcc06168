/*
 * Runs timed tasks in order, on the pumping thread or on a worker started at first need. Pump
 * moves due entries out of the schedule one by one and, for worker tasks, blocks until each is
 * finished. The schedule and the worker's queue have separate mutexes, so a running task can still
 * post.
 */
#include "engine/platform/AdThread.h"

namespace engine {

AdThread::~AdThread() { Stop(); }

void AdThread::Post(double due, Task task) {
    std::lock_guard lock(mScheduleMutex);
    mSchedule.emplace(std::pair{due, mNextOrder++}, Entry{false, std::move(task)});
}

void AdThread::PostMain(double due, Task task) {
    std::lock_guard lock(mScheduleMutex);
    mSchedule.emplace(std::pair{due, mNextOrder++}, Entry{true, std::move(task)});
}

void AdThread::Pump(double now) {
    if (OnThread()) return;
    while (true) {
        Entry next;
        {
            // The lock ends before the task runs, or a task that posts would deadlock. Looking up
            // the first entry afresh each round also means a task posted meanwhile and already due
            // runs in this same call.
            std::lock_guard lock(mScheduleMutex);
            auto it = mSchedule.begin();
            if (it == mSchedule.end() || it->first.first > now) return;
            next = std::move(it->second);
            mSchedule.erase(it);
        }
        if (next.main)
            next.task();
        else
            RunOnThread(std::move(next.task));
    }
}

void AdThread::RunOnThread(Task task) {
    std::unique_lock lock(mMutex);
    if (!mThread.joinable()) {
        mStop = false;
        mThread = std::thread([this] { Run(); });
    }
    mQueue.push_back(std::move(task));
    mWake.notify_one();
    // The queue is already empty while its last task runs, so mBusy must be tested too.
    mDone.wait(lock, [this] { return mQueue.empty() && !mBusy; });
}

void AdThread::Run() {
    std::unique_lock lock(mMutex);
    while (true) {
        mWake.wait(lock, [this] { return mStop || !mQueue.empty(); });
        if (mStop) return;
        Task task = std::move(mQueue.front());
        mQueue.pop_front();
        mBusy = true;
        lock.unlock();
        task();
        // The task's captures (an ad, a listener's mailbox) go here, on this thread, before the
        // pump is let go.
        task = nullptr;
        lock.lock();
        mBusy = false;
        mDone.notify_all();
    }
}

void AdThread::Stop() {
    {
        std::lock_guard lock(mMutex);
        mStop = true;
        mQueue.clear();
        mWake.notify_all();
    }
    // Joined without holding mMutex, which Run needs to wake up and see mStop.
    if (mThread.joinable()) mThread.join();
    std::lock_guard lock(mMutex);
    mThread = std::thread();
    mStop = false;
}

void AdThread::Clear() {
    {
        std::lock_guard lock(mScheduleMutex);
        mSchedule.clear();
    }
    Stop();
}

std::size_t AdThread::pending() const {
    std::lock_guard lock(mScheduleMutex);
    return mSchedule.size();
}

}  // namespace engine
