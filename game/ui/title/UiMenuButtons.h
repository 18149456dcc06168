#pragma once
// UiMenuButtons: the menu of the title and result screens: play, the settings, and the
// leaderboard (title) or the character collection (results).
//
//   UiMenuButtons::ins->In_BringIn(State::Prepare);          // title: with the ranking button
//   UiMenuButtons::ins->In_BringIn(State::GameOver_Reward);  // results: with the character one
//
// Any other state brings nothing in.

#include "game/rules/Enums.h"
#include "game/ui/frame/PUiBase.h"

namespace loglark {

class UiMenuButtons : public PUiBase {
public:
    static inline Ref<UiMenuButtons> ins;

    Ref<GameObject> btnRanking;
    Ref<GameObject> btnCharacter;

    using PUiBase::In_BringIn;
    void In_BringIn(State state);

    void BtnPlayGame();
    void BtnCharacter();
    void BtnRanking();
    void BtnSettings();

    void On_Awake() override;
    void On_Destroy() override;
};

}  // namespace loglark
