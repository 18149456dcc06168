#pragma once
// UiSimpleAsk_AdsForContinue: "watch a video to keep running?" under the continue screen. Its
// button calls the callback given at bring-in; the caller decides what happens to the dialog.

#include <functional>

#include "engine/ui/Text.h"
#include "game/ui/frame/PUiBase.h"

namespace loglark {

class UiSimpleAsk_AdsForContinue : public PUiBase {
public:
    static inline Ref<UiSimpleAsk_AdsForContinue> ins;

    std::function<void()> mOnUseAds;
    Ref<Text> m_lbAsk;

    using PUiBase::In_BringIn;
    // Stores the callback and brings the dialog in; nothing while it is shown.
    void In_BringIn(std::function<void()> onUseCoin);
    void BtnSeeAds();
    bool IsActive() const { return gameObject()->activeSelf(); }

    void On_Awake() override;
    void On_Destroy() override;
    void On_BringInBefore() override;
};

}  // namespace loglark
