#pragma once
// Scaffolding of the sound tests: the whole frame loop on the headless backend (tweens and
// sound included), the silent device to look at what would be heard, and plain test clips.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/runtime/Application.h"
#include "tests/support/EngineFixture.h"

namespace loglark_test {

class SoundTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Application::Init(backend);
    }
    void TearDown() override {
        engine::Application::Shutdown();
        EngineTest::TearDown();
    }

    static engine::SilentAudioDevice& device() {
        return dynamic_cast<engine::SilentAudioDevice&>(engine::AudioSystem::device());
    }
    // The active voices of one clip.
    static std::vector<engine::SilentAudioDevice::Voice> VoicesOf(const std::shared_ptr<engine::AudioClip>& clip) {
        std::vector<engine::SilentAudioDevice::Voice> out;
        for (const auto& v : device().voices())
            if (v.clip == clip) out.push_back(v);
        return out;
    }
    // Frames of 1/60 s until `seconds` have passed.
    static void Run(double seconds) {
        const int frames = static_cast<int>(std::lround(seconds * 60.0));
        for (int i = 0; i < frames; ++i) engine::Application::Step();
    }

    // A quiet sine of `seconds`, at 8 kHz (enough for tests).
    static std::shared_ptr<engine::AudioClip> Clip(const std::string& name, double seconds) {
        const int rate = 8000;
        std::vector<float> s(static_cast<std::size_t>(seconds * rate));
        for (std::size_t i = 0; i < s.size(); ++i)
            s[i] = 0.1f * static_cast<float>(std::sin(0.3 * static_cast<double>(i)));
        return engine::AudioClip::Create(name, rate, 1, std::move(s));
    }

    engine::HeadlessBackend backend;
};

}  // namespace loglark_test
