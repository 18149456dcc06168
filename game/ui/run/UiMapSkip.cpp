/*
 * Turns the player's choice into a starting map: cancel and the back key give map 1, a watched ad
 * map 2, coins the best map. The answers of the ad and of the shop question arrive through
 * callbacks, which check their Ref to the window before using it. A coin purchase checks the
 * wallet, the flow and the store, in that order, before the run starts.
 */
#include "game/ui/run/UiMapSkip.h"

#include <array>

#include "game/data/Msg.h"
#include "game/progress/CoinManager.h"
#include "game/progress/LocalPlayer.h"
#include "game/progress/SafePay.h"
#include "game/rules/GameFlow.h"
#include "game/rules/PResult.h"
#include "game/services/CommonSystem.h"
#include "game/services/PGameAds.h"
#include "game/ui/frame/UiBits.h"
#include "game/ui/frame/UiMsg.h"
#include "game/util/PUtil.h"
#include "game/util/SingleInstance.h"

namespace loglark {

using namespace uibits;

namespace {
// The index is the map number: a best map of 4 reads kCosts[4], which is 430.
constexpr std::array<int, 11> kCosts{100, 100, 210, 320, 430, 540, 650, 760, 870, 980, 1090};

// Without a player record the best map counts as 1, which prices the offer at 100.
int BestMap() { return LocalPlayer::ins ? LocalPlayer::ins->BestMap : 1; }

void StartFrom(int map) {
    if (GameFlow::current) GameFlow::current->In_GameReady(map);
}

// The game flow takes a start only before a run is set up; paying when it would not start
// would take the coins for nothing (a second press in the same frame).
bool FlowTakesAStart() {
    if (!GameFlow::current) return false;
    const State s = GameFlow::current->GetState();
    return s == State::Prepare || s == State::GameSkipAsk;
}

void ShowMessage(const std::string& message) {
    if (UiMsg::ins) UiMsg::ins->In_BringIn(message, nullptr);
}
}  // namespace

int UiMapSkip::GetMapSkipCost(int map) {
    if (map < 0 || map >= static_cast<int>(kCosts.size())) return kCosts.back();
    return kCosts[static_cast<std::size_t>(map)];
}

void UiMapSkip::On_Awake() {
    PUiBase::On_Awake();
    TakeInstance(this, ins);
}

void UiMapSkip::On_Destroy() {
    PUiBase::On_Destroy();
    ReleaseInstance(this, ins);
}

void UiMapSkip::On_BringInBefore() {
    PUiBase::On_BringInBefore();
    // Btn_ByGold works out its price the same way, so the label matches the charge while the best
    // map stays the same.
    SetLabel(m_lbCost, PUtil::ToMoney(GetMapSkipCost(BestMap())));
    SetLabel(m_lbDesc1, Msg::MapSkip_Desc01());
    SetLabel(m_lbDesc2, Msg::MapSkip_Desc02());
    SetLabel(m_lbDescAds, Msg::MapSkip_Desc_Ads());
    SetLabel(m_lbDescCoin, Msg::MapSkip_Desc_Coin());
    SetLabel(m_lbBtnCancel, Msg::MapSkip_BtnCancel());
}

void UiMapSkip::On_BackKeyToDissMiss() {
    PUiBase::On_BackKeyToDissMiss();
    Btn_Cancel();
}

void UiMapSkip::Btn_Cancel() {
    Click();
    StartFrom(1);
}

void UiMapSkip::Btn_ByAds() {
    Click();
    // Checked before the ad runs, so that nobody watches one while the store is not ready.
    if (!SafePay::StoreReady()) {
        ShowMessage(Msg::SaveData_NothingSpent());
        return;
    }
    PGameAds* ads = PGameAds::Ready();
    if (ads->IsReady()) {
        ads->Show([self = Ref<UiMapSkip>(this)](const PResult& r) {
            if (self) self->Result_WatchedAds(r);
        });
    } else {
        ShowMessage(Msg::ADS_NOT_READY());
    }
}

// A failed ad starts nothing: the result's own message is shown and the offer stays open.
void UiMapSkip::Result_WatchedAds(const PResult& result) {
    if (result.isSuccess)
        StartFrom(2);
    else
        ShowMessage(result.message);
}

void UiMapSkip::Btn_ByGold() {
    Click();
    // Read once, so that the map paid for is also the map started.
    const int best = BestMap();
    const int price = GetMapSkipCost(best);
    CoinManager* wallet = CoinManager::Instance.get();
    if (wallet && wallet->HasCoin(price)) {
        if (!FlowTakesAStart()) return;
        // Paid only once the store has it; otherwise nothing is spent and the offer stays.
        if (!SafePay::StoreReady() || !wallet->PayWith(price, nullptr)) {
            ShowMessage(Msg::SaveData_NothingSpent());
            return;
        }
        StartFrom(best);
    } else if (UiMsg::ins) {
        // A missing wallet counts as too few coins. A yes only opens the shop; the purchase is not
        // resumed, so the player has to press the coin button again.
        UiMsg::ins->In_BringIn_AskShop([self = Ref<UiMapSkip>(this)](AskResult r) {
            if (self) self->Result_GoShop(r);
        });
    }
}

void UiMapSkip::Result_GoShop(AskResult result) {
    if (result == AskResult::Yes) CommonSystem::OpenShop();
}

}  // namespace loglark
