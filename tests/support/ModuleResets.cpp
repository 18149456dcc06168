// Linked into the tests that run the whole engine: every module's global state goes back to
// its start with the world, before and after each test.

#include "engine/platform/AddressOpener.h"
#include "engine/platform/InstalledApps.h"
#include "engine/platform/LocalGameService.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Application.h"
#include "tests/support/EngineFixture.h"

namespace {

struct InstallModuleResets {
    InstallModuleResets() {
        loglark_test::AddResetHook([] {
            using namespace engine;
            Application::ResetModules();
            Screen::Reset();
            AddressOpener::Reset();
            InstalledApps::Reset();
            LocalGameService::ResetSettings();
            LocalNotifications::Reset();
            PlayerPrefs::OpenInMemory();
        });
    }
} gInstall;

}  // namespace
