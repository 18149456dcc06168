/*
 * Collects one GameWord and reports it late: each button and the back key record a choice and
 * start the dismissal, and On_DissMissEnd passes the choice to the callback given to In_BringIn.
 */
#include "game/ui/run/UiPause.h"

#include "game/data/Msg.h"
#include "game/ui/frame/UiBits.h"
#include "game/util/SingleInstance.h"

namespace loglark {

using namespace uibits;

void UiPause::On_Awake() {
    PUiBase::On_Awake();
    TakeInstance(this, ins);
}

void UiPause::On_Destroy() {
    PUiBase::On_Destroy();
    ReleaseInstance(this, ins);
}

void UiPause::In_BringIn(std::function<void(GameWord)> onDissMiss) {
    // When the window cannot come in, the new callback is dropped and the earlier callback and
    // choice stay as they are.
    if (!CanBringInState()) return;
    mOnDissMiss = std::move(onDissMiss);
    // Cleared so that the choice of an earlier showing cannot be reported again.
    mSelectedAction = GameWord::Null;
    In_BringIn();
}

void UiPause::On_BringInBefore() {
    PUiBase::On_BringInBefore();
    SetLabel(m_lbResume, Msg::Puase_Continue());
    SetLabel(m_lbToMain, Msg::Pause_ToMain());
}

void UiPause::Btn_Resume() {
    Click();
    mSelectedAction = GameWord::Resume;
    In_DissMiss();
}

void UiPause::Btn_ToMain() {
    Click();
    mSelectedAction = GameWord::ToMain;
    In_DissMiss();
}

void UiPause::On_BackKeyToDissMiss() {
    PUiBase::On_BackKeyToDissMiss();
    mSelectedAction = GameWord::Cancel;
    In_DissMiss();
}

void UiPause::On_DissMissEnd() {
    PUiBase::On_DissMissEnd();
    // Through a copy: the callback may bring the window in again.
    const std::function<void(GameWord)> onDissMiss = mOnDissMiss;
    if (onDissMiss) onDissMiss(mSelectedAction);
}

}  // namespace loglark
