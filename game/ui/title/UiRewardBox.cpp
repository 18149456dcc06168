/*
 * Shows the free present as ready or counting down, and pays it out on a press.
 * DailyRewardController owns the state; this box asks it afresh each time and keeps no copy. While
 * the present is not ready, Co_Wait renews the label, and it switches the button back on through
 * Refresh when the time has come.
 */
#include "game/ui/title/UiRewardBox.h"

#include "game/data/MsgFixed.h"
#include "game/progress/DailyRewardController.h"
#include "game/progress/GameSystem.h"
#include "game/progress/RewardEventData.h"
#include "game/ui/frame/UiBits.h"
#include "game/ui/results/UiResultRewardBox.h"
#include "game/util/SingleInstance.h"

namespace loglark {

using namespace uibits;

namespace {
bool PresentReady() { return DailyRewardController::Ready()->CanRewardNow(); }
}  // namespace

void UiRewardBox::On_Awake() {
    PUiBase::On_Awake();
    TakeInstance(this, ins);
}

void UiRewardBox::On_Destroy() {
    PUiBase::On_Destroy();
    ReleaseInstance(this, ins);
}

void UiRewardBox::On_BringInBefore() {
    PUiBase::On_BringInBefore();
    Refresh();
    // A countdown is started only while there is something to wait for; it ends by itself once the
    // present is ready.
    if (!PresentReady()) StartCoroutine(Co_Wait());
}

void UiRewardBox::Refresh() {
    DailyRewardController* present = DailyRewardController::Ready();
    if (present->CanRewardNow()) {
        if (btnBox) btnBox->SetInteractable(true);
        SetLabel(lbRemainTime, MsgFixed::FREE_COIN);
    } else {
        if (btnBox) btnBox->SetInteractable(false);
        if (lbRemainTime) {
            lbRemainTime->gameObject()->SetActive(true);
            lbRemainTime->SetText(present->GetDesc_RemainTime2());
        }
    }
}

// Checks before it waits, so the label is right at once, and the button may come on up to a second
// after the present is ready.
Routine UiRewardBox::Co_Wait() {
    for (;;) {
        if (PresentReady()) {
            SetShown(whiteEffect, true);
            Refresh();
            co_return;
        }
        SetShown(whiteEffect, false);
        SetLabel(lbRemainTime, DailyRewardController::Ready()->GetDesc_RemainTime2());
        co_await WaitForSeconds(1.0f);
    }
}

void UiRewardBox::Btn_Click() {
    Click();
    DailyRewardController* present = DailyRewardController::Ready();
    // Asked again although Refresh disables the button, so a press that still arrives pays
    // nothing.
    if (!present->CanRewardNow()) return;
    // Gained before the box is built, which reads lastGainReward; the present is paid even when
    // there is no box to show it.
    present->GainReward();
    if (UiResultRewardBox::ins)
        UiResultRewardBox::ins->In_BringIn(
            GameSystem::GetRewardEventData(RewardFromType::FreePresent, 0, ItemType::Gold, present->lastGainReward));
    Refresh();
    if (!present->CanRewardNow()) StartCoroutine(Co_Wait());
}

}  // namespace loglark
