#pragma once
// A fixture for the render module: an empty world, default screen and lighting, and a frame
// stepper that runs the render passes where the frame loop runs them (after the late update).

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/EngineFixture.h"

namespace loglark_test {

class RenderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::RenderSystem::Reset();
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::RenderSystem::Reset();
    }

    static void StepFrame(double dt = 1.0 / 60.0) {
        using namespace engine;
        Time::BeginFrame(dt);
        World::RunStarts();
        World::RunUpdates();
        RoutineScheduler::Tick();
        World::RunLateUpdates();
        RenderSystem::Simulate();
        RenderSystem::UpdateVisibility();
        World::EndFrame();
        SceneManager::ProcessPendingLoad();
    }
    static void StepFrames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) StepFrame(dt);
    }
};

}  // namespace loglark_test
