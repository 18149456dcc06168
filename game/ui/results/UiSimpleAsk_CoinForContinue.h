#pragma once
// UiSimpleAsk_CoinForContinue: "spend N coins to keep running?" under the continue screen. The
// price is the continue cost for the score at the moment the dialog is brought in; it is not
// refreshed while the dialog is shown.

#include <functional>

#include "engine/ui/Text.h"
#include "game/ui/frame/PUiBase.h"

namespace loglark {

class UiSimpleAsk_CoinForContinue : public PUiBase {
public:
    static inline Ref<UiSimpleAsk_CoinForContinue> ins;

    std::function<void()> mOnUseCoin;
    // The price alone, and the sentence with the price.
    Ref<Text> lbCost;
    Ref<Text> lbDescCost;

    using PUiBase::In_BringIn;
    void In_BringIn(std::function<void()> onUseCoin);
    void BtnUseCoin();
    bool IsActive() const { return gameObject()->activeSelf(); }
    void Update_Cost();

    void On_Awake() override;
    void On_Destroy() override;
    void On_BringInBefore() override;
};

}  // namespace loglark
