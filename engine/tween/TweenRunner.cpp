/*
 * Keeps the pool of tween records and moves tweens through time. Update walks the active list and
 * hands each due tween to GotoTime, which captures start values, works out the loop, writes the
 * value and then runs the callbacks. A sequence goes through DriveSequence and Step instead, which
 * call GotoTime again for the nested tweens. User code can run in the middle of this, so a killed
 * record is only marked, and its slot is freed by Compact once gDepth is back to 0. Code that goes
 * on after a callback first compares generation and serial with the values it noted before.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Log.h"

namespace engine::detail {

namespace {

// Stands in for the length of an endless tween, so that "active >= total" is never true for it.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Counts the calls on the stack that may run user callbacks: the pool is compacted only
// when none is left, so no record is reused while something still walks it.
int gDepth = 0;
// Set when a tween is killed or nested: the active list then holds entries that Compact has to
// drop.
bool gDirty = false;

// Ties gDepth to a scope, so the early returns in Kill, Complete and the others still count down.
// Copying is off because a copy would count down twice.
struct DepthGuard {
    DepthGuard() { ++gDepth; }
    ~DepthGuard() { --gDepth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

Vector3 Xyz(const Vector4& v) { return {v.x, v.y, v.z}; }

// Clears a record for reuse, keeping the capacity of its containers.
void Clear(TweenRecord& r) {
    // Assigning a fresh record would throw these buffers away, so they are moved out first and
    // moved back empty. The generation survives too: if it went back to 0, an old handle could
    // match the slot's next tween.
    auto path = std::move(r.path);
    auto items = std::move(r.items);
    auto id = std::move(r.id);
    path.clear();
    items.clear();
    id.clear();
    const std::uint32_t generation = r.generation;
    r = TweenRecord{};
    r.generation = generation;
    r.path = std::move(path);
    r.items = std::move(items);
    r.id = std::move(id);
}

// Runs one callback slot. The function is moved out while it runs, so that a callback that
// replaces itself or kills its tween never destroys the function it is running in; moving
// costs no allocation, so per-frame OnUpdate calls stay allocation-free.
bool Fire(TweenRecord& r, TweenCallback TweenRecord::*slot, std::uint32_t generation, std::uint32_t serial) {
    // The result tells the caller whether it may go on: false means the callback killed this tween
    // or moved it in time, and the rest of the caller's pass is out of date.
    if (r.*slot) {
        TweenCallback cb = std::move(r.*slot);
        r.*slot = nullptr;
        cb();
        // The function goes back only if the slot is still empty and the tween still lives, so a
        // replacement set by the callback itself wins over the old one.
        if (!(r.*slot) && r.generation == generation && !r.killed) r.*slot = std::move(cb);
    }
    return !r.killed && r.generation == generation && r.serial == serial;
}

// Reads a point on an evenly spaced polyline. With 5 points there are 4 segments: e = 0.6 gives s
// = 2.4, so the result lies 0.4 of the way from path[2] to path[3].
Vector3 PathAt(const std::vector<Vector3>& path, float e) {
    if (path.size() < 2) return Vec3::zero;
    const int segments = static_cast<int>(path.size()) - 1;
    const float s = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(segments);
    // At e = 1 the plain index would be the last point, and i + 1 would run off the end. The cap
    // gives the last segment with f = 1 instead.
    const int i = std::min(static_cast<int>(s), segments - 1);
    const float f = s - static_cast<float>(i);
    const Vector3& a = path[static_cast<std::size_t>(i)];
    const Vector3& b = path[static_cast<std::size_t>(i) + 1];
    return a + (b - a) * f;
}

// A Shake may also carry the LocalRotation property, but it adds offsets to its start and needs
// none of the rotate modes, so the kind is tested as well.
bool IsRotation(const TweenRecord& r) {
    return r.kind == TweenKind::Property &&
           (r.property == TransformProperty::Rotation || r.property == TransformProperty::LocalRotation);
}

}  // namespace

// Takes the slot freed last, or grows the pool. Records are held by pointer, so growing leaves
// references to existing records valid; callers depend on that when a callback makes new tweens.
std::uint32_t TweenRunner::Spawn(TweenKind kind) {
    if (sFree.empty() && gDirty && gDepth == 0) Compact();
    std::uint32_t index;
    if (!sFree.empty()) {
        index = sFree.back();
        sFree.pop_back();
    } else {
        index = static_cast<std::uint32_t>(sRecords.size());
        sRecords.push_back(std::make_unique<TweenRecord>());
    }
    TweenRecord& r = *sRecords[index];
    Clear(r);
    r.inUse = true;
    r.kind = kind;
    r.ease = kind == TweenKind::Sequence ? Ease::Linear : sDefaultEase;
    // A new tween is top-level at first. If Nest gives it a parent later, Update skips it at once
    // and Compact takes it off the list.
    r.inActiveList = true;
    sActive.push_back(index);
    return index;
}

// Turns a handle's two numbers into a record, or null. MarkKilled bumps the generation, so a
// handle to an ended tween fails here even after its slot has been reused.
TweenRecord* TweenRunner::Find(std::uint32_t index, std::uint32_t generation) {
    if (index >= sRecords.size()) return nullptr;
    TweenRecord& r = *sRecords[index];
    if (!r.inUse || r.killed || r.generation != generation) return nullptr;
    return &r;
}

// Length of all loops without the delay: duration 0.5 with 3 loops gives 1.5.
double TweenRunner::ActiveDuration(const TweenRecord& r) {
    if (r.loops < 0) return kInfinity;
    return static_cast<double>(r.duration) * r.loops;
}

double TweenRunner::FullDuration(const TweenRecord& r) { return r.delay + ActiveDuration(r); }

// hasTarget is kept apart from the reference because an empty reference alone cannot tell "never
// bound" from "the object is gone".
bool TweenRunner::TargetAlive(const TweenRecord& r) {
    if (r.hasTarget && !r.target) return false;
    if ((r.kind == TweenKind::Property || r.kind == TweenKind::Jump || r.kind == TweenKind::Shake) && !r.transform)
        return false;
    return true;
}

void TweenRunner::DieWithTarget(std::uint32_t index) {
    TweenRecord& r = At(index);
    // Inside a sequence the tween just falls silent; the sequence goes on with the others.
    if (r.parent != kNoTween) {
        // The record stays in the items of its sequence, which still owns the slot and frees it
        // along with its own.
        r.deadInSequence = true;
        return;
    }
    MarkKilled(index, false);
}

// A custom curve takes precedence over the enumerated one, and its result is used as it comes,
// without clamping.
float TweenRunner::EaseOf(const TweenRecord& r, float t) {
    if (r.customEase) return r.customEase(t);
    return EvaluateEase(r.ease, t, r.overshootOrAmplitude, r.period);
}

Vector4 TweenRunner::Read(const TweenRecord& r) {
    if (r.kind == TweenKind::Value) return r.getter ? r.getter() : Vector4(0.0f);
    const Transform* t = r.transform.get();
    if (!t) return Vector4(0.0f);
    switch (r.property) {
        case TransformProperty::Position: return Pack(t->position());
        case TransformProperty::PositionX: return Pack(t->position().x);
        case TransformProperty::PositionY: return Pack(t->position().y);
        case TransformProperty::PositionZ: return Pack(t->position().z);
        case TransformProperty::LocalPosition: return Pack(t->localPosition());
        case TransformProperty::LocalPositionX: return Pack(t->localPosition().x);
        case TransformProperty::LocalPositionY: return Pack(t->localPosition().y);
        case TransformProperty::LocalPositionZ: return Pack(t->localPosition().z);
        case TransformProperty::LocalScale: return Pack(t->localScale());
        case TransformProperty::LocalScaleX: return Pack(t->localScale().x);
        case TransformProperty::LocalScaleY: return Pack(t->localScale().y);
        case TransformProperty::LocalScaleZ: return Pack(t->localScale().z);
        case TransformProperty::Rotation: return Pack(t->rotation());
        case TransformProperty::LocalRotation: return Pack(t->localRotation());
    }
    return Vector4(0.0f);
}

// Fixes start, end and change once. GotoTime calls this when the delay has passed, so "current" is
// the value at that moment and not the one at creation. Later loops and restarts reuse what was
// captured.
void TweenRunner::Startup(TweenRecord& r) {
    if (r.started) return;
    r.started = true;
    // An endless loop of no length would never let time pass: it runs once.
    if (r.loops < 0 && r.duration <= 0.0f) r.loops = 1;
    switch (r.kind) {
        case TweenKind::Empty:
        case TweenKind::Sequence: return;
        // A shake needs no end or change: its path of offsets is added to the start value.
        case TweenKind::Shake: r.start = Read(r); return;
        default: break;
    }
    const Vector4 current = Read(r);
    if (IsRotation(r)) {
        const Quaternion q = UnpackQuaternion(current);
        const Vector3 in = Xyz(r.input);
        switch (r.rotateMode) {
            case RotateMode::Fast:
                // Fast turns are interpolated between two quaternions, so change is left unset. A
                // relative turn is multiplied on the right of the rotation it counts from.
                if (r.fromCurrent) {
                    r.end = current;
                    r.start = Pack(r.relative ? q * Euler(in) : Euler(in));
                } else {
                    const Quaternion s = r.hasFromValue ? Euler(Xyz(r.fromValue)) : q;
                    r.start = Pack(s);
                    r.end = Pack(r.relative ? s * Euler(in) : Euler(in));
                }
                return;
            // Start and end stay as Euler angles and are interpolated per component, which keeps
            // angles beyond a full turn. From 0 to 720, progress 0.25 writes 180; a quaternion
            // could not hold that difference.
            case RotateMode::FastBeyond360: {
                const Vector4 e = Pack(EulerAngles(q));
                if (r.fromCurrent) {
                    r.end = e;
                    r.start = r.relative ? e + r.input : r.input;
                } else {
                    r.start = r.hasFromValue ? r.fromValue : e;
                    r.end = r.relative ? r.start + r.input : r.input;
                }
                r.change = r.end - r.start;
                return;
            }
            // Here start is a quaternion but change holds Euler angles, which Write scales and
            // multiplies onto it: on the right for the local axes, on the left for the world axes.
            // The input is added whether or not relative is set, and end is not used.
            case RotateMode::LocalAxisAdd:
            case RotateMode::WorldAxisAdd: {
                const Quaternion s = r.hasFromValue ? Euler(Xyz(r.fromValue)) : q;
                if (r.fromCurrent) {
                    const Quaternion turned = r.rotateMode == RotateMode::LocalAxisAdd ? s * Euler(in) : Euler(in) * s;
                    r.start = Pack(turned);
                    r.change = -r.input;
                } else {
                    r.start = Pack(s);
                    r.change = r.input;
                }
                return;
            }
        }
        return;
    }
    // Quaternions are combined by multiplication, not addition, so they cannot share the start +
    // change arithmetic below.
    if (r.kind == TweenKind::Value && r.valueKind == ValueKind::Quaternion) {
        const Quaternion in = UnpackQuaternion(r.input);
        if (r.fromCurrent) {
            r.end = current;
            r.start = Pack(r.relative ? UnpackQuaternion(current) * in : in);
        } else {
            r.start = r.hasFromValue ? r.fromValue : current;
            r.end = Pack(r.relative ? UnpackQuaternion(r.start) * in : in);
        }
        return;
    }
    // With a current value of 5 and a relative input of 3, a normal tween runs from 5 to 8 and a
    // From() tween from 8 to 5.
    if (r.fromCurrent) {
        r.end = current;
        r.start = r.relative ? current + r.input : r.input;
    } else {
        r.start = r.hasFromValue ? r.fromValue : current;
        r.end = r.relative ? r.start + r.input : r.input;
    }
    r.change = r.end - r.start;
}

// Puts the value for one eased progress on the target. loopIndex is above 0 only for Incremental
// loops: start 10, change 4, eased 0.5 in the third loop (index 2) gives f = 2.5 and writes 20.
void TweenRunner::Write(TweenRecord& r, float eased, int loopIndex) {
    // Incremental loops add one whole change per finished loop. At the very end the end
    // value is written as given, not as start + change (which may round off it).
    const float f = eased + static_cast<float>(loopIndex);
    const bool atEnd = f == 1.0f;
    switch (r.kind) {
        case TweenKind::Empty:
        case TweenKind::Sequence: return;
        case TweenKind::Value:
            if (!r.setter) return;
            if (atEnd)
                r.setter(r.end);
            else if (r.valueKind == ValueKind::Quaternion)
                r.setter(Pack(SlerpUnclamped(UnpackQuaternion(r.start), UnpackQuaternion(r.end), eased)));
            else
                r.setter(r.start + r.change * f);
            return;
        case TweenKind::Jump: {
            Transform* t = r.transform.get();
            if (!t) return;
            Vector3 p = Xyz(atEnd ? r.end : r.start + r.change * f);
            // One parabola per jump over the eased progress: peak jumpPower at each jump's
            // middle, zero at both ends, so the last frame lands exactly on the target.
            const float phase = eased * static_cast<float>(r.numJumps);
            // With 2 jumps, eased 0.25 gives phase 0.5 and local 0.5, so p.y gains the whole
            // jumpPower. Eased 1 gives phase 2 and local 0, so nothing is added.
            const float local = phase - std::floor(phase);
            p.y += r.jumpPower * 4.0f * local * (1.0f - local);
            if (r.property == TransformProperty::Position)
                t->SetPosition(p);
            else
                t->SetLocalPosition(p);
            return;
        }
        // The offset is added to the captured start and not to the present value, so offsets do
        // not pile up from frame to frame.
        case TweenKind::Shake: {
            Transform* t = r.transform.get();
            if (!t) return;
            const Vector3 offset = PathAt(r.path, eased);
            switch (r.property) {
                case TransformProperty::LocalScale: t->SetLocalScale(Xyz(r.start) + offset); break;
                case TransformProperty::LocalRotation:
                    t->SetLocalRotation(UnpackQuaternion(r.start) * Euler(offset));
                    break;
                default: t->SetLocalPosition(Xyz(r.start) + offset); break;
            }
            return;
        }
        case TweenKind::Property: break;
    }

    Transform* t = r.transform.get();
    if (!t) return;
    const Vector4 v = atEnd ? r.end : r.start + r.change * f;
    switch (r.property) {
        case TransformProperty::Position: t->SetPosition(Xyz(v)); return;
        case TransformProperty::LocalPosition: t->SetLocalPosition(Xyz(v)); return;
        case TransformProperty::LocalScale: t->SetLocalScale(Xyz(v)); return;
        // Single axes leave the other two to whoever else moves them.
        case TransformProperty::PositionX:
        case TransformProperty::PositionY:
        case TransformProperty::PositionZ: {
            Vector3 p = t->position();
            // Relies on the X, Y and Z entries standing next to each other in TransformProperty:
            // PositionY minus PositionX is 1, the index of y. The same holds for the local
            // position and the scale below.
            p[static_cast<int>(r.property) - static_cast<int>(TransformProperty::PositionX)] = v.x;
            t->SetPosition(p);
            return;
        }
        case TransformProperty::LocalPositionX:
        case TransformProperty::LocalPositionY:
        case TransformProperty::LocalPositionZ: {
            Vector3 p = t->localPosition();
            p[static_cast<int>(r.property) - static_cast<int>(TransformProperty::LocalPositionX)] = v.x;
            t->SetLocalPosition(p);
            return;
        }
        case TransformProperty::LocalScaleX:
        case TransformProperty::LocalScaleY:
        case TransformProperty::LocalScaleZ: {
            Vector3 s = t->localScale();
            s[static_cast<int>(r.property) - static_cast<int>(TransformProperty::LocalScaleX)] = v.x;
            t->SetLocalScale(s);
            return;
        }
        case TransformProperty::Rotation:
        case TransformProperty::LocalRotation: {
            Quaternion q;
            switch (r.rotateMode) {
                case RotateMode::Fast:
                    q = atEnd ? UnpackQuaternion(r.end)
                              : SlerpUnclamped(UnpackQuaternion(r.start), UnpackQuaternion(r.end), eased);
                    break;
                case RotateMode::FastBeyond360: q = Euler(Xyz(v)); break;
                // The added turn is scaled by f, loop index included, so Incremental loops keep
                // turning onward from the captured start.
                case RotateMode::LocalAxisAdd: q = UnpackQuaternion(r.start) * Euler(Xyz(r.change) * f); break;
                case RotateMode::WorldAxisAdd: q = Euler(Xyz(r.change) * f) * UnpackQuaternion(r.start); break;
            }
            if (r.property == TransformProperty::Rotation)
                t->SetRotation(q);
            else
                t->SetLocalRotation(q);
            return;
        }
    }
}

void TweenRunner::Apply(TweenRecord& r, double active) {
    int loop = 0;
    float t = 1.0f;
    const double total = ActiveDuration(r);
    if (r.duration <= 0.0f) {
        loop = std::max(r.loops, 1) - 1;
    } else if (active >= total) {
        // The very end belongs to the last loop at t = 1. Plain division would give the start of a
        // loop that does not exist: 1.5 / 0.5 = 3.
        loop = r.loops - 1;
    } else {
        loop = static_cast<int>(std::floor(active / r.duration));
        t = static_cast<float>((active - static_cast<double>(loop) * r.duration) / r.duration);
    }
    // Odd loops run backwards, so a Yoyo tween with 2 loops ends at t = 0, back on its start
    // value.
    if (r.loopType == LoopType::Yoyo && (loop & 1)) t = 1.0f - t;
    Write(r, EaseOf(r, t), r.loopType == LoopType::Incremental ? loop : 0);
}

bool TweenRunner::updating() { return gDepth > 0; }

void TweenRunner::RewindChildren(TweenRecord& r) {
    // Backwards, so that where several children touch one value the first one's start wins.
    for (std::size_t i = r.items.size(); i-- > 0;)
        if (r.items[i].tween != kNoTween) Rewind(r.items[i].tween);
    r.atLoopStart = true;
}

// Shows the start value again and zeroes the clocks without running tween callbacks. started and
// startFired stay set, so the start is not captured again and OnStart does not repeat. The serial
// is left alone too, because GotoTime and DriveSequence rewind in the middle of their own pass and
// must not cancel it.
void TweenRunner::Rewind(std::uint32_t index) {
    TweenRecord& r = At(index);
    if (r.kind == TweenKind::Sequence) {
        RewindChildren(r);
    } else if (r.started && !r.deadInSequence && TargetAlive(r)) {
        Write(r, EaseOf(r, 0.0f), 0);
    }
    r.elapsed = 0.0;
    r.elapsedDelay = 0.0;
    r.completedLoops = 0;
    r.complete = false;
    r.atLoopStart = true;
}

// Moves one tween to a time that includes its delay. Returns false when the tween is dead, or when
// user code killed it or moved it meanwhile; the caller must then stop working on it.
bool TweenRunner::GotoTime(std::uint32_t index, double time) {
    TweenRecord& r = At(index);
    if (r.killed || r.deadInSequence) return false;
    if (!TargetAlive(r)) {
        DieWithTarget(index);
        return false;
    }
    const std::uint32_t generation = r.generation;
    // Taking a new serial makes an outer pass over the same tween stop as soon as control returns
    // to it.
    const std::uint32_t serial = ++r.serial;
    auto mine = [&r, generation, serial] { return !r.killed && r.generation == generation && r.serial == serial; };

    if (time < r.delay) {
        // Driven back into its delay (a sequence going backwards): show the start again.
        if (r.started && (r.elapsed > 0.0 || r.complete)) Rewind(index);
        r.elapsedDelay = std::max(0.0, time);
        return mine();
    }
    r.elapsedDelay = r.delay;
    if (!r.started) {
        Startup(r);
        // Reading the current value may run the user's getter, so the tween is checked again.
        if (!mine()) return false;
    }
    if (!r.startFired) {
        // Set before the call, so an OnStart that moves its own tween does not run a second time.
        r.startFired = true;
        if (!Fire(r, &TweenRecord::onStart, generation, serial)) return false;
    }

    const double total = ActiveDuration(r);
    double active = time - r.delay;
    const bool done = active >= total;
    if (done) active = total;
    // Already at the end: nothing is written and no callback runs twice.
    if (done && r.complete) return true;

    const double previous = r.elapsed;
    const int previousLoops = r.completedLoops;
    // With duration 0.5 and 3 loops, 1.2 seconds counts as 2 finished loops, and reaching 1.5
    // counts as 3. The test on duration avoids dividing by zero.
    const int loopsDone =
        done ? std::max(r.loops, 1) : (r.duration > 0.0f ? static_cast<int>(std::floor(active / r.duration)) : 0);
    // The state is stored before the value is written and callbacks run, so user code that asks
    // about the tween sees the new time.
    r.elapsed = active;
    r.completedLoops = loopsDone;
    r.complete = done;

    if (r.kind == TweenKind::Sequence) {
        if (!DriveSequence(index, previous, active) || !mine()) return false;
    } else if (r.kind != TweenKind::Empty) {
        Apply(r, active);
        if (!mine()) return false;
    }
    if (!Fire(r, &TweenRecord::onUpdate, generation, serial)) return false;
    // A long frame can finish several loops: going from 0 to 2 runs OnStepComplete twice. Moving
    // backwards runs it not at all.
    for (int i = previousLoops; i < loopsDone; ++i)
        if (!Fire(r, &TweenRecord::onStepComplete, generation, serial)) return false;
    if (done && !Fire(r, &TweenRecord::onComplete, generation, serial)) return false;
    return true;
}

// Cuts a move along the whole playing time into Steps that each stay inside one loop. With length
// 2 and Restart loops, going from 1.5 to 4.5 becomes 1.5 to 2, then 0 to 2, then 0 to 0.5, with a
// rewind between them; Yoyo goes 1.5 to 2, 2 to 0, 0 to 0.5.
bool TweenRunner::DriveSequence(std::uint32_t index, double from, double to) {
    TweenRecord& r = At(index);
    const double d = r.duration;
    if (d <= 0.0) return Step(index, 0.0, 0.0, r.atLoopStart);

    const bool yoyo = r.loopType == LoopType::Yoyo;
    auto loopOf = [&r, d](double e) {
        int loop = static_cast<int>(std::floor(e / d));
        // Keeps the exact end in the last loop: with length 2 and 3 loops, time 6 is loop 2 at its
        // end and not loop 3.
        if (r.loops > 0) loop = std::min(loop, r.loops - 1);
        return std::max(loop, 0);
    };
    auto localOf = [d, yoyo](double e, int loop) {
        const double p = std::clamp(e - static_cast<double>(loop) * d, 0.0, d);
        return yoyo && (loop & 1) ? d - p : p;
    };
    // Where the playhead stands when a loop is over: an odd Yoyo loop finishes at 0.
    auto loopEnd = [d, yoyo](int loop) { return yoyo && (loop & 1) ? 0.0 : d; };

    int fromLoop = loopOf(from);
    double fromLocal = localOf(from, fromLoop);
    const int toLoop = loopOf(to);
    const double toLocal = localOf(to, toLoop);
    if (toLoop == fromLoop) return Step(index, fromLocal, toLocal, r.atLoopStart);

    if (toLoop < fromLoop) {
        // Back across loops (Goto): start over and play forward to the target.
        RewindChildren(r);
        fromLoop = 0;
        fromLocal = 0.0;
        if (toLoop == 0) return Step(index, 0.0, toLocal, true);
    }
    // Finish the loop under way first, so that items near its end still run before the next loop
    // begins.
    if (!Step(index, fromLocal, loopEnd(fromLoop), r.atLoopStart)) return false;
    for (int loop = fromLoop + 1; loop <= toLoop; ++loop) {
        double entry = 0.0;
        if (yoyo) {
            entry = (loop & 1) ? d : 0.0;  // where the previous loop ended
        } else {
            RewindChildren(r);
        }
        const double target = loop == toLoop ? toLocal : loopEnd(loop);
        // In a Yoyo sequence atLoopStart is false here, because the Step before cleared it. An
        // item right at the turning point has run already and must not run again.
        if (!Step(index, entry, target, r.atLoopStart)) return false;
    }
    return true;
}

// Moves the playhead from a to b within one loop and drives the items on the way. Going forward, a
// callback runs when a < start <= b, so one at 0.5 runs in the step 0.4 to 0.5 and not again in
// 0.5 to 0.6. includeStart adds the point a itself, without which items at time 0 would be missed.
bool TweenRunner::Step(std::uint32_t index, double a, double b, bool includeStart) {
    TweenRecord& r = At(index);
    const std::uint32_t generation = r.generation;
    const std::uint32_t serial = r.serial;
    auto alive = [&r, generation, serial] { return !r.killed && r.generation == generation && r.serial == serial; };
    r.atLoopStart = false;
    const std::size_t n = r.items.size();
    if (b >= a) {
        for (std::size_t i = 0; i < n; ++i) {
            SequenceItem& it = r.items[i];
            const double s = it.start;
            if (it.tween == kNoTween) {
                if ((s > a && s <= b) || (includeStart && s == a)) {
                    if (it.callback) it.callback();
                    if (!alive()) return false;
                }
                continue;
            }
            TweenRecord& c = At(it.tween);
            if (c.deadInSequence) continue;
            const double full = FullDuration(c);
            // A nested tween with a length waits until the playhead is past its start; one of no
            // length has to run as soon as its start is reached.
            if (b < s || (b == s && full > 0.0)) continue;  // not reached yet
            // A step that overshoots still lands the tween on its end: for start 1.0, length 0.3
            // and b = 1.5, local is 0.3 and not 0.5.
            const double local = std::min(b - s, full);
            if (c.complete && local >= full) continue;  // already at its end
            // The result is ignored on purpose: a nested tween that fails does not stop the
            // sequence, only a change to the sequence itself does.
            GotoTime(it.tween, local);
            if (!alive()) return false;
        }
    } else {
        // Going back, later items are undone first, so where several touch one value the earliest
        // has the last word. Callbacks run when b <= start < a, the mirror image of the forward
        // rule.
        for (std::size_t i = n; i-- > 0;) {
            SequenceItem& it = r.items[i];
            const double s = it.start;
            if (it.tween == kNoTween) {
                if (s >= b && s < a) {
                    if (it.callback) it.callback();
                    if (!alive()) return false;
                }
                continue;
            }
            TweenRecord& c = At(it.tween);
            if (c.deadInSequence || a <= s) continue;
            if (!c.started && c.elapsedDelay <= 0.0) continue;  // never reached
            // If b lies before the tween's start, local time is held at 0, which shows its start
            // value.
            GotoTime(it.tween, std::clamp(b - s, 0.0, FullDuration(c)));
            if (!alive()) return false;
        }
    }
    return true;
}

// Ends a tween without freeing its slot. The flag and the new generation come before OnKill, so
// inside that callback the handle already reads as inactive and a second kill returns at once.
void TweenRunner::MarkKilled(std::uint32_t index, bool fireOnKill) {
    TweenRecord& r = At(index);
    if (r.killed) return;
    r.killed = true;
    ++r.generation;
    gDirty = true;
    // A tween whose target is gone never calls out, not even to say it ended.
    if (fireOnKill && r.onKill && !r.deadInSequence && TargetAlive(r)) {
        TweenCallback cb = std::move(r.onKill);
        r.onKill = nullptr;
        cb();
    }
    // Nested tweens end with their sequence.
    for (std::size_t i = 0; i < r.items.size(); ++i)
        if (r.items[i].tween != kNoTween) MarkKilled(r.items[i].tween, fireOnKill);
}

// Releases a slot together with the tweens nested in it. The inUse test keeps a slot from entering
// the free list twice, which would hand one record to two tweens.
void TweenRunner::Free(std::uint32_t index) {
    TweenRecord& r = At(index);
    if (!r.inUse) return;
    r.inUse = false;
    r.killed = true;
    for (const SequenceItem& it : r.items)
        if (it.tween != kNoTween) Free(it.tween);
    // Let go of captured objects now rather than when the slot is reused.
    r.getter = nullptr;
    r.setter = nullptr;
    r.customEase = nullptr;
    r.onStart = r.onUpdate = r.onStepComplete = r.onComplete = r.onKill = nullptr;
    r.items.clear();
    r.target = nullptr;
    r.transform = nullptr;
    sFree.push_back(index);
}

// Drops killed and nested entries from the active list in place and keeps the order of the rest.
// Must run only while gDepth is 0, since it moves entries that a running pass finds by position.
void TweenRunner::Compact() {
    std::size_t w = 0;
    for (std::size_t i = 0; i < sActive.size(); ++i) {
        const std::uint32_t index = sActive[i];
        TweenRecord& r = At(index);
        if (r.killed) {
            if (r.parent == kNoTween)
                Free(index);
            else
                r.inActiveList = false;  // freed with its sequence
            continue;
        }
        if (r.parent != kNoTween) {
            r.inActiveList = false;
            continue;
        }
        sActive[w++] = index;
    }
    sActive.resize(w);
    gDirty = false;
}

void TweenRunner::Update(UpdateType type, float deltaTime, float unscaledDeltaTime) {
    {
        DepthGuard guard;
        // Tweens made during the pass wait for the next one.
        const std::size_t n = sActive.size();
        // Walks by position because a callback may add tweens and make the list reallocate.
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t index = sActive[i];
            TweenRecord& r = At(index);
            // A finished tween kept with auto-kill off stays in the list and is passed over until
            // Restart or Goto clears complete.
            if (r.killed || r.parent != kNoTween || r.updateType != type || r.paused || r.complete) continue;
            if (!TargetAlive(r)) {
                MarkKilled(index, false);
                continue;
            }
            const float step = r.ignoreTimeScale ? unscaledDeltaTime : deltaTime;
            // Written as a negation so that a NaN step is skipped along with zero and negative
            // ones.
            if (!(step > 0.0f)) continue;
            const std::uint32_t generation = r.generation;
            // Rebuilds the time with the delay included: a delay of 0.5 fully served, 0.2 played
            // and a step of 0.1 give 0.8.
            GotoTime(index, r.elapsedDelay + r.elapsed + step);
            // Checked after the callbacks: an OnComplete that restarts its tween has cleared
            // complete, so the tween lives on.
            if (!r.killed && r.generation == generation && r.complete && r.autoKill) MarkKilled(index, true);
        }
    }
    // The guard's scope is closed by now, so gDepth is 0 unless this Update was itself called from
    // a callback.
    if (gDepth == 0 && gDirty) Compact();
}

void TweenRunner::Kill(std::uint32_t index, bool complete) {
    DepthGuard guard;
    TweenRecord& r = At(index);
    if (r.killed) return;
    if (r.parent != kNoTween) {
        Log::Warning("Tween: a tween inside a sequence ends with its sequence; kill the sequence instead");
        return;
    }
    if (complete && !r.complete) {
        const std::uint32_t generation = r.generation;
        Complete(index);
        // With auto-kill on, Complete has already ended the tween. Without it the tween is still
        // alive and is ended below.
        if (r.killed || r.generation != generation) return;
    }
    MarkKilled(index, true);
}

void TweenRunner::Complete(std::uint32_t index) {
    DepthGuard guard;
    TweenRecord& r = At(index);
    if (r.killed) return;
    if (r.parent != kNoTween) {
        Log::Warning("Tween: a tween inside a sequence is driven by its sequence; complete the sequence instead");
        return;
    }
    if (!r.complete) {
        if (!TargetAlive(r)) {
            DieWithTarget(index);
            return;
        }
        // An endless tween ends with the loop under way.
        if (r.loops < 0) {
            // Makes the loop count finite: 1.2 seconds into loops of 0.5 means 2 are done, so
            // loops becomes 3 and the end lies at 1.5. The tween stays finite from then on.
            const int done = r.duration > 0.0f ? static_cast<int>(std::floor(r.elapsed / r.duration)) : 0;
            r.loops = done + 1;
        }
        const std::uint32_t generation = r.generation;
        // Going through GotoTime means that a tween still in its delay captures its start and runs
        // OnStart before it ends.
        GotoTime(index, FullDuration(r));
        if (r.killed || r.generation != generation) return;
    }
    if (r.complete && r.autoKill) MarkKilled(index, true);
}

void TweenRunner::Restart(std::uint32_t index, bool includeDelay) {
    DepthGuard guard;
    TweenRecord& r = At(index);
    if (r.killed) return;
    if (r.parent != kNoTween) {
        Log::Warning("Tween: a tween inside a sequence restarts with its sequence");
        return;
    }
    Rewind(index);
    ++r.serial;  // a pass that is running this tween's callbacks stops here
    // Leaving out the delay means recording it as already served, so the next Update carries on
    // right behind it.
    r.elapsedDelay = includeDelay ? 0.0 : r.delay;
    r.paused = false;
}

void TweenRunner::Goto(std::uint32_t index, float activeTime, bool andPlay) {
    DepthGuard guard;
    TweenRecord& r = At(index);
    if (r.killed) return;
    if (r.parent != kNoTween) {
        Log::Warning("Tween: a tween inside a sequence is moved by its sequence");
        return;
    }
    // For an endless tween the upper bound is infinity, so only negative times are cut.
    const double t = std::clamp(static_cast<double>(activeTime), 0.0, ActiveDuration(r));
    // Set before the move, so a callback that pauses or plays the tween on the way has the final
    // say.
    r.paused = !andPlay;
    const std::uint32_t generation = r.generation;
    GotoTime(index, r.delay + t);
    if (!r.killed && r.generation == generation && r.complete && r.autoKill) MarkKilled(index, true);
}

int TweenRunner::KillWhere(const std::function<bool(const TweenRecord&)>& match, bool complete) {
    DepthGuard guard;
    int count = 0;
    // Tweens that an OnKill callback makes during the walk lie beyond n and are not examined, so
    // this cannot go on killing its own replacements.
    const std::size_t n = sActive.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t index = sActive[i];
        const TweenRecord& r = At(index);
        if (r.killed || r.parent != kNoTween || !match(r)) continue;
        ++count;
        Kill(index, complete);
    }
    return count;
}

// Counts the living top-level tweens for which fn returns true. fn must not make tweens: growing
// the active list would invalidate the loop over it.
int TweenRunner::ForEach(const std::function<bool(TweenRecord&)>& fn) {
    int count = 0;
    for (const std::uint32_t index : sActive) {
        TweenRecord& r = At(index);
        if (!r.killed && r.parent == kNoTween && fn(r)) ++count;
    }
    return count;
}

// Hands a tween over to a sequence, which then drives and frees it. With prepend, the start
// argument is ignored and the tween goes in at 0. On a refusal neither record is changed.
bool TweenRunner::Nest(std::uint32_t sequence, std::uint32_t child, float start, bool prepend) {
    TweenRecord& s = At(sequence);
    TweenRecord& c = At(child);
    if (child == sequence) {
        Log::Error("Sequence: a sequence cannot contain itself");
        return false;
    }
    if (s.sequenceLocked || s.started || s.parent != kNoTween) {
        Log::Error("Sequence: items can be added only before the sequence starts and while it is not nested");
        return false;
    }
    if (c.parent != kNoTween) {
        Log::Error("Sequence: that tween is already in a sequence");
        return false;
    }
    // Having captured its start values does not rule a tween out; having spent time or run OnStart
    // does.
    if (c.startFired || c.elapsed > 0.0 || c.elapsedDelay > 0.0 || c.complete) {
        Log::Error("Sequence: only tweens that have not started yet can be added");
        return false;
    }
    if (c.loops < 0) {
        Log::Warning("Sequence: a tween with endless loops runs its loop once inside a sequence");
        // An endless tween would make the sequence's own length infinite and leave no end to
        // append to.
        c.loops = 1;
    }
    c.parent = sequence;
    gDirty = true;  // leaves the active list at the next compaction
    // The parent's timeline is laid out from this sequence's present length, so that length must
    // not change any more.
    if (c.kind == TweenKind::Sequence) c.sequenceLocked = true;
    // Delay and loops both take up room: delay 0.2 with 2 loops of 0.3 occupies 0.8 seconds.
    const float full = static_cast<float>(FullDuration(c));
    if (prepend) {
        for (SequenceItem& it : s.items) it.start += full;
        s.duration += full;
        s.items.insert(s.items.begin(), SequenceItem{0.0f, child, {}});
        s.lastItemStart = 0.0f;
        return true;
    }
    // Items stay in the order they were added and are not sorted by start. Step visits them in
    // that order, so of two tweens writing one value the later added wins when playing forward.
    s.items.push_back(SequenceItem{start, child, {}});
    // The sequence grows only if the new item sticks out: a tween of 0.3 joined at 0.5 leaves a
    // length of 1.0 as it is.
    s.duration = std::max(s.duration, start + full);
    s.lastItemStart = start;
    return true;
}

void TweenRunner::AddCallback(std::uint32_t sequence, float start, TweenCallback callback) {
    TweenRecord& s = At(sequence);
    if (s.sequenceLocked || s.started || s.parent != kNoTween) {
        Log::Error("Sequence: items can be added only before the sequence starts and while it is not nested");
        return;
    }
    s.items.push_back(SequenceItem{start, kNoTween, std::move(callback)});
    // A callback has no length, but one placed beyond the end stretches the timeline so that the
    // playhead gets there.
    s.duration = std::max(s.duration, start);
    s.lastItemStart = start;
}

void TweenRunner::AddInterval(std::uint32_t sequence, float seconds, bool prepend) {
    TweenRecord& s = At(sequence);
    if (s.sequenceLocked || s.started || s.parent != kNoTween) {
        Log::Error("Sequence: items can be added only before the sequence starts and while it is not nested");
        return;
    }
    if (prepend) {
        for (SequenceItem& it : s.items) it.start += seconds;
        s.lastItemStart = 0.0f;
    } else {
        // An interval is only added length and leaves no item behind. Noting the old end lets a
        // following Join start together with the interval.
        s.lastItemStart = s.duration;
    }
    s.duration += seconds;
}

// Empties the whole pool without running OnKill. The new generation makes old handles inactive,
// while the records themselves are kept for reuse.
void TweenRunner::Reset() {
    if (gDepth > 0) {
        Log::Error("Tweens::Reset cannot run inside a tween callback; ignored");
        return;
    }
    sFree.clear();
    // Filled from the highest slot down, because Spawn takes from the back: slot 0 is handed out
    // first again.
    for (std::size_t i = sRecords.size(); i-- > 0;) {
        TweenRecord& r = *sRecords[i];
        ++r.generation;
        Clear(r);
        r.killed = true;
        sFree.push_back(static_cast<std::uint32_t>(i));
    }
    sActive.clear();
    gDirty = false;
    sDefaultEase = Ease::OutQuad;
}

}  // namespace engine::detail
