#pragma once
// UiRewardBoxBlink: blinks an image (shown, hidden, shown ...) every 0.3 real seconds for as
// long as its object is enabled, starting shown.

#include "engine/ui/Image.h"
#include "game/Common.h"

namespace loglark {

class UiRewardBoxBlink : public Component {
public:
    static constexpr float kBlinkSeconds = 0.3f;

    Ref<Image> image;

    void OnEnable() override;

private:
    Routine Co_Blink();
};

}  // namespace loglark
