/*
 * Runs coroutines for components, one step at a time. Start takes over a routine's frame and runs
 * it to its first wait; each Tick then finds the innermost routine of every entry, tests its wait
 * and resumes it if that is over. Entries live in one shared vector, in start order. While a
 * routine runs, stopping only marks entries or frees idle ones, and the vector is compacted
 * afterwards so that indexes hold.
 */
#include "engine/core/Routine.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace engine {

void Routine::Awaiter::await_resume() const {
    // The parent is empty when the child had already ended and nothing was suspended.
    if (parent) {
        parent.promise().child = {};
        parent.promise().wait.kind = RoutineWait::Kind::None;
    }
    // An error in a nested routine comes out of the parent's co_await, where the parent may catch
    // it.
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

void detail::SuspendFor(Routine::Handle h, RoutineWait::Kind kind, double seconds) {
    RoutineWait& w = h.promise().wait;
    w.kind = kind;
    w.frame = Time::frameCount();
    w.condition = nullptr;
    if (kind == RoutineWait::Kind::Scaled) w.until = Time::time() + seconds;
    if (kind == RoutineWait::Kind::Realtime) w.until = Time::unscaledTime() + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) {
    detail::SuspendFor(h, RoutineWait::Kind::Until, 0);
    h.promise().wait.condition = std::move(condition);
}

void WaitWhile::await_suspend(Routine::Handle h) {
    detail::SuspendFor(h, RoutineWait::Kind::While, 0);
    h.promise().wait.condition = std::move(condition);
}

namespace {

struct Entry {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    Routine::Handle top;
    bool stopped = false;
    bool running = false;
};

struct Scheduler {
    std::vector<Entry> entries;
    std::uint64_t nextId = 1;
    int ticking = 0;
};

Scheduler& S() {
    static Scheduler s;
    return s;
}

bool WaitOver(const RoutineWait& w) {
    // Even a wait of 0 seconds lasts into a later frame, because the frame it began in is ruled
    // out first.
    if (Time::frameCount() <= w.frame) return false;
    switch (w.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::NextFrame: return true;
        // The small margin absorbs rounding in the summed clock: a wait until 2.5 also ends at
        // 2.4999999999.
        case RoutineWait::Kind::Scaled: return Time::time() + 1e-9 >= w.until;
        case RoutineWait::Kind::Realtime: return Time::unscaledTime() + 1e-9 >= w.until;
        case RoutineWait::Kind::Until: return w.condition();
        case RoutineWait::Kind::While: return !w.condition();
        case RoutineWait::Kind::Child: return false;
    }
    return false;
}

// If A awaits B and B awaits C, only C may be resumed, since A and B are suspended on their
// children. When C ends, its final awaiter goes straight on into B.
Routine::Handle Innermost(Routine::Handle h) {
    while (h.promise().child && !h.promise().child.done()) h = h.promise().child;
    return h;
}

// Destroying the outer frame also ends the awaited temporaries in it, and with them the nested
// frames they own. The entry itself stays, marked as stopped, until Compact.
void DestroyEntry(Entry& e) {
    if (e.top) e.top.destroy();
    e.top = {};
    e.stopped = true;
}

// Drops finished and stopped entries, keeping the start order.
void Compact() {
    auto& v = S().entries;
    std::size_t w = 0;
    for (std::size_t r = 0; r < v.size(); ++r) {
        if (!v[r].stopped) {
            if (w != r) v[w] = std::move(v[r]);
            ++w;
        }
    }
    v.resize(w);
}

// Resumes an entry; returns the error it threw, if any.
std::exception_ptr Resume(std::size_t index, Routine::Handle h) {
    // No compaction while a routine runs: it may start or stop others, and the index must hold.
    ++S().ticking;
    // Tells Stop, StopAll and Clear not to destroy a frame that is executing.
    S().entries[index].running = true;
    h.resume();
    --S().ticking;
    Entry& e = S().entries[index];  // the vector may have grown meanwhile
    e.running = false;
    std::exception_ptr error;
    if (e.top.done()) {
        // Copied out before DestroyEntry frees the promise that holds it.
        error = e.top.promise().error;
        DestroyEntry(e);
    } else if (e.stopped) {
        // The routine was stopped during its own step; now that it is suspended, its frame can be
        // freed.
        DestroyEntry(e);
    }
    return error;
}

}  // namespace

Coroutine RoutineScheduler::Start(Component* owner, Routine routine) {
    // The Coroutine returned here has id 0, which names no routine, as ids start at 1.
    if (!routine.valid() || routine.done()) return {};
    Scheduler& s = S();
    Entry e;
    e.id = s.nextId++;
    e.owner = owner;
    e.top = routine.release();
    s.entries.push_back(e);
    const std::size_t index = s.entries.size() - 1;
    // Runs at once up to its first wait, as the caller expects.
    if (auto error = Resume(index, S().entries[index].top)) std::rethrow_exception(error);
    return Coroutine{e.id};
}

// Both id and owner must match, so a component cannot stop another's routine. A routine that stops
// itself still runs on to its next suspension.
void RoutineScheduler::Stop(Component* owner, Coroutine c) {
    for (Entry& e : S().entries) {
        if (e.id == c.id && e.owner == owner && !e.stopped) {
            if (e.running)
                e.stopped = true;
            else
                DestroyEntry(e);
        }
    }
    if (S().ticking == 0) Compact();
}

void RoutineScheduler::StopAll(Component* owner) {
    bool any = false;
    for (Entry& e : S().entries) {
        if (e.owner == owner && !e.stopped) {
            any = true;
            if (e.running)
                e.stopped = true;
            else
                DestroyEntry(e);
        }
    }
    if (any && S().ticking == 0) Compact();
}

bool RoutineScheduler::IsRunning(Coroutine c) {
    for (const Entry& e : S().entries)
        if (e.id == c.id) return !e.stopped && e.top && !e.top.done();
    return false;
}

void RoutineScheduler::Tick() {
    Scheduler& s = S();
    ++s.ticking;
    std::exception_ptr firstError;
    const std::size_t count = s.entries.size();  // routines started during the tick wait for the next
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = s.entries[i];
        if (e.stopped || !e.top) continue;
        Routine::Handle inner = Innermost(e.top);
        if (!WaitOver(inner.promise().wait)) continue;
        inner.promise().wait.condition = nullptr;
        inner.promise().wait.kind = RoutineWait::Kind::None;
        // An error does not keep the other routines from their turn; the first is thrown after the
        // loop and later ones are dropped.
        if (auto error = Resume(i, inner); error && !firstError) firstError = error;
    }
    --s.ticking;
    Compact();
    if (firstError) std::rethrow_exception(firstError);
}

std::size_t RoutineScheduler::Count() {
    std::size_t n = 0;
    for (const Entry& e : S().entries)
        if (!e.stopped) ++n;
    return n;
}

// Running routines are only marked here, and Resume frees them once they suspend or end.
void RoutineScheduler::Clear() {
    for (Entry& e : S().entries)
        if (!e.running)
            DestroyEntry(e);
        else
            e.stopped = true;
    if (S().ticking == 0) Compact();
}

}  // namespace engine
