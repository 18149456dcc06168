/*
 * Writes the current continue price into the labels as the dialog comes in, and runs the stored
 * callback when the button is pressed. The button itself neither spends coins nor checks the
 * wallet.
 */
#include "game/ui/results/UiSimpleAsk_CoinForContinue.h"

#include "game/data/Msg.h"
#include "game/progress/ContinueCost.h"
#include "game/progress/ScoreManager.h"
#include "game/sound/SoundManager.h"
#include "game/util/Format.h"
#include "game/util/PUtil.h"
#include "game/util/SingleInstance.h"

namespace loglark {

void UiSimpleAsk_CoinForContinue::On_Awake() {
    PUiBase::On_Awake();
    TakeInstance(this, ins);
}

void UiSimpleAsk_CoinForContinue::On_Destroy() {
    PUiBase::On_Destroy();
    ReleaseInstance(this, ins);
}

void UiSimpleAsk_CoinForContinue::In_BringIn(std::function<void()> onUseCoin) {
    // A refused bring-in returns before the callback is replaced, so the pending one stays in
    // force.
    if (!CanBringInState()) return;
    mOnUseCoin = std::move(onUseCoin);
    In_BringIn();
}

void UiSimpleAsk_CoinForContinue::BtnUseCoin() {
    SoundManager::Click();
    // The copy keeps the running function alive if the callback replaces mOnUseCoin.
    const auto callback = mOnUseCoin;
    if (callback) callback();
}

void UiSimpleAsk_CoinForContinue::Update_Cost() {
    // The price the continue would take now: the run's score and the floor of this run.
    const int score = ScoreManager::Instance ? ScoreManager::Instance->Score() : 0;
    const long long cost = ContinueCost::GetContinueCost(score);
    // Formatted once for both labels, so the bare price and the sentence agree.
    const std::string money = PUtil::ToMoney(cost);
    if (lbCost) lbCost->SetText(money);
    if (lbDescCost) lbDescCost->SetText(Format(Msg::ContinueDesc(), money));
}

void UiSimpleAsk_CoinForContinue::On_BringInBefore() {
    PUiBase::On_BringInBefore();
    Update_Cost();
}

}  // namespace loglark
