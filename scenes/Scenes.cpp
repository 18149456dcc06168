#include "scenes/Scenes.h"

#include "scenes/DemoScene.h"

namespace loglark {

void RegisterScenes() { RegisterDemoScene(); }

const char* FirstScene() { return "demo"; }

}  // namespace loglark
