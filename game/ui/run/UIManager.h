#pragma once
// UIManager: the main scene's screen switcher. It shows the run's score from the first PLAY
// on and writes the score and best score every frame, pulses the score ("NewScore") on each
// point, switches to the collection scenes and forwards the buttons of the settings, the
// leaderboard, the sound switches, the store page and the reward panel.
//
// From its template ("PUI/UIManager") it finds what it drives when the scene starts: the game
// flow, the score panel's two texts, the menu and the reward panel.

#include <string>

#include "engine/render/Animator.h"
#include "engine/ui/Text.h"
#include "game/Common.h"
#include "game/rules/Enums.h"

namespace loglark {

class GameFlow;

class UIManager : public Component {
public:
    static inline Ref<UIManager> ins;
    static constexpr const char* kCharacterScene = "CharacterSelection";
    static constexpr const char* kItemScene = "ItemSelection";

    Ref<GameFlow> gameManager;
    Ref<Text> score;
    Ref<Text> bestScore;
    Ref<Animator> scoreAnimator;
    Ref<GameObject> menuButtons;
    Ref<GameObject> rewardUI;
    Ref<GameObject> storeUI;
    Ref<GameObject> soundOnBtn;
    Ref<GameObject> soundOffBtn;
    Ref<GameObject> musicOnBtn;
    Ref<GameObject> musicOffBtn;

    void ShowGameUI();
    void OnScoreUpdated(int newScore);
    void GameManager_StateChanged(State newState, State oldState);
    // kept: part of the game's interface; nothing calls these yet (ShowGameOverUI, EndGame).
    void ShowGameOverUI();
    void EndGame();
    void RestartGame();
    void ShowSettingsUI();
    void ShowStoreUI() { SetShownObject(storeUI, true); }
    void HideStoreUI() { SetShownObject(storeUI, false); }
    // kept: part of the game's interface; nothing calls these yet (ShowRewardUI, HideRewardUI).
    void ShowRewardUI(int reward);
    void HideRewardUI();
    void ShowLeaderboardUI();
    void ShowCharacterSelectionScene();
    void ShowItem();
    // kept: part of the game's interface; nothing calls it yet.
    void ToggleSound();
    void ToggleMusic();
    // kept: part of the game's interface; nothing calls it yet.
    void UpdateMuteButtons();
    void RateApp();
    void OpenFacebookPage();
    void OpenTwitterPage();
    void ButtonClickSound();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    static void SetShownObject(const Ref<GameObject>& go, bool shown) {
        if (go) go->SetActive(shown);
    }
    static void LoadCollection(const char* scene);
    bool mSubscribed = false;
};

}  // namespace loglark
