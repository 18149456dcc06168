/*
 * Registers sprites, prefabs and scenes in one call, and names the scenes to open first.
 */
#include "scenes/Scenes.h"

#include "content/ui/UiSprites.h"
#include "game/ui/frame/UiPrefabs.h"
#include "game/ui/run/RunWindowPrefabs.h"
#include "scenes/CharacterSelection.h"
#include "scenes/ContactSheet.h"
#include "scenes/DemoScene.h"
#include "scenes/ItemSelection.h"
#include "scenes/LogoScene.h"
#include "scenes/MainScene.h"
#include "scenes/WindowGallery.h"

namespace loglark {

void RegisterScenes() {
    loglark_content::UiSprites::Register();
    RegisterUiPrefabs();
    RegisterRunWindowPrefabs();
    // Registers the world prefabs too, which the main scene's builder loads by name.
    RegisterMainScene();
    RegisterLogoScene();
    RegisterCharacterSelection();
    RegisterItemSelection();
    RegisterDemoScene();
    RegisterWindowGallery();
    RegisterContactSheets();
}

// Must match the name given in RegisterMainScene, as "Logo" below must match RegisterLogoScene.
const char* FirstScene() { return "Main"; }

const char* PlayerFirstScene() { return "Logo"; }

}  // namespace loglark
