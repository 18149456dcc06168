#pragma once
// BotWorldReader: what the bot sees of the live game in a frame, as a BotView: the trunks
// ahead with the world quarter each branch points to (from where its collider stands off the
// trunk's axis, so it holds whatever the templates look like), the runner's place, width and
// speed, whether it is held back or dashing, and the sense of the next roll.
//
// It keeps its buffers between frames: reading the world allocates nothing once warmed up.

#include <vector>

#include "play/BotBrain.h"

namespace loglark {
class GameManager;
class PlayerController;
class ParentPlayerController;
}  // namespace loglark

namespace engine {
class GameObject;
}

namespace loglark_play {

class BotWorldReader {
public:
    BotWorldReader();

    // Fills the view (which points into this reader's buffer until the next Read).
    void Read(const loglark::GameManager& gm, const loglark::PlayerController& runner,
              const loglark::ParentPlayerController* carrier, BotView& view);

    // Trunks further ahead than this are not looked at (a screen and a half).
    static constexpr float kLookAhead = 24.0f;
    // Quarters a branch moves in a +90 degree roll about x (+1: Up to Forward).
    static int PlusRollStep();

private:
    void Collect(const engine::GameObject& node, float trunkY, float trunkZ, BotObstacle& into);

    std::vector<BotObstacle> mObstacles;
    int mPlusStep;
};

}  // namespace loglark_play
