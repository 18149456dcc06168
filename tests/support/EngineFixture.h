#pragma once
// Shared test scaffolding: a fixture that gives each test an empty world and a fresh clock,
// and a frame stepper for tests that only need the core passes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace loglark_test {

// Resets the engine's global state: objects, routines, time, random, scenes, resources.
void ResetEngine();

class ResetEnvironment : public testing::Environment {
public:
    void SetUp() override { ResetEngine(); }
    void TearDown() override { ResetEngine(); }
};

// Each test starts and ends with an empty world.
class EngineTest : public testing::Test {
protected:
    void SetUp() override { ResetEngine(); }
    void TearDown() override { ResetEngine(); }
};

// One frame of the core passes (starts, updates, routines, late updates, end of frame,
// scene loads) after `dt` real seconds.
void StepCoreFrame(double dt = 1.0 / 60.0);
void StepCoreFrames(int n, double dt = 1.0 / 60.0);

// Extra resets registered by other modules' test support (tweens, physics ...).
void AddResetHook(std::function<void()> hook);

// Collects log lines for a test.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return mLines; }
    bool Contains(const std::string& fragment) const;

private:
    std::vector<std::string> mLines;
};

}  // namespace loglark_test
