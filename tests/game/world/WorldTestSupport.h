#pragma once
// Scaffolding of the world tests: the whole frame loop on the headless backend with a step the
// test chooses, an empty event hub, and the game's trace captured as text.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/runtime/Application.h"
#include "game/rules/GameMessage.h"
#include "game/rules/SceneCarry.h"
#include "game/util/GameTrace.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TraceLines.h"

namespace world_test {

using namespace engine;
using namespace loglark;

class WorldTest : public loglark_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneCarry::ResetAll();
        GameTrace::CaptureTo(&trace);
        Application::Init(backend);
    }
    void TearDown() override {
        Application::Shutdown();
        GameTrace::CaptureTo(nullptr);
        SceneCarry::ResetAll();
        EngineTest::TearDown();
    }

    // One frame of `dt` seconds (binary fractions such as 1/16 add up exactly).
    void Step(double dt) {
        backend.virtualClock().SetStep(dt);
        Application::Step();
    }
    void Steps(int n, double dt) {
        for (int i = 0; i < n; ++i) Step(dt);
    }
    // Frames of 1/60 s until `seconds` have passed.
    void Run(double seconds) { Steps(static_cast<int>(seconds * 60.0 + 0.5), 1.0 / 60.0); }

    // The trace lines of one event, without their frame numbers ("daynight\tstate=Dawn ...").
    std::vector<std::string> TraceOf(std::string_view event) const { return loglark_test::TraceLinesOf(trace, event); }

    HeadlessBackend backend;
    std::string trace;
};

}  // namespace world_test
