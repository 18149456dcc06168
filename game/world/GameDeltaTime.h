#pragma once
// GameDeltaTime: the game's frame time, doubled while the carrier dashes. The score, the dash
// timer and the day/night clock run on it.

namespace loglark {

class GameDeltaTime {
public:
    GameDeltaTime() = delete;
    static float deltaTime();
};

}  // namespace loglark
