#pragma once
// Game time. deltaTime is the scaled frame time, unscaledDeltaTime the real one; both are
// capped by maximumDeltaTime so that a stall does not move the game in one big step.

#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime() { return sDelta; }
    static float unscaledDeltaTime() { return sUnscaledDelta; }
    // Scaled time since start-up: the sum of the scaled frame times.
    static double time() { return sTime; }
    // Real time since start-up, as the frames saw it (capped per frame).
    static double unscaledTime() { return sUnscaledTime; }
    static double realtimeSinceStartup() { return sUnscaledTime; }
    static std::int64_t frameCount() { return sFrameCount; }

    static float timeScale() { return sTimeScale; }
    // Negative values are taken as 0; 0 stops game time, real time goes on.
    static void SetTimeScale(float scale);

    static float maximumDeltaTime() { return sMaxDelta; }
    static void SetMaximumDeltaTime(float seconds);

    // Frames per second that the frame loop aims at; 0 or below means as fast as it can.
    static int targetFrameRate() { return sTargetFrameRate; }
    static void SetTargetFrameRate(int fps) { sTargetFrameRate = fps; }

    // Starts a frame that took `realSeconds`. Called by the frame loop only.
    static void BeginFrame(double realSeconds);
    // Back to the start-up state (tests).
    static void Reset();

private:
    static inline float sDelta = 0.0f;
    static inline float sUnscaledDelta = 0.0f;
    static inline double sTime = 0.0;
    static inline double sUnscaledTime = 0.0;
    static inline std::int64_t sFrameCount = 0;
    static inline float sTimeScale = 1.0f;
    static inline float sMaxDelta = 0.1f;
    static inline int sTargetFrameRate = 60;
};

// Where the frame loop reads the passing of time from.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the previous call (the first call gives the time since construction).
    virtual double Tick() = 0;
};

// A fixed step per frame: a headless run of ten game-seconds takes milliseconds and gives
// the same result every time.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(double step = 1.0 / 60.0) : mStep(step) {}
    double Tick() override { return mStep; }
    double step() const { return mStep; }
    void SetStep(double step) { mStep = step; }

private:
    double mStep;
};

// The machine's monotonic clock.
class RealClock final : public Clock {
public:
    RealClock();
    double Tick() override;

private:
    std::int64_t mLast;
};

}  // namespace engine
