#pragma once
// UiBtnAchievements: opens the game service's achievement list; signed out, it starts a
// sign-in instead.

#include "game/ui/frame/PUiBase.h"

namespace loglark {

class UiBtnAchievements : public PUiBase {
public:
    static inline Ref<UiBtnAchievements> ins;

    void Btn_OpenAchievements();

    void On_Awake() override;
    void On_Destroy() override;
};

}  // namespace loglark
