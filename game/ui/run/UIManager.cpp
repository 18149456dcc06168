/*
 * Connects the main scene's score, menu and reward panels to the game flow and the score. Start
 * collects the panels from the other windows, Update copies the score numbers into the labels, and
 * two events show the score on play and animate it on change. The remaining methods are button
 * actions passed on to the game flow, sound, leaderboard, scenes and links.
 */
#include "game/ui/run/UIManager.h"

#include "engine/core/SceneManager.h"
#include "engine/platform/AddressOpener.h"
#include "game/progress/ScoreManager.h"
#include "game/rules/GameFlow.h"
#include "game/services/PGoogleGame.h"
#include "game/ui/frame/UiBits.h"
#include "game/ui/results/RewardUIController.h"
#include "game/ui/results/UiRewardUI.h"
#include "game/ui/run/UiMainScore.h"
#include "game/ui/title/UiMenuButtons.h"
#include "game/ui/title/UiOption.h"
#include "game/ui/title/Utilities.h"
#include "game/util/SingleInstance.h"

namespace loglark {

using namespace uibits;

void UIManager::Awake() { TakeInstance(this, ins); }

void UIManager::OnDestroy() { ReleaseInstance(this, ins); }

void UIManager::OnEnable() {
    // The flag keeps adding and removing in pairs; a second subscription would handle each event
    // twice.
    if (mSubscribed) return;
    GameFlow::GameStateChanged.Add(this, &UIManager::GameManager_StateChanged);
    ScoreManager::ScoreUpdated.Add(this, &UIManager::OnScoreUpdated);
    mSubscribed = true;
}

// Takes off both handlers, so a disabled manager no longer reacts to the events.
void UIManager::OnDisable() {
    if (!mSubscribed) return;
    GameFlow::GameStateChanged.Remove(this, &UIManager::GameManager_StateChanged);
    ScoreManager::ScoreUpdated.Remove(this, &UIManager::OnScoreUpdated);
    mSubscribed = false;
}

void UIManager::Start() {
    // Placed from its template, it takes the scene's score panel and the game flow.
    if (!gameManager) gameManager = GameFlow::current;
    // Only empty fields are filled, so a reference set beforehand wins. The other windows must
    // have set their ins by now, as this is not tried again.
    if (UiMainScore::ins) {
        if (!score) score = UiMainScore::ins->lbScore;
        if (!bestScore) bestScore = UiMainScore::ins->lbBestScore;
    }
    if (!menuButtons && UiMenuButtons::ins) menuButtons = UiMenuButtons::ins->gameObject();
    if (!rewardUI && UiRewardUI::ins) rewardUI = UiRewardUI::ins->gameObject();
    if (!score) return;
    scoreAnimator = score->GetComponent<Animator>();
    // Hidden until the state becomes PLAY or ShowGameOverUI is called.
    score->gameObject()->SetActive(false);
}

// The numbers are read every frame; the ScoreUpdated event only drives the animation.
void UIManager::Update() {
    if (!ScoreManager::Instance) return;
    SetLabel(score, std::to_string(ScoreManager::Instance->Score()));
    SetLabel(bestScore, std::to_string(ScoreManager::Instance->HighScore()));
}

void UIManager::ShowGameUI() {
    if (score) score->gameObject()->SetActive(true);
}

void UIManager::GameManager_StateChanged(State newState, State) {
    // Other states change nothing, so the score stays visible after play ends.
    if (newState == State::PLAY) ShowGameUI();
}

void UIManager::OnScoreUpdated(int) {
    // Starting from time 0 restarts the animation when scores come in quick succession; a layout
    // without the state is left alone.
    if (scoreAnimator && scoreAnimator->HasState(0, "NewScore")) scoreAnimator->Play("NewScore", 0, 0.0f);
}

void UIManager::ShowGameOverUI() {
    if (score) score->gameObject()->SetActive(true);
    SetShownObject(menuButtons, true);
}

void UIManager::EndGame() {
    if (GameFlow::current) GameFlow::current->In_GameOver();
}

void UIManager::RestartGame() {
    if (GameFlow::current) GameFlow::current->RestartGame(0.2f);
}

void UIManager::ShowSettingsUI() {
    if (UiOption::ins) UiOption::ins->In_BringIn();
}

void UIManager::ShowRewardUI(int reward) {
    if (!rewardUI) return;
    rewardUI->SetActive(true);
    // The panel is switched on first, then its controller runs the show; a panel without a
    // controller just appears.
    if (auto* controller = rewardUI->GetComponentInChildren<RewardUIController>(true)) controller->Reward(reward);
}

// Closing is left to the controller; the panel object is not switched off here.
void UIManager::HideRewardUI() {
    if (!rewardUI) return;
    if (auto* controller = rewardUI->GetComponentInChildren<RewardUIController>(true)) controller->Close();
}

// When signed out, a press only starts the login; the leaderboard takes another press once signed
// in.
void UIManager::ShowLeaderboardUI() {
    PGoogleGame* service = PGoogleGame::Ready();
    if (PGoogleGame::IsSignedIn())
        service->ShowLeaderboard();
    else
        service->Login();
}

// The click comes before the scene check, so a press is answered even when the scene is absent.
void UIManager::LoadCollection(const char* scene) {
    Click();
    // The collection scenes are not in every build.
    if (SceneManager::HasScene(scene)) SceneManager::LoadScene(scene);
}

void UIManager::ShowCharacterSelectionScene() { LoadCollection(kCharacterScene); }

void UIManager::ShowItem() { LoadCollection(kItemScene); }

void UIManager::ToggleSound() {
    if (SoundManager::Instance) SoundManager::Instance->ToggleMute();
}

void UIManager::ToggleMusic() {
    if (SoundManager::Instance) SoundManager::Instance->ToggleMusic();
}

// Sets all four buttons from the current sound state, so one of each on/off pair is shown. With
// sound muted and music on, that is soundOffBtn and musicOnBtn.
void UIManager::UpdateMuteButtons() {
    const bool muted = SoundManager::IsMuted();
    const bool musicOff = SoundManager::IsMusicOff();
    SetShownObject(soundOnBtn, !muted);
    SetShownObject(soundOffBtn, muted);
    SetShownObject(musicOnBtn, !musicOff);
    SetShownObject(musicOffBtn, musicOff);
}

// The links of the app-information settings (AppInfo), as the title's links open them.
void UIManager::RateApp() { Utilities::RateApp(); }

void UIManager::OpenFacebookPage() { Utilities::OpenFacebookPage(); }

void UIManager::OpenTwitterPage() { Utilities::OpenTwitterPage(); }

void UIManager::ButtonClickSound() { Click(); }

}  // namespace loglark
