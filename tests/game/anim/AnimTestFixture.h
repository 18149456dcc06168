#pragma once
// Runs the whole frame loop headless on a virtual clock of 60 frames a second, so tween
// values can be read at known times.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/runtime/Application.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/Common.h"
#include "tests/support/EngineFixture.h"

namespace loglark_test {

class AnimTest : public EngineTest {
protected:
    static constexpr double kStep = 1.0 / 60.0;

    void SetUp() override {
        EngineTest::SetUp();
        engine::Application::Init(backend);
    }
    void TearDown() override {
        engine::Application::Shutdown();
        EngineTest::TearDown();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Application::Step();
    }
    // Whole frames of real time (time scale aside).
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s / kStep))); }

    static engine::GameObject* Child(engine::GameObject* parent, const char* name) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }

    engine::HeadlessBackend backend{1280, 720, kStep};
};

}  // namespace loglark_test
