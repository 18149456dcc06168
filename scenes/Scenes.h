#pragma once
// Every scene of the program, registered by name with the SceneManager.

namespace loglark {

void RegisterScenes();
// The scene a plain start opens.
const char* FirstScene();

}  // namespace loglark
