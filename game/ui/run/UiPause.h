#pragma once
// UiPause: the pause window. Resume, back to the title, or cancel (back key, a touch on the
// blind); the choice reaches the callback once the window has closed.
//
//   Time::SetTimeScale(0);
//   UiPause::ins->In_BringIn([this](GameWord w) { OnPuaseGame_Result(w); });
//
// It animates on real time, so it works while the game is frozen. One choice per showing.

#include <functional>

#include "engine/ui/Text.h"
#include "game/rules/Enums.h"
#include "game/ui/frame/PUiBase.h"

namespace loglark {

class UiPause : public PUiBase {
public:
    static inline Ref<UiPause> ins;

    std::function<void(GameWord)> mOnDissMiss;
    GameWord mSelectedAction = GameWord::Null;
    // Button labels, filled from the language table.
    Ref<Text> m_lbResume;
    Ref<Text> m_lbToMain;

    using PUiBase::In_BringIn;
    void In_BringIn(std::function<void(GameWord)> onDissMiss);
    void Btn_Resume();
    void Btn_ToMain();
    bool IsActive() const { return gameObject()->activeSelf(); }

    void On_Awake() override;
    void On_Destroy() override;
    void On_BringInBefore() override;
    void On_BackKeyToDissMiss() override;
    void On_DissMissEnd() override;
};

}  // namespace loglark
