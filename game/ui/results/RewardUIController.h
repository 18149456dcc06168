#pragma once
// RewardUIController: the stand-alone reward panel's show: a gift box that shakes, bursts and
// reveals a coin count that ticks up to the reward, adds the coins to the wallet once, and
// cheers for 3 seconds. Requests while it runs are ignored, and it cannot be closed then.
// All of it runs on game time.

#include "engine/ui/Text.h"
#include "game/Common.h"

namespace loglark {

class RewardUIController : public Component {
public:
    static constexpr float kShakeSeconds = 2.0f;
    static constexpr float kShakeStep = 0.07f;
    static constexpr float kTickSeconds = 0.03f;
    static constexpr float kCheerSeconds = 3.0f;

    Ref<Transform> animatedGiftBox;
    Ref<GameObject> congratsText;
    Ref<GameObject> sunburst;
    Ref<GameObject> reward;
    Ref<Text> rewardText;
    bool isRewarding = false;

    void Reward(int rewardValue);
    void Close();

private:
    Routine Co_Reward(int rewardValue);
};

}  // namespace loglark
