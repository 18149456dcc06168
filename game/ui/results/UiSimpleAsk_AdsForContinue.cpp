/*
 * Keeps the callback given at bring-in and runs it when the button is pressed, leaving the dialog
 * itself as it is.
 */
#include "game/ui/results/UiSimpleAsk_AdsForContinue.h"

#include "game/data/Msg.h"
#include "game/sound/SoundManager.h"
#include "game/util/SingleInstance.h"

namespace loglark {

void UiSimpleAsk_AdsForContinue::On_Awake() {
    PUiBase::On_Awake();
    TakeInstance(this, ins);
}

void UiSimpleAsk_AdsForContinue::On_Destroy() {
    PUiBase::On_Destroy();
    ReleaseInstance(this, ins);
}

void UiSimpleAsk_AdsForContinue::In_BringIn(std::function<void()> onUseCoin) {
    if (!CanBringInState()) return;
    mOnUseAds = std::move(onUseCoin);
    In_BringIn();
}

void UiSimpleAsk_AdsForContinue::BtnSeeAds() {
    SoundManager::Click();
    // Runs a copy, so the callback can replace mOnUseAds without destroying the function that is
    // running.
    const auto callback = mOnUseAds;
    if (callback) callback();
}

void UiSimpleAsk_AdsForContinue::On_BringInBefore() {
    PUiBase::On_BringInBefore();
    if (m_lbAsk) m_lbAsk->SetText(Msg::Continue_Ads());
}

}  // namespace loglark
