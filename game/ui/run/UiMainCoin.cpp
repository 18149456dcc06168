/*
 * Keeps the coin label in step with the wallet through the CoinsUpdated event while enabled, and
 * lets a press through to the shop only in the states that allow it.
 */
#include "game/ui/run/UiMainCoin.h"

#include "game/progress/CoinManager.h"
#include "game/rules/GameFlow.h"
#include "game/services/CommonSystem.h"
#include "game/ui/frame/UiBits.h"
#include "game/ui/shop/UiShop.h"
#include "game/util/PUtil.h"
#include "game/util/SingleInstance.h"

namespace loglark {

using namespace uibits;

void UiMainCoin::On_Awake() {
    PUiBase::On_Awake();
    TakeInstance(this, ins);
}

void UiMainCoin::On_Destroy() {
    PUiBase::On_Destroy();
    ReleaseInstance(this, ins);
}

void UiMainCoin::OnEnable() {
    // The flag pairs each Add with one Remove, so a repeated enable cannot subscribe twice.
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
    // Changes raised while the counter was disabled never reached it, so the label is filled from
    // the wallet before it shows.
    if (CoinManager::Instance) OnCoinsUpdated(CoinManager::Instance->DisplayCoin());
}

// Also false while the shop is already up or when there is no game flow.
bool UiMainCoin::CanOpenShopState() const {
    if (UiShop::ins && UiShop::ins->IsActive()) return false;
    if (!GameFlow::current) return false;
    const State s = GameFlow::current->GetState();
    return s == State::Prepare || s == State::GameOver_Continue || s == State::GameOver_Reward;
}

void UiMainCoin::Btn_OpenShop() {
    Click();
    if (CanOpenShopState()) CommonSystem::OpenShop();
}

}  // namespace loglark
