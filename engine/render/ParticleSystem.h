#pragma once
// ParticleSystem: particles simulated on the CPU, drawn by the backend as camera-facing
// quads with the system's material (additive by default).
//
// The settings are grouped as in the usual modules: main (lifetime, speed, size, colour,
// gravity, space, capacity), emission (rate and bursts), shape (where particles start and
// which way they fly), colour and size over lifetime. Each system holds a fixed array of
// main.maxParticles particles: simulating a frame allocates nothing. Random values come from
// engine::Random, so the same seed gives the same particles.
//
// Play / Stop / Pause / Clear act on the children's systems too unless told otherwise.
// Stop ends the emission and lets the live particles run out; deactivating the object stops
// and clears it, and a playOnAwake system starts again when it is next enabled.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/render/RendererComponent.h"

namespace engine {

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemShapeType { Cone, Sphere, Hemisphere, Box };
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

// A value drawn uniformly between two constants at each particle's birth (equal for a constant).
struct MinMaxFloat {
    float min = 0.0f;
    float max = 0.0f;
    MinMaxFloat(float v = 0.0f) : min(v), max(v) {}
    MinMaxFloat(float a, float b) : min(a), max(b) {}
    float Draw() const;
};

// A colour drawn between two colours at each particle's birth.
struct MinMaxColor {
    Color min{1, 1, 1, 1};
    Color max{1, 1, 1, 1};
    MinMaxColor(const Color& c = Color(1, 1, 1, 1)) : min(c), max(c) {}
    MinMaxColor(const Color& a, const Color& b) : min(a), max(b) {}
    Color Draw() const;
};

// `count` particles at `time` seconds into each cycle, repeated `cycleCount` times
// `repeatInterval` apart (cycleCount 0: for the whole cycle).
struct ParticleBurst {
    float time = 0.0f;
    int count = 30;
    int cycleCount = 1;
    float repeatInterval = 0.01f;
};

struct Particle {
    Vector3 position{0, 0, 0};  // in the simulation space
    Vector3 velocity{0, 0, 0};  // units per second, in the simulation space
    Color startColor{1, 1, 1, 1};
    Color color{1, 1, 1, 1};  // startColor with the colour over lifetime applied
    float startSize = 1.0f;
    float size = 1.0f;  // startSize with the size over lifetime applied
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;
    // 0 at birth, 1 at death.
    float normalizedAge() const { return startLifetime > 0.0f ? 1.0f - remainingLifetime / startLifetime : 1.0f; }
};

class ParticleSystem : public RendererComponent {
public:
    struct MainModule {
        float duration = 5.0f;  // seconds of one emission cycle
        bool looping = true;
        float startDelay = 0.0f;
        MinMaxFloat startLifetime{5.0f};
        MinMaxFloat startSpeed{5.0f};
        MinMaxFloat startSize{1.0f};
        MinMaxColor startColor{Color(1, 1, 1, 1)};
        float gravityModifier = 0.0f;  // times 9.81 units/s² downwards in the world
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        float simulationSpeed = 1.0f;
        bool useUnscaledTime = false;  // runs on while the time scale is 0
        int maxParticles = 1000;
        bool playOnAwake = true;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;  // particles per second
        std::vector<ParticleBurst, PoolAllocator<ParticleBurst>> bursts;
    };
    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float radius = 1.0f;
        float angle = 25.0f;  // cone: degrees the outer edge leans out from +Z
        // 0: from the surface (the cone's rim, the sphere's skin); 1: from anywhere inside.
        float radiusThickness = 1.0f;
        Vector3 boxSize{1, 1, 1};
    };
    // Multiplies the start colour, from `start` at birth to `end` at death.
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Color start{1, 1, 1, 1};
        Color end{1, 1, 1, 1};
    };
    // Multiplies the start size, from `start` at birth to `end` at death.
    struct SizeOverLifetimeModule {
        bool enabled = false;
        float start = 1.0f;
        float end = 1.0f;
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;

    ParticleSystem() = default;
    ~ParticleSystem() override;

    // Every enabled ParticleSystem, in the order they were enabled.
    static const std::vector<ParticleSystem*>& all();

    // Starts (or resumes after Pause); a system already emitting goes on as it was. A stopped
    // one starts a new cycle and keeps the particles still alive.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    // Freezes the particles and the emission until Play.
    void Pause(bool withChildren = true);
    // Removes every live particle; the playing state does not change.
    void Clear(bool withChildren = true);
    // Makes `count` particles now, playing or not (up to the capacity).
    void Emit(int count);
    // Moves this system on by `seconds` (already scaled), as the frame pass does.
    void Simulate(float seconds);

    // Playing: emitting, or stopped emitting with particles still alive. Not while paused.
    bool isPlaying() const { return mState == State::Playing; }
    bool isEmitting() const { return mState == State::Playing && mEmitting; }
    bool isPaused() const { return mState == State::Paused; }
    bool isStopped() const { return mState == State::Stopped; }
    // Seconds into the current cycle.
    float time() const { return mTime; }

    int particleCount() const { return mCount; }
    // The live particles, positions in the simulation space (see simulationToWorld).
    std::span<const Particle> particles() const { return {mParticles.data(), static_cast<std::size_t>(mCount)}; }
    // Identity for world space; the object's local-to-world matrix for local space.
    Matrix4x4 simulationToWorld() const;

    // The box around the live particles (as of the last simulation step), in the world.
    Bounds bounds() const override;
    bool hasContent() const override { return mCount > 0; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    ShaderKind defaultShader() const override { return ShaderKind::Additive; }

private:
    enum class State { Stopped, Playing, Paused };
    template <class F>
    void ForEachInTree(bool withChildren, F&& f);
    void EnsureCapacity();
    void EmitOne(const Matrix4x4& toWorld, const Quaternion& worldRotation);
    void RunBursts(float to);
    void UpdateBounds();

    // From the pool: a coin's burst is made and ended with every coin taken.
    std::vector<Particle, PoolAllocator<Particle>> mParticles;  // capacity-sized; the first mCount are alive
    std::vector<int, PoolAllocator<int>> mBurstFired;           // per burst, how many of its cycles fired this cycle
    int mCount = 0;
    State mState = State::Stopped;
    bool mEmitting = false;
    bool mPlayOnAwakePending = false;
    float mTime = 0.0f;
    float mDelayLeft = 0.0f;
    double mRateCarry = 0.0;
    Bounds mBounds;
};

}  // namespace engine
