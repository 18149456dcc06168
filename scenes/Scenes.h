#pragma once
// Every scene of the program, registered by name with the SceneManager.

namespace loglark {

// Registers the content (sprites, sounds), the prefabs and the scenes.
void RegisterScenes();
// The scene a plain start opens.
const char* FirstScene();

}  // namespace loglark
