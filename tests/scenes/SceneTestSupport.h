#pragma once
// Scaffolding of the scene tests: the game as the program sets it up, headless (English, the
// data tables, a store in memory, the sounds and the scenes registered, a seeded generator),
// stepped by frames of 1/60 s.
//
//   class MyTest : public scene_test::SceneTest {
//       void SetUp() override { SceneTest::SetUp(); StartGame(backend, 7); }
//       HeadlessBackend backend{1280, 720};
//   };

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "content/audio/AheadRenderer.h"
#include "content/audio/GameAudio.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/platform/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Application.h"
#include "game/data/DataCheck.h"
#include "game/flow/GameManager.h"
#include "scenes/Scenes.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SourceTree.h"

namespace scene_test {

using namespace engine;
using namespace loglark;

class SceneTest : public loglark_test::EngineTest {
protected:
    // The game on `backend` (which outlives the test's frames), no scene loaded yet.
    void StartGame(HeadlessBackend& backend, std::uint64_t seed) {
        Device::SetLanguageOverride(10);  // English
        Resources::SetDataDir(loglark_test::SourceDataDir());
        PlayerPrefs::OpenInMemory();
        LoadAllTables();
        Random::InitState(seed);
        Application::Init(backend);
        mStarted = true;
        loglark_content::GameAudio::Register(false);
        RegisterScenes();
    }
    // Ends what StartGame began; nothing when it did not run.
    void StopGame() {
        if (!mStarted) return;
        mStarted = false;
        Application::Shutdown();
        loglark_content::AheadRenderer::Reset();
        PlayerPrefs::Close();
    }
    void TearDown() override {
        StopGame();
        Device::SetLanguageOverride(std::nullopt);
        EngineTest::TearDown();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) Application::Step();
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // Steps until the flow is in `state`, at most `seconds` of frames.
    bool RunUntil(State state, double seconds = 30.0) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (gm() && gm()->GetState() == state) return true;
            Application::Step();
        }
        return gm() && gm()->GetState() == state;
    }
    static GameManager* gm() { return GameManager::Instance.get(); }

private:
    bool mStarted = false;
};

}  // namespace scene_test
