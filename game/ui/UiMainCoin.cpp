/*
 * Shows wallet changes in the label and decides when a press may open the shop. Bringing the
 * counter in writes the current amount once, because updates sent while it was disabled went
 * unheard; after that CoinManager::CoinsUpdated drives the label through OnCoinsUpdated. The
 * subscription follows OnEnable and OnDisable, and mSubscribed keeps it single.
 */
#include "game/ui/UiMainCoin.h"

#include "game/core/GameManager.h"
#include "game/progress/CoinManager.h"
#include "game/ui/UiBits.h"
#include "game/ui/UiShop.h"
#include "game/util/CommonSystem.h"
#include "game/util/PUtil.h"

namespace loglark {

using namespace uibits;

void UiMainCoin::On_Awake() {
    PUiBase::On_Awake();
    ins = this;
}

void UiMainCoin::On_Destroy() {
    PUiBase::On_Destroy();
    // A newer counter may already have taken `ins`; it must stay registered.
    if (ins == this) ins = nullptr;
}

void UiMainCoin::OnEnable() {
    if (mSubscribed) return;
    CoinManager::CoinsUpdated.Add(this, &UiMainCoin::OnCoinsUpdated);
    mSubscribed = true;
}

void UiMainCoin::OnDisable() {
    if (!mSubscribed) return;
    CoinManager::CoinsUpdated.Remove(this, &UiMainCoin::OnCoinsUpdated);
    mSubscribed = false;
}

void UiMainCoin::OnCoinsUpdated(int coins) { SetLabel(lbCoin, PUtil::ToMoney(coins)); }

void UiMainCoin::On_BringInBefore() {
    PUiBase::On_BringInBefore();
    if (CoinManager::Instance) OnCoinsUpdated(CoinManager::Instance->DisplayCoin());
}

bool UiMainCoin::CanOpenShopState() const {
    if (UiShop::ins && UiShop::ins->IsActive()) return false;
    if (!GameManager::Instance) return false;
    const State s = GameManager::Instance->GetState();
    return s == State::Prepare || s == State::GameOver_Continue || s == State::GameOver_Reward;
}

void UiMainCoin::Btn_OpenShop() {
    Click();
    if (CanOpenShopState()) CommonSystem::OpenShop();
}

}  // namespace loglark
