#pragma once
// UiRewardUI: the stand-alone reward panel (a gift that bursts into coins); its show is
// RewardUIController's. Hidden until brought in.

#include "game/Common.h"

namespace loglark {

class RewardUIController;

class UiRewardUI : public Component {
public:
    static inline Ref<UiRewardUI> ins;

    Ref<Transform> body;
    Ref<RewardUIController> rewardUiController;

    void BringIn(int n);
    void DissMiss();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace loglark
