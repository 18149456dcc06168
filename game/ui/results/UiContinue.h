#pragma once
// UiContinue: the continue screen after a death. It shows an advice line and counts down from
// 10 to 1, one number a second of unheld game time; when the count runs out it calls the
// callback it was brought in with, exactly once. A tap on the screen skips the current number.
// The count holds while the game flow pauses it (a rewarded ad for the continue is playing)
// and while any popup window (the message box, the shop) is open.
//
//   UiContinue::ins->In_BringIn([this] { GameOver_CountDownEnd(); });
//   UiContinue::ins->PauseCount();  ...  UiContinue::ins->ResumeCount();
//   UiContinue::ins->StopCountDown();  UiContinue::ins->In_DissMiss();
//
// The callback never runs after StopCountDown or once the screen is dismissed. Windows shown
// with it must not count as popups, or the count would never run.

#include <functional>

#include "engine/ui/Text.h"
#include "game/ui/frame/PUiBase.h"

namespace loglark {

class UiContinue : public PUiBase {
public:
    static inline Ref<UiContinue> ins;

    std::function<void()> mOnFinishCountDown;
    // Holds the number; shown by the "CountDown" animation.
    Ref<GameObject> countDownRoot;
    int mCurrentCount = 0;
    Ref<Text> m_lbAsk;
    Ref<Text> lbNumber;
    bool mIsPause = false;
    bool mSkipCountOne = false;

    using PUiBase::In_BringIn;
    void In_BringIn(std::function<void()> onFinishCountDown);
    void StartCountDown();
    void StopCountDown();
    void PauseCount() { mIsPause = true; }
    void ResumeCount() { mIsPause = false; }
    void Btn_SkipCount_One() { mSkipCountOne = true; }
    bool IsActive() const { return gameObject()->activeSelf(); }
    void Update_Number();

    void On_Awake() override;
    void On_Destroy() override;
    void On_BringInBefore() override;
    void On_BringInEnd() override;

private:
    Routine Co_CountDown();
};

}  // namespace loglark
