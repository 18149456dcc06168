/*
 * Keeps live particles packed at the front of a fixed array and moves them on in time steps.
 * Simulate drives it: it takes up a pending start, fits the arrays to the settings, ages and moves
 * the living, then emits by rate and by burst and rebuilds the world box. Play, Stop and Pause
 * mostly set state that the next Simulate acts on, while Emit adds particles at once in any state.
 * New particles are all made in EmitOne, which relies on EnsureCapacity having run first, as
 * RunBursts does for its counters.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

namespace {
// Allocated once and never deleted, so systems destroyed during program exit can still remove
// themselves.
RenderRegistry<ParticleSystem>& Registry() {
    static auto* registry = new RenderRegistry<ParticleSystem>();
    return *registry;
}

constexpr float kGravity = 9.81f;
constexpr int kCapacityLimit = 100000;
// A cycle shorter than this would spin the emission loop without end.
constexpr float kMinDuration = 0.05f;
// A burst with cycleCount 0 repeats until its time passes the step or the cycle, so an interval of
// 0 would never end that loop.
constexpr float kMinBurstInterval = 0.01f;

// A unit vector spread evenly over the sphere.
Vector3 RandomDirection() {
    // Equal slices of z cover equal areas of a sphere, so an even z and an even angle give an even
    // spread; z = 0.6 gives a ring of radius 0.8. The max keeps rounding from putting a negative
    // number under the root.
    const float z = Random::Looks().Range(-1.0f, 1.0f);
    const float a = Random::Looks().Range(0.0f, 2.0f * Mathf::PI);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * exact::Cos(a), r * exact::Sin(a), z};
}
}  // namespace

// A constant takes no number from the generator, so turning it into a range shifts the values that
// later draws get for the same seed.
float MinMaxFloat::Draw() const { return min == max ? min : Random::Looks().Range(min, max); }

Color MinMaxColor::Draw() const { return min == max ? min : LerpColor(min, max, Random::Looks().value()); }

ParticleSystem::~ParticleSystem() { Registry().Remove(this); }

const std::vector<ParticleSystem*>& ParticleSystem::all() { return Registry().items(); }

void ParticleSystem::OnEnable() {
    RendererComponent::OnEnable();
    Registry().Add(this);
    // Taken up at the first simulation step, so that code that adds the system can still set
    // it up (or turn playOnAwake off) first.
    mPlayOnAwakePending = true;
}

void ParticleSystem::OnDisable() {
    Registry().Remove(this);
    RendererComponent::OnDisable();
    mPlayOnAwakePending = false;
    mState = State::Stopped;
    mEmitting = false;
    mCount = 0;
}

template <class F>
void ParticleSystem::ForEachInTree(bool withChildren, F&& f) {
    if (!withChildren || !gameObject()) {
        f(*this);
        return;
    }
    for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>()) f(*ps);
}

// A paused system with emission or particles left resumes with its time, delay and carry intact.
// Any other system that is not already emitting starts a fresh cycle; mCount is untouched, so live
// particles stay.
void ParticleSystem::Play(bool withChildren) {
    ForEachInTree(withChildren, [](ParticleSystem& ps) {
        ps.mPlayOnAwakePending = false;
        if (ps.mState == State::Paused && (ps.mEmitting || ps.mCount > 0)) {
            ps.mState = State::Playing;
            return;
        }
        if (ps.mState == State::Playing && ps.mEmitting) return;
        ps.mState = State::Playing;
        ps.mEmitting = true;
        ps.mTime = 0.0f;
        ps.mDelayLeft = std::max(0.0f, ps.main.startDelay);
        ps.mRateCarry = 0.0;
        std::fill(ps.mBurstFired.begin(), ps.mBurstFired.end(), 0);
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEachInTree(withChildren, [behavior](ParticleSystem& ps) {
        // Cancels the start that OnEnable left pending, so a Stop before the first step holds.
        ps.mPlayOnAwakePending = false;
        ps.mEmitting = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps.mCount = 0;
        // With particles left the state is Playing, even if it was Paused, so that Simulate can
        // run them out and then set Stopped.
        ps.mState = ps.mCount > 0 ? State::Playing : State::Stopped;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEachInTree(withChildren, [](ParticleSystem& ps) {
        ps.mPlayOnAwakePending = false;
        // mEmitting is left alone: Play reads it to tell a resume from a new start.
        ps.mState = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachInTree(withChildren, [](ParticleSystem& ps) {
        ps.mCount = 0;
        ps.UpdateBounds();
    });
}

// The settings are public and can change between calls, so the sizes are compared each time and
// nothing is reallocated while they match. Lowering maxParticles from 1000 to 200 with 500 alive
// keeps the first 200.
void ParticleSystem::EnsureCapacity() {
    const auto cap = static_cast<std::size_t>(std::clamp(main.maxParticles, 0, kCapacityLimit));
    if (mParticles.size() != cap) {
        mParticles.resize(cap);
        mCount = std::min(mCount, static_cast<int>(cap));
    }
    if (mBurstFired.size() != emission.bursts.size()) mBurstFired.assign(emission.bursts.size(), 0);
}

Matrix4x4 ParticleSystem::simulationToWorld() const {
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) return Matrix4x4(1.0f);
    return transform()->localToWorldMatrix();
}

// `count` is the number of attempts: a drawn lifetime of 0 or less uses one up without making a
// particle.
void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    EnsureCapacity();
    const Matrix4x4 toWorld = transform()->localToWorldMatrix();
    const Quaternion rotation = transform()->rotation();
    for (int i = 0; i < count && mCount < static_cast<int>(mParticles.size()); ++i) EmitOne(toWorld, rotation);
    UpdateBounds();
}

void ParticleSystem::EmitOne(const Matrix4x4& toWorld, const Quaternion& worldRotation) {
    if (mCount >= static_cast<int>(mParticles.size())) return;
    const float lifetime = main.startLifetime.Draw();
    if (lifetime <= 0.0f) return;  // would be dead before it is drawn

    // Without a shape, particles start at the origin and fly along +Z; the box also keeps this
    // direction.
    Vector3 pos(0), dir(0, 0, 1);
    if (shape.enabled) {
        const float thickness = Mathf::Clamp01(shape.radiusThickness);
        const float radius = std::fabs(shape.radius);
        switch (shape.shapeType) {
            case ParticleSystemShapeType::Cone: {
                // From a disc at the base; the farther out, the more the flight leans out.
                const float a = Random::Looks().Range(0.0f, 2.0f * Mathf::PI);
                // Area grows with the square of the radius, so the root keeps the disc evenly
                // filled: a draw of 0.25 lands at half the radius. Thickness 0 gives f = 1, the
                // rim.
                const float f = Mathf::Lerp(1.0f, std::sqrt(Random::Looks().value()), thickness);
                const Vector3 radial(exact::Cos(a), exact::Sin(a), 0);
                pos = radial * (radius * f);
                // With an angle of 25 degrees, f = 0.5 leans 12.5 degrees. The direction stays a
                // unit vector because `radial` is perpendicular to Z.
                const float lean = Mathf::Clamp(shape.angle, 0.0f, 90.0f) * Mathf::Deg2Rad * f;
                dir = radial * exact::Sin(lean) + Vector3(0, 0, exact::Cos(lean));
                break;
            }
            case ParticleSystemShapeType::Sphere:
            case ParticleSystemShapeType::Hemisphere: {
                dir = RandomDirection();
                if (shape.shapeType == ParticleSystemShapeType::Hemisphere) dir.z = std::fabs(dir.z);
                // Volume grows with the cube of the radius, hence the cube root: a draw of 0.125
                // lands at half the radius.
                pos = dir * (radius * Mathf::Lerp(1.0f, exact::Cbrt(Random::Looks().value()), thickness));
                break;
            }
            case ParticleSystemShapeType::Box: {
                const Vector3 h = glm::abs(shape.boxSize) * 0.5f;
                // Braces evaluate left to right, so the draws go to x, y and z in that order and a
                // seed repeats.
                pos = {Random::Looks().Range(-h.x, h.x), Random::Looks().Range(-h.y, h.y),
                       Random::Looks().Range(-h.z, h.z)};
                break;
            }
        }
    }
    // The slot may still hold a dead particle, so every field must be written below.
    Particle& p = mParticles[static_cast<std::size_t>(mCount++)];
    const float speed = main.startSpeed.Draw();
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
        // The position takes the whole matrix but the velocity only the rotation, so the object's
        // scale does not change the speed.
        p.position = Vector3(toWorld * Vector4(pos, 1.0f));
        p.velocity = worldRotation * dir * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    p.startLifetime = lifetime;
    p.remainingLifetime = lifetime;
    p.startSize = std::max(0.0f, main.startSize.Draw());
    p.startColor = main.startColor.Draw();
    // Emission follows the ageing loop in Simulate, so the values at birth must be set here for
    // the first drawing.
    p.size = p.startSize * (sizeOverLifetime.enabled ? sizeOverLifetime.start : 1.0f);
    p.color = colorOverLifetime.enabled ? p.startColor * colorOverLifetime.start : p.startColor;
}

// A burst whose time has come fires once, even when a long frame jumped past it.
void ParticleSystem::RunBursts(float to) {
    const Matrix4x4 toWorld = transform()->localToWorldMatrix();
    const Quaternion rotation = transform()->rotation();
    const float duration = std::max(kMinDuration, main.duration);
    for (std::size_t b = 0; b < emission.bursts.size(); ++b) {
        const ParticleBurst& burst = emission.bursts[b];
        const float interval = std::max(kMinBurstInterval, burst.repeatInterval);
        int& fired = mBurstFired[b];
        while (burst.cycleCount <= 0 || fired < burst.cycleCount) {
            // The counter gives the next firing time. With time 1, interval 0.5 and three cycles
            // the times are 1, 1.5 and 2; a step ending at 1.6 fires the first two.
            const float at = std::max(0.0f, burst.time) + static_cast<float>(fired) * interval;
            // A burst due exactly at the end of a step waits for the next one; one due at or after
            // the cycle's end does not fire.
            if (at >= to || at >= duration) break;
            for (int i = 0; i < burst.count; ++i) EmitOne(toWorld, rotation);
            ++fired;
        }
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (mPlayOnAwakePending) {
        mPlayOnAwakePending = false;
        // Only this system starts, since each one has its own pending flag and playOnAwake.
        if (main.playOnAwake) Play(false);
    }
    // Written as a negation so that NaN is turned away too.
    if (mState == State::Paused || !(seconds > 0.0f)) return;
    EnsureCapacity();

    // Age and move what is alive; the dead give their slot to the last live particle.
    Vector3 gravity(0, -kGravity * main.gravityModifier, 0);
    // Gravity points down in the world, so it is turned into the object's space when particles
    // live there.
    if (main.simulationSpace == ParticleSystemSimulationSpace::Local)
        gravity = transform()->InverseTransformDirection(gravity);
    for (int i = 0; i < mCount;) {
        Particle& p = mParticles[static_cast<std::size_t>(i)];
        p.remainingLifetime -= seconds;
        if (p.remainingLifetime <= 0.0f) {
            // `i` stays put because the particle moved in has not been aged yet.
            p = mParticles[static_cast<std::size_t>(--mCount)];
            continue;
        }
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
        const float t = p.normalizedAge();
        p.size = sizeOverLifetime.enabled
                     ? p.startSize * Mathf::LerpUnclamped(sizeOverLifetime.start, sizeOverLifetime.end, t)
                     : p.startSize;
        // Written out rather than through LerpColor: the call's returned vector stalls this loop.
        p.color = colorOverLifetime.enabled
                      ? p.startColor * (colorOverLifetime.start + (colorOverLifetime.end - colorOverLifetime.start) * t)
                      : p.startColor;
        ++i;
    }

    if (mState == State::Playing && mEmitting) {
        float step = seconds;
        if (mDelayLeft > 0.0f) {
            const float wait = std::min(mDelayLeft, step);
            mDelayLeft -= wait;
            // A delay of 0.3 s in a step of 0.5 s leaves 0.2 s for emission.
            step -= wait;
        }
        const float duration = std::max(kMinDuration, main.duration);
        const Matrix4x4 toWorld = transform()->localToWorldMatrix();
        const Quaternion rotation = transform()->rotation();
        // Splits the step at cycle ends: at 4.9 s of a 5 s cycle, a 0.3 s step spends 0.1 s here
        // and 0.2 s in the next cycle.
        while (step > 0.0f && mEmitting) {
            const float part = std::min(step, duration - mTime);
            const float to = mTime + part;
            if (emission.enabled) {
                mRateCarry += static_cast<double>(std::max(0.0f, emission.rateOverTime)) * part;
                // The small allowance keeps 60 steps of 1/60 s at 10 a second from giving 9.
                const auto n = static_cast<int>(std::floor(mRateCarry + 1e-4));
                // The fraction carries over to later steps and cycles. The allowance can round n
                // up past the carry, so the max stops it going below 0.
                mRateCarry = std::max(0.0, mRateCarry - n);
                for (int i = 0; i < n; ++i) EmitOne(toWorld, rotation);
                // Must come before the counters are reset below, or bursts late in the cycle would
                // be lost or repeated.
                RunBursts(to);
            }
            mTime = to;
            step -= part;
            if (mTime >= duration) {
                if (main.looping) {
                    mTime = 0.0f;
                    std::fill(mBurstFired.begin(), mBurstFired.end(), 0);
                } else {
                    mTime = duration;
                    mEmitting = false;
                }
            }
        }
    }
    if (mState == State::Playing && !mEmitting && mCount == 0) mState = State::Stopped;
    UpdateBounds();
}

void ParticleSystem::UpdateBounds() {
    if (mCount == 0) {
        mBounds = Bounds(transform() ? transform()->position() : Vector3(0), Vector3(0));
        return;
    }
    // The box in the simulation space, moved to the world once.
    Vector3 lo = mParticles[0].position, hi = lo;
    float maxSize = 0.0f;
    for (int i = 0; i < mCount; ++i) {
        const Particle& p = mParticles[static_cast<std::size_t>(i)];
        lo = glm::min(lo, p.position);
        hi = glm::max(hi, p.position);
        maxSize = std::max(maxSize, p.size);
    }
    mBounds = Bounds::FromMinMax(lo, hi);
    if (main.simulationSpace == ParticleSystemSimulationSpace::Local)
        mBounds = mBounds.Transformed(transform()->localToWorldMatrix());
    // Added after the transform, so the object's scale does not stretch the margin for particle
    // size.
    mBounds.Expand(maxSize);
}

Bounds ParticleSystem::bounds() const { return mBounds; }

}  // namespace engine
