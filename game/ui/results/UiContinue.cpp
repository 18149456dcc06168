/*
 * Runs the continue screen's countdown from 10, started once the entrance has ended. Each number
 * lasts one second of unheld time unless a skip cuts it short, and after 1 the stored callback is
 * called. The callback must be handed over through In_BringIn, which stores it before the entrance
 * begins.
 */
#include "game/ui/results/UiContinue.h"

#include "game/anim/PAnimRoot.h"
#include "game/data/Msg.h"
#include "game/ui/frame/PPopupSystem.h"
#include "game/ui/frame/UiBits.h"
#include "game/util/SingleInstance.h"

namespace loglark {

using namespace uibits;

void UiContinue::On_Awake() {
    PUiBase::On_Awake();
    TakeInstance(this, ins);
}

void UiContinue::On_Destroy() {
    PUiBase::On_Destroy();
    ReleaseInstance(this, ins);
}

void UiContinue::In_BringIn(std::function<void()> onFinishCountDown) {
    // Tested before storing, so a refused call leaves the callback of the running countdown
    // untouched.
    if (!CanBringInState()) return;
    mOnFinishCountDown = std::move(onFinishCountDown);
    In_BringIn();
}

void UiContinue::On_BringInBefore() {
    PUiBase::On_BringInBefore();
    SetShown(countDownRoot, false);
    SetLabel(m_lbAsk, Msg::Continue_Advice());
}

void UiContinue::On_BringInEnd() {
    PUiBase::On_BringInEnd();
    StartCountDown();
}

void UiContinue::StartCountDown() { StartCoroutine(Co_CountDown()); }

// Stops every coroutine on this component, not just the countdown; the finish callback is then not
// called.
void UiContinue::StopCountDown() { StopAllCoroutines(); }

void UiContinue::Update_Number() { SetLabel(lbNumber, std::to_string(mCurrentCount)); }

Routine UiContinue::Co_CountDown() {
    mCurrentCount = 10;
    mSkipCountOne = false;
    co_await WaitForSecondsRealtime(0.5f);
    for (;;) {
        // Tested before the label is updated, so 0 is never shown.
        if (mCurrentCount < 1) {
            // Through a copy: the callback may bring the screen in again and store another.
            const std::function<void()> finish = mOnFinishCountDown;
            if (finish) finish();
            co_return;
        }
        Update_Number();
        if (animRoot && animRoot->Has("CountDown")) animRoot->Play("CountDown");
        if (SoundManager::Instance) SoundManager::Instance->PlaySound(SoundManager::Instance->tick);
        float t = 0.0f;
        // Catches a skip requested during the half-second lead-in: 10 gives way to 9 in the same
        // frame.
        if (mSkipCountOne) {
            mSkipCountOne = false;
            --mCurrentCount;
            continue;
        }
        // This frame counts already: the number stays one second of unheld time in all.
        for (;;) {
            // Checked before the hold test, so a skip works even while paused or under a popup.
            // The flag is cleared on use: several requests before one check remove a single
            // number.
            if (mSkipCountOne) {
                mSkipCountOne = false;
                break;
            }
            if (!mIsPause && !PPopupSystem::anyPopupActive()) t += Time::deltaTime();
            if (t >= 1.0f) break;
            co_await NextFrame();
        }
        --mCurrentCount;
    }
}

}  // namespace loglark
