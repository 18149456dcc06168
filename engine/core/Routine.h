#pragma once
// Routines: C++20 coroutines resumed once per frame by the frame loop.
//
//   Routine Co_Blink() {
//       co_await WaitForSeconds(0.5f);        // game time: stops while the time scale is 0
//       co_await WaitForSecondsRealtime(1);   // real time
//       co_await NextFrame();
//       co_await WaitUntil([this] { return ready; });
//       co_await Co_Other();                  // runs another routine to its end
//   }
//   StartCoroutine(Co_Blink());
//
// A routine belongs to the component that started it: it stops (and its frame is freed) when
// the component's object is deactivated or destroyed, or on StopCoroutine / StopAllCoroutines.
// A suspension always lasts into a later frame, except a WaitUntil / WaitWhile whose condition
// already holds, which goes straight on.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/BlockPool.h"

namespace engine {

class Component;

struct RoutineWait {
    enum class Kind { None, NextFrame, Scaled, Realtime, Until, While, Child };
    Kind kind = Kind::None;
    double until = 0.0;      // Scaled / Realtime: the clock value to reach
    std::int64_t frame = 0;  // the frame in which the routine suspended
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> child;  // the nested routine being awaited
        std::coroutine_handle<> continuation;       // the routine awaiting this one
        std::exception_ptr error;

        // Routines start per tap and per trunk: their frames are recycled, not heap-allocated.
        static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { BlockPool::Free(frame, size); }

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (auto c = h.promise().continuation) return c;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : mHandle(h) {}
    Routine(Routine&& o) noexcept : mHandle(std::exchange(o.mHandle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            mHandle = std::exchange(o.mHandle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(mHandle); }
    bool done() const { return !mHandle || mHandle.done(); }
    Handle release() { return std::exchange(mHandle, {}); }

    // Awaiting a routine runs it at once and goes on when it ends.
    // The child's frame belongs to the awaited Routine object, which ends with the co_await
    // expression; the parent forgets it on resuming, so that nothing reads the freed frame.
    struct Awaiter {
        Handle child;
        Handle parent;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle awaiting) noexcept {
            parent = awaiting;
            child.promise().continuation = awaiting;
            awaiting.promise().child = child;
            awaiting.promise().wait.kind = RoutineWait::Kind::Child;
            return child;
        }
        void await_resume() const;
    };
    Awaiter operator co_await() & noexcept { return Awaiter{mHandle, {}}; }
    Awaiter operator co_await() && noexcept { return Awaiter{mHandle, {}}; }

private:
    void Reset() {
        if (mHandle) mHandle.destroy();
        mHandle = {};
    }
    Handle mHandle;
};

// The awaitables. Each records what the routine waits for in its promise.
namespace detail {
void SuspendFor(Routine::Handle h, RoutineWait::Kind kind, double seconds);
}

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendFor(h, RoutineWait::Kind::NextFrame, 0); }
    void await_resume() const noexcept {}
};

// Game time: scaled by the time scale.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendFor(h, RoutineWait::Kind::Scaled, seconds); }
    void await_resume() const noexcept {}
};

// Real time: runs on while the time scale is 0.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendFor(h, RoutineWait::Kind::Realtime, seconds); }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    explicit WaitUntil(std::function<bool()> f) : condition(std::move(f)) {}
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

struct WaitWhile {
    explicit WaitWhile(std::function<bool()> f) : condition(std::move(f)) {}
    std::function<bool()> condition;
    bool await_ready() const { return !condition(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// What StartCoroutine gives back: names one running routine for StopCoroutine.
struct Coroutine {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Coroutine&) const = default;
};

// Runs the routines of every component. Owned by the frame loop.
class RoutineScheduler {
public:
    static Coroutine Start(Component* owner, Routine routine);
    static void Stop(Component* owner, Coroutine c);
    static void StopAll(Component* owner);
    // True while the routine has not ended or been stopped.
    static bool IsRunning(Coroutine c);
    // Resumes every routine whose wait is over. A routine that throws is stopped and the
    // error is thrown on from here.
    static void Tick();
    static std::size_t Count();
    // Stops every routine (tests, shutdown).
    static void Clear();
};

}  // namespace engine
