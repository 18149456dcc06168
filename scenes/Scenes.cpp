#include "scenes/Scenes.h"

#include "scenes/DemoScene.h"
#include "scenes/WindowGallery.h"

namespace loglark {

void RegisterScenes() {
    RegisterDemoScene();
    RegisterWindowGallery();
}

const char* FirstScene() { return "demo"; }

}  // namespace loglark
