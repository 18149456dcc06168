#pragma once
// Every scene of the program, registered by name with the SceneManager.

namespace loglark {

// Registers the content (sprites, sounds), the prefabs and the scenes.
void RegisterScenes();
// The scene the tools start in (the bot, replays, recordings, traces, scripted input,
// screenshots, headless runs): the title, so that their frames count from it.
const char* FirstScene();
// The scene a player's start opens: the studio's logo, which then loads the title.
const char* PlayerFirstScene();

}  // namespace loglark
