#pragma once
// Fixture for the tween tests: an empty world, fresh time and an empty tween pool per test,
// and frame steppers on an exact binary time step (1/16 s), so times like 0.5 s land on a
// frame without rounding.

#include <gtest/gtest.h>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

namespace loglark_test {

inline constexpr double kStep = 1.0 / 16.0;

class TweenTest : public EngineTest {
protected:
    static void SetUpTestSuite() {
        static const bool registered = [] {
            AddResetHook([] { engine::Tweens::Reset(); });
            return true;
        }();
        (void)registered;
    }

    // Time moves on, then both tween passes run.
    static void Frame(double dt = kStep) {
        engine::Time::BeginFrame(dt);
        engine::Tweens::Update(engine::UpdateType::Normal);
        engine::Tweens::Update(engine::UpdateType::Late);
    }
    static void Frames(int n, double dt = kStep) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    // Frames for `seconds` of real time.
    static void Seconds(double seconds) { Frames(static_cast<int>(seconds / kStep + 0.5)); }

    // A whole frame in the engine's order: updates, routines, tweens, late updates, late
    // tweens, end-of-frame destruction.
    static void WorldFrame(double dt = kStep) {
        using namespace engine;
        Time::BeginFrame(dt);
        World::RunStarts();
        World::RunUpdates();
        RoutineScheduler::Tick();
        Tweens::Update(UpdateType::Normal);
        World::RunLateUpdates();
        Tweens::Update(UpdateType::Late);
        World::EndFrame();
    }
    static void WorldFrames(int n, double dt = kStep) {
        for (int i = 0; i < n; ++i) WorldFrame(dt);
    }
};

}  // namespace loglark_test
