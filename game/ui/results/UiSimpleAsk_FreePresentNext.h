#pragma once
// UiSimpleAsk_FreePresentNext: the time left until the next free present. Once shown it
// refreshes the text every real second (so it counts on while the game is paused) until it is
// dismissed.

#include <functional>
#include <string>

#include "engine/ui/Text.h"
#include "game/ui/frame/PUiBase.h"

namespace loglark {

class UiSimpleAsk_FreePresentNext : public PUiBase {
public:
    static inline Ref<UiSimpleAsk_FreePresentNext> ins;

    Ref<Text> lbCountDown;

    void UpdateTime();

    void On_Awake() override;
    void On_Destroy() override;
    void On_BringInBefore() override;
    void On_BringInEnd() override;

private:
    Routine Co_UpdateTime();
};

}  // namespace loglark
