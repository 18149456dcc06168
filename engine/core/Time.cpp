/*
 * Turns the measured length of a frame into capped and scaled game time, kept in static members,
 * and measures real frames with steady_clock.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>

namespace engine {

void Time::SetTimeScale(float scale) { sTimeScale = std::max(0.0f, scale); }

void Time::SetMaximumDeltaTime(float seconds) { sMaxDelta = std::max(0.001f, seconds); }

void Time::BeginFrame(double realSeconds) {
    const float real = static_cast<float>(std::clamp(realSeconds, 0.0, static_cast<double>(sMaxDelta)));
    sUnscaledDelta = real;
    // Scaled after the cap: a 0.5 s stall with the cap at 0.1 and a scale of 2 gives 0.1 unscaled
    // and 0.2 scaled.
    sDelta = real * sTimeScale;
    sUnscaledTime += real;
    sTime += sDelta;
    ++sFrameCount;
}

void Time::Reset() {
    sDelta = sUnscaledDelta = 0.0f;
    sTime = sUnscaledTime = 0.0;
    sFrameCount = 0;
    sTimeScale = 1.0f;
    sMaxDelta = 0.1f;
    sTargetFrameRate = 60;
}

static std::int64_t NowNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

RealClock::RealClock() : mLast(NowNanos()) {}

double RealClock::Tick() {
    const std::int64_t now = NowNanos();
    // Subtracted as integers first, so that a large clock value costs no precision.
    const double d = static_cast<double>(now - mLast) * 1e-9;
    mLast = now;
    return d;
}

}  // namespace engine
