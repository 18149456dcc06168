/*
 * Drives one shop slot, which gives its row's coins either for watching an ad or through the
 * purchase button. SetData has to come before UpdateDisplay, which hides a slot without data and
 * picks the ad or purchase look. Both buttons check that the store is ready before going on, and
 * report the outcome through ShowMessage. After a purchase message is answered, waiting rewards
 * are shown and the shop's bonus offer is updated.
 */
#include "game/ui/shop/UiShopItem.h"

#include "game/data/Msg.h"
#include "game/data/MsgFixed.h"
#include "game/progress/AchievementsBatch.h"
#include "game/progress/CoinManager.h"
#include "game/progress/SafePay.h"
#include "game/rules/GameMessage.h"
#include "game/rules/PResult.h"
#include "game/services/PGameAds.h"
#include "game/ui/frame/PUiSuperBlind.h"
#include "game/ui/frame/UiBits.h"
#include "game/ui/frame/UiMsg.h"
#include "game/ui/results/UiResultRewardBox.h"
#include "game/ui/shop/UiShop.h"
#include "game/util/Format.h"
#include "game/util/PUtil.h"

namespace loglark {

using namespace uibits;

void UiShopItem::SetData(const ChartData_Inapp& _data) {
    data = _data;
    hasData = true;
}

void UiShopItem::UpdateDisplay() {
    gameObject()->SetActive(hasData);
    if (!hasData) return;
    SetShown(bg_ads, data.is_ads);
    SetShown(btn_ads, data.is_ads);
    SetShown(bg_inapp, !data.is_ads);
    SetShown(btn_inapp, !data.is_ads);
    SetLabel(lbValue, Format(MsgFixed::Plus_X, PUtil::ToMoney(data.value)));
}

void UiShopItem::ShowMessage(const std::string& message, std::function<void(AskResult)> onResult) {
    if (!UiMsg::ins) {
        // Without a message window the callback still runs, so the steps that follow a purchase
        // are not lost.
        if (onResult) onResult(AskResult::Null);
        return;
    }
    if (UiShop::ins) UiShop::ins->ShowOver(UiMsg::ins.get());
    UiMsg::ins->In_BringIn(message, std::move(onResult));
}

void UiShopItem::Btn_ShowAds() {
    Click();
    // Asked before the ad starts, so the viewer does not sit through one while the store cannot
    // keep the coins.
    if (!SafePay::StoreReady()) {
        ShowMessage(Msg::SaveData_NothingSpent(), nullptr);
        return;
    }
    PGameAds* ads = PGameAds::Ready();
    if (!ads->IsReady()) {
        ShowMessage(Msg::ADS_NOT_READY(), nullptr);
        return;
    }
    // Input stays blocked until Btn_ShowAds_Result releases this same key.
    if (PUiSuperBlind::ins) PUiSuperBlind::ins->BringIn(this);
    // The result may come after the slot is gone, so the reference is tested before it is used.
    ads->Show([self = Ref<UiShopItem>(this)](const PResult& r) {
        if (self) self->Btn_ShowAds_Result(r);
    });
}

void UiShopItem::Btn_ShowAds_Result(const PResult& r) {
    // Released before the success test, so a failed ad does not leave the screen blocked.
    if (PUiSuperBlind::ins) PUiSuperBlind::ins->DissMiss(this);
    if (!r.isSuccess) {
        ShowMessage(r.message, nullptr);
        return;
    }
    if (CoinManager::Instance) CoinManager::Instance->AddCoins(data.value);
    ShowMessage(Format(Msg::GAIN_COIN_X(), PUtil::ToMoney(data.value)), nullptr);
}

void UiShopItem::Btn_Purchase() {
    Click();
    CoinManager* wallet = CoinManager::Instance.get();
    if (!wallet || !hasData) return;
    // A purchase is made only while the store can keep what it buys.
    if (!SafePay::StoreReady()) {
        ShowMessage(Msg::SaveData_NothingSpent(), nullptr);
        return;
    }
    {
        // The coins, the shop achievement's count and whatever its completion hands out (the
        // bonus character) land together.
        AchievementsBatch batch;
        wallet->AddCoins(data.value);
        GameMessage::Event_PurchaseInapp(data.id);
        // Commit comes after both changes and inside the block, so the batch is finished before
        // the message opens.
        batch.Commit();
    }
    ShowMessage(Format(Msg::GAIN_COIN_X(), PUtil::ToMoney(data.value)), [self = Ref<UiShopItem>(this)](AskResult r) {
        if (self) self->After_PurchaseSuccess(r);
    });
}

// The answer is ignored: whichever way the message closed, the coins are already given.
void UiShopItem::After_PurchaseSuccess(AskResult) {
    if (UiResultRewardBox* box = UiResultRewardBox::ForWaitingRewards()) {
        // The box is moved above the shop before it shows the rewards, or it could open hidden
        // behind it.
        if (UiShop::ins) UiShop::ins->ShowOver(box);
        UiResultRewardBox::ShowWaitingRewards();
    }
    // The purchase may have brought the bonus character, in which case its offer is hidden now.
    if (UiShop::ins) UiShop::ins->Update_BonusChar();
}

}  // namespace loglark
