#pragma once
// GameDeltaTime: the game's frame time, doubled while the carrier dashes. The score, the dash
// timer and the day/night clock run on it.

namespace loglark {

class GameDeltaTime {
public:
    GameDeltaTime() = delete;
    static float deltaTime();
    // The rule on its own: a scaled frame time, and whether the carrier dashes.
    static float Of(float scaledDeltaTime, bool dashing) { return dashing ? scaledDeltaTime * 2.0f : scaledDeltaTime; }
};

}  // namespace loglark
