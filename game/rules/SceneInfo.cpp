#include "game/rules/SceneInfo.h"

namespace loglark {

void SceneInfo::Start() {
    // Must come first: the next line overwrites lastScene.
    preScene = lastScene;
    lastScene = scene;
}

}  // namespace loglark
