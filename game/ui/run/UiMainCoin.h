#pragma once
// UiMainCoin: the coin counter. It follows the wallet's displayed coins while it is shown, and
// a press on it opens the shop at the title and on the screens after a death (never during a
// run).

#include "engine/ui/Text.h"
#include "game/ui/frame/PUiBase.h"

namespace loglark {

class UiMainCoin : public PUiBase {
public:
    static inline Ref<UiMainCoin> ins;

    Ref<Text> lbCoin;

    void Btn_OpenShop();
    bool CanOpenShopState() const;
    void OnCoinsUpdated(int coins);

    void OnEnable() override;
    void OnDisable() override;
    void On_Awake() override;
    void On_Destroy() override;
    void On_BringInBefore() override;

private:
    bool mSubscribed = false;
};

}  // namespace loglark
