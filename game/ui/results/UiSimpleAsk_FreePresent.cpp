/*
 * Offers the free present through a button that runs the callback given at bring-in. The button's
 * pressable state and its look are switched together, and each bring-in starts with it enabled.
 */
#include "game/ui/results/UiSimpleAsk_FreePresent.h"

#include "game/data/Msg.h"
#include "game/sound/SoundManager.h"
#include "game/ui/frame/UiLook.h"
#include "game/util/SingleInstance.h"

namespace loglark {

void UiSimpleAsk_FreePresent::On_Awake() {
    PUiBase::On_Awake();
    TakeInstance(this, ins);
}

void UiSimpleAsk_FreePresent::On_Destroy() {
    PUiBase::On_Destroy();
    ReleaseInstance(this, ins);
}

void UiSimpleAsk_FreePresent::In_BringIn(std::function<void()> onTryGain) {
    // Checked before storing, so a refused call cannot swap the callback of the current showing.
    if (!CanBringInState()) return;
    mOnTryGain = std::move(onTryGain);
    In_BringIn();
}

void UiSimpleAsk_FreePresent::BtnGain() {
    SoundManager::Click();
    // Copied because the callback may set a new mOnTryGain while it runs.
    const auto callback = mOnTryGain;
    if (callback) callback();
}

void UiSimpleAsk_FreePresent::EnableButton() {
    if (gainButton) gainButton->SetInteractable(true);
    if (imageButton) imageButton->SetColor(UiLook::kEnabledTint);
    if (imageBox) imageBox->SetColor(UiLook::kEnabledTint);
    if (whiteEffect) whiteEffect->SetActive(true);
}

// Undoes each change of EnableButton; a part added to one must be added to the other.
void UiSimpleAsk_FreePresent::DisableBtn() {
    if (gainButton) gainButton->SetInteractable(false);
    if (imageButton) imageButton->SetColor(UiLook::kDisabledTint);
    if (imageBox) imageBox->SetColor(UiLook::kDisabledTint);
    if (whiteEffect) whiteEffect->SetActive(false);
}

void UiSimpleAsk_FreePresent::On_BringInBefore() {
    PUiBase::On_BringInBefore();
    // Undoes a DisableBtn left from an earlier showing.
    EnableButton();
    if (m_lbDesc) m_lbDesc->SetText(Msg::Result_GainFreePresent());
}

}  // namespace loglark
