/*
 * Shows the menu with the buttons that suit the state and passes presses on to GameFlow or
 * UIManager. The state decides the buttons before the bring-in starts, so the menu never comes in
 * with the wrong set. A press whose receiver is absent is dropped without an error.
 */
#include "game/ui/title/UiMenuButtons.h"

#include "engine/core/SceneManager.h"
#include "game/rules/GameFlow.h"
#include "game/ui/frame/PUi.h"
#include "game/ui/frame/PUiSuperBlind.h"
#include "game/ui/frame/UiBits.h"
#include "game/ui/run/UIManager.h"
#include "game/util/SingleInstance.h"

namespace loglark {

using namespace uibits;

void UiMenuButtons::On_Awake() {
    PUiBase::On_Awake();
    TakeInstance(this, ins);
}

void UiMenuButtons::On_Destroy() {
    PUiBase::On_Destroy();
    ReleaseInstance(this, ins);
}

// Both branches set both buttons, because the same menu may last have come in with the other set.
void UiMenuButtons::In_BringIn(State state) {
    if (state == State::GameOver_Reward) {
        SetShown(btnRanking, false);
        SetShown(btnCharacter, true);
        In_BringIn();
    } else if (state == State::Prepare) {
        SetShown(btnRanking, true);
        SetShown(btnCharacter, false);
        In_BringIn();
    }
}

void UiMenuButtons::BtnPlayGame() {
    if (PUi::ins) PUi::ins->PlayAudioClick();
    if (GameFlow::current) GameFlow::current->BtnPlayGame();
}

// The scene test holds back only the blind; UIManager is asked either way.
void UiMenuButtons::BtnCharacter() {
    // Input stays blocked until the scene changes; a scene that cannot load must not leave
    // the screen blocked for good.
    if (PUiSuperBlind::ins && SceneManager::HasScene(UIManager::kCharacterScene)) PUiSuperBlind::ins->BringIn(this);
    if (UIManager::ins) UIManager::ins->ShowCharacterSelectionScene();
}

void UiMenuButtons::BtnRanking() {
    Click();
    if (UIManager::ins) UIManager::ins->ShowLeaderboardUI();
}

void UiMenuButtons::BtnSettings() {
    Click();
    if (UIManager::ins) UIManager::ins->ShowSettingsUI();
}

}  // namespace loglark
