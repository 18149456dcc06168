/*
 * Keeps the options window in step with the settings it changes. Sound, music and anti-aliasing
 * are not cached here but read from their owners before each bring-in. A press changes the setting
 * first and then reads it back, so the window shows the state that really holds.
 */
#include "game/ui/title/UiOption.h"

#include "engine/platform/AddressOpener.h"
#include "game/data/Msg.h"
#include "game/data/MsgFixed.h"
#include "game/ui/frame/PUi.h"
#include "game/ui/frame/UiBits.h"
#include "game/ui/title/AntiAliasingChoice.h"
#include "game/util/AppInfo.h"
#include "game/util/Format.h"
#include "game/util/SingleInstance.h"

namespace loglark {

using namespace uibits;

void UiOption::On_Awake() {
    PUiBase::On_Awake();
    TakeInstance(this, ins);
}

void UiOption::On_Destroy() {
    PUiBase::On_Destroy();
    ReleaseInstance(this, ins);
}

// The visible button names the present state, not what a press would do: muted shows btnSoundOff.
void UiOption::RefreshSound() {
    const bool muted = SoundManager::IsMuted();
    SetShown(btnSoundOff, muted);
    SetShown(btnSoundOn, !muted);
}

void UiOption::RefreshBgm() {
    const bool off = SoundManager::IsMusicOff();
    SetShown(btnBgmOff, off);
    SetShown(btnBgmOn, !off);
}

void UiOption::On_BringInBefore() {
    PUiBase::On_BringInBefore();
    RefreshSound();
    RefreshBgm();
    SetLabel(lbAntiAliasing, AntiAliasingChoice::Label());
    SetLabel(lbVersion, Format(MsgFixed::Version, kVersion));
    SetLabel(m_lbTitle, Msg::GameSettings());
}

void UiOption::Btn_ToggleSound() {
    Click();
    if (SoundManager::Instance) SoundManager::Instance->ToggleMute();
    // Read back even when there was no SoundManager to toggle, so the buttons do not show a change
    // that did not happen.
    RefreshSound();
}

void UiOption::Btn_ToggleBGM() {
    Click();
    if (SoundManager::Instance) SoundManager::Instance->ToggleMusic();
    RefreshBgm();
}

void UiOption::Btn_AntiAliasing() {
    Click();
    AntiAliasingChoice::Cycle();
    // Must follow Cycle, since Label reads the level in force: from off, it now names 2x.
    SetLabel(lbAntiAliasing, AntiAliasingChoice::Label());
}

void UiOption::Btn_RateUs() { AddressOpener::Open(AppInfo::kGameStorePage); }

void UiOption::Btn_Back() {
    if (PUi::ins) PUi::ins->PlayAudioClick();
    In_DissMiss();
}

}  // namespace loglark
