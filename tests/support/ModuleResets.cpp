// Linked into the tests that run the whole engine: every module's global state goes back to
// its start with the world, before and after each test.

#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/AddressOpener.h"
#include "engine/platform/InstalledApps.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineFixture.h"

namespace {

struct InstallModuleResets {
    InstallModuleResets() {
        loglark_test::AddResetHook([] {
            using namespace engine;
            Tweens::Reset();
            Physics::Reset();
            Physics2D::Reset();
            RenderSystem::Reset();
            UiSystem::Reset();
            AudioSystem::Reset();
            Input::Reset();
            Screen::Reset();
            AddressOpener::Reset();
            InstalledApps::Reset();
            PlayerPrefs::OpenInMemory();
        });
    }
} gInstall;

}  // namespace
