#pragma once
// UiRewardBox: the title screen's free-coin box. When the free present is ready it reads
// "FREE COIN" and a press opens the present in the reward box; otherwise it counts down to
// the next present, once a second, and presses do nothing but click.

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/frame/PUiBase.h"

namespace loglark {

class UiRewardBox : public PUiBase {
public:
    static inline Ref<UiRewardBox> ins;

    Ref<GameObject> whiteEffect;
    Ref<Button> btnBox;
    Ref<Text> lbRemainTime;

    void Btn_Click();
    void Refresh();

    void On_Awake() override;
    void On_Destroy() override;
    void On_BringInBefore() override;

private:
    Routine Co_Wait();
};

}  // namespace loglark
