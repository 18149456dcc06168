#pragma once
// UiSimpleAsk_FreeCoin: "watch a video and get free coins" under the result. Its button calls
// the callback given at bring-in; the game flow greys the button out once it has been used.

#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/frame/PUiBase.h"

namespace loglark {

class UiSimpleAsk_FreeCoin : public PUiBase {
public:
    static inline Ref<UiSimpleAsk_FreeCoin> ins;

    std::function<void()> mOnTryGain;
    Ref<Text> m_lbDesc;
    Ref<Button> gainButton;
    Ref<Image> imageButton;
    Ref<Image> imageBox;

    using PUiBase::In_BringIn;
    void In_BringIn(std::function<void()> onTryGain);
    void BtnGain();
    // The button can be pressed, the images white.
    void EnableButton();
    // The button cannot be pressed, the images grey.
    void DisableBtn();

    void On_Awake() override;
    void On_Destroy() override;
    void On_BringInBefore() override;
};

}  // namespace loglark
