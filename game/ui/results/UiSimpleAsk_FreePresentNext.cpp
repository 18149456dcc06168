/*
 * Shows the remaining time from DailyRewardController, written once before the bring-in and then
 * every real second by a coroutine started at its end.
 */
#include "game/ui/results/UiSimpleAsk_FreePresentNext.h"

#include "game/progress/DailyRewardController.h"
#include "game/util/SingleInstance.h"

namespace loglark {

void UiSimpleAsk_FreePresentNext::On_Awake() {
    PUiBase::On_Awake();
    TakeInstance(this, ins);
}

void UiSimpleAsk_FreePresentNext::On_Destroy() {
    PUiBase::On_Destroy();
    ReleaseInstance(this, ins);
}

void UiSimpleAsk_FreePresentNext::UpdateTime() {
    if (lbCountDown) lbCountDown->SetText(DailyRewardController::Ready()->GetDesc_RemainTime());
}

void UiSimpleAsk_FreePresentNext::On_BringInBefore() {
    PUiBase::On_BringInBefore();
    // Without this the old text would show until the coroutine starts.
    UpdateTime();
}

void UiSimpleAsk_FreePresentNext::On_BringInEnd() {
    PUiBase::On_BringInEnd();
    StartCoroutine(Co_UpdateTime());
}

// The loop has no exit of its own; it runs until the coroutine is stopped from outside.
Routine UiSimpleAsk_FreePresentNext::Co_UpdateTime() {
    for (;;) {
        UpdateTime();
        co_await WaitForSecondsRealtime(1.0f);
    }
}

}  // namespace loglark
