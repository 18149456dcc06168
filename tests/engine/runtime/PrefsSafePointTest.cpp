// The frame loop's safe points for the player's data: a scene load and the app leaving the
// foreground leave every change in the store's file itself, not only in its log.

#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Application.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class PrefsSafePointTest : public prefs_test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        loglark_test::ResetEngine();
        Application::Init(backend);
        PlayerPrefs::Open(folder);
    }
    void TearDown() override {
        Application::Shutdown();
        loglark_test::ResetEngine();
        TempFolderTest::TearDown();
    }
    HeadlessBackend backend;
};

TEST_F(PrefsSafePointTest, ASceneLoadAndLeavingTheForegroundSaveThePlayersData) {
    SceneManager::RegisterScene("next", [] {});
    PlayerPrefs::SetInt("102HOB3EX_COINS", 7);
    SceneManager::LoadScene("next");
    Application::Step();
    EXPECT_EQ(InFileAlone("102HOB3EX_COINS"), "7") << "after a scene load";

    PlayerPrefs::SetInt("102HOB3EX_COINS", 8);
    Input::QueueEvent(InputEvent::Focus(false));
    Application::Step();
    EXPECT_EQ(InFileAlone("102HOB3EX_COINS"), "8") << "after leaving the foreground";
}

}  // namespace
