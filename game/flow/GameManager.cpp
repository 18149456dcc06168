/*
 * Drives the main scene from the title through a run to the death screens, as a chain of state
 * entries and coroutines. A typical entry checks the current state, changes it and starts the
 * routine that plays its windows; that routine, a window's answer or a player event then leads to
 * the next entry. Start leads to the title, BtnPlayGame to the set-up, Co_GameReady to In_Play,
 * and a death to the continue offer and then the rewards. The trunk line and the windows of a
 * death run on this object and share its members, so the state has to be changed before their
 * routines are started.
 */
#include "game/flow/GameManager.h"

#include "engine/core/SceneManager.h"
#include "engine/runtime/Application.h"
#include "game/data/Chart_Reader.h"
#include "game/data/Msg.h"
#include "game/flow/FlowSteps.h"
#include "game/progress/AchievementsManager.h"
#include "game/progress/CharacterManager.h"
#include "game/progress/CoinManager.h"
#include "game/progress/ContinueCost.h"
#include "game/progress/ItemManager.h"
#include "game/progress/LocalPlayer.h"
#include "game/progress/ScoreManager.h"
#include "game/rules/GameMessage.h"
#include "game/rules/GameObjectPack.h"
#include "game/rules/GameSetting.h"
#include "game/rules/PResult.h"
#include "game/rules/RunRecord.h"
#include "game/runner/CameraController.h"
#include "game/runner/ParentPlayerController.h"
#include "game/runner/PlayerController.h"
#include "game/services/GameLocalPush.h"
#include "game/services/PGameAds.h"
#include "game/services/PGoogleGame.h"
#include "game/services/UpdateOffer.h"
#include "game/sound/PSoundManager.h"
#include "game/sound/SoundManager.h"
#include "game/ui/frame/PBackKey.h"
#include "game/ui/frame/PUi.h"
#include "game/ui/frame/UiMsg.h"
#include "game/ui/run/UiBtnPause.h"
#include "game/ui/run/UiInputCheck.h"
#include "game/ui/run/UiMainCoin.h"
#include "game/ui/run/UiMainHeader.h"
#include "game/ui/run/UiMainScore.h"
#include "game/ui/run/UiMapSkip.h"
#include "game/ui/run/UiMapTitle.h"
#include "game/ui/run/UiPause.h"
#include "game/ui/title/SaveWarning.h"
#include "game/ui/title/UiBtnAchievements.h"
#include "game/ui/title/UiBtnCharacter.h"
#include "game/ui/title/UiBtnItem.h"
#include "game/ui/title/UiGuideBgm.h"
#include "game/ui/title/UiLoadingBlind.h"
#include "game/ui/title/UiMenuButtons.h"
#include "game/ui/title/UiRewardBox.h"
#include "game/ui/title/UiTitle.h"
#include "game/util/GameTrace.h"
#include "game/util/SingleInstance.h"
#include "game/world/BackgroundManager.h"
#include "game/world/ConceptManager.h"
#include "game/world/GameDayNight.h"
#include "game/world/GameDirectionalLight.h"

namespace loglark {

using namespace flowsteps;

namespace {

// The title's windows and buttons, sent away when a run is set up (straight or by the map skip).
void DissMissTitleWindows() {
    // The header, coin and score windows are not sent away here, as the run goes on using them.
    // UiGuideBgm is handled apart: the map skip sends it away itself, and the straight way leaves
    // it until In_Play.
    DissMiss(UiTitle::ins);
    DissMiss(UiMenuButtons::ins);
    DissMiss(UiRewardBox::ins);
    DissMiss(UiBtnAchievements::ins);
    DissMiss(UiBtnCharacter::ins);
    DissMiss(UiBtnItem::ins);
}

}  // namespace

// ---- creation and hooks ----

void GameManager::Awake() {
    // A quit from the pause window loads the scene with the time scale still at 0, and the scaled
    // waits of the title and the run would not pass without this.
    Time::SetTimeScale(1.0f);
    isVisitedScene = true;
    // A manager that still stands from before is destroyed first; only then does this one take
    // Instance, so the handle never changes while the old one is being torn down.
    if (Instance && Instance != this) DestroyImmediate(Instance->gameObject());
    TakeInstance(this, Instance, current);
    mPlayCount = 0;
    // The flag keeps the handler from being added twice and tells OnDestroy whether there is one
    // to remove.
    if (!mActiveEvent) {
        GameMessage::onChangedConceptReal.Add(this, &GameManager::OnChangedConceptReal);
        mActiveEvent = true;
    }
}

// Tied to enabling rather than to creation, so a disabled manager does not react to a death. The
// flag pairs one Add with one Remove even if a hook is called twice in a row.
void GameManager::OnEnable() {
    if (!mSubscribedDie) {
        PlayerController::PlayerDie.Add(this, &GameManager::OnPlayerDie);
        mSubscribedDie = true;
    }
}

void GameManager::OnDisable() {
    if (mSubscribedDie) {
        PlayerController::PlayerDie.Remove(this, &GameManager::OnPlayerDie);
        mSubscribedDie = false;
    }
}

void GameManager::Start() { In_Prepare(); }

// The event outlives this object, so a handler left on it would still point at a destroyed manager
// after the next scene load.
void GameManager::OnDestroy() {
    if (mActiveEvent) {
        GameMessage::onChangedConceptReal.Remove(this, &GameManager::OnChangedConceptReal);
        mActiveEvent = false;
    }
    ReleaseInstance(this, Instance, current);
}

void GameManager::OnPlayerDie() { In_GameOver(); }

// The old state is read before the FSM moves, or the trace would give the new one twice. Listeners
// of GameStateChanged are not told here: the entries that tell them raise it after this call, when
// currentState and preState are both up to date.
void GameManager::ChangeState(State next) {
    const State from = mFsm.currentState;
    mFsm.ChangeState(next, nullptr);
    GameTrace::Emit("state", {{"to", StateName(next)}, {"from", StateName(from)}});
}

// ---- queries ----

bool GameManager::CanLanternUse() const {
    // GameContinue counts as well as PLAY, so the answer is already yes while a continued run is
    // being set up, before In_Play.
    return mFsm.currentState == State::PLAY || mFsm.currentState == State::GameContinue;
}

// GameContinue is not one of these: TrunkLine::MoveOneTrunk sets trunkExistTime to 0 whenever this
// is true, and must not do so again once a continue has begun.
bool GameManager::IsGameOverState() const {
    const State s = mFsm.currentState;
    return s == State::GameOver || s == State::GameOver_Continue || s == State::GameOver_Reward;
}

int GameManager::Cal_StartScoreByMap(int map) const {
    const float oneDay = GameDayNight::ins ? GameDayNight::ins->OneDay : 40.0f;
    return (2 * map - 2) * static_cast<int>(oneDay);
}

// ---- title ----

void GameManager::In_Prepare() {
    ChangeState(State::Prepare);
    GameStateChanged.Raise(mFsm.currentState, mFsm.preState);
    // The services and the title are started only when this is the manager's first state. Coming
    // from another state, the entry just changes the state and tells the listeners.
    if (mFsm.preState != State::Null) return;

    Chart_Reader::ReadChart();
    if (!PGoogleGame::ins) PGoogleGame::Ready()->Login();
    PGameAds::Ready();
    LocalPlayer::Ready()->Load();
    ItemManager::Ready();
    PUi::Ready();
    PBackKey::Ready();
    PSoundManager::Ready();
    PlayTitleMusic();
    ContinueCost::Reset();
    m_lastScore_makeDashCoin = 0;
    StartCoroutine(Co_Prepare());
}

// The loading blind and the title are up before the characters are loaded and the templates
// warmed, so that this work goes on behind them. The super blind comes off last, once the windows
// are in and the back key has its meaning.
Routine GameManager::Co_Prepare() {
    SuperBlindIn(this);
    UiLoadingBlind::SetRandomColor(false);
    if (UiLoadingBlind::ins) UiLoadingBlind::ins->In_BringIn("BringIn_Now");
    if (UiTitle::ins) UiTitle::ins->In_BringIn("BringIn_Now");
    AchievementsManager::Ready();
    CharacterManager::Ready()->LoadCharacter();
    if (ParentPlayerController::ins) ParentPlayerController::ins->Initlize();
    if (playerController) playerController->Initlize();
    co_await NextFrame();

    co_await Co_PreLoadingObjects();

    DissMiss(UiLoadingBlind::ins);
    if (UiTitle::ins) UiTitle::ins->Anim_MoveTop();
    co_await WaitForSecondsRealtime(0.3f);

    if (ParentPlayerController::ins) ParentPlayerController::ins->BringInCenter();
    co_await WaitForSecondsRealtime(0.15f);

    if (UiMenuButtons::ins) UiMenuButtons::ins->In_BringIn(State::Prepare);
    BringIn(UiMainHeader::ins);
    BringIn(UiMainCoin::ins);
    BringIn(UiMainScore::ins);
    BringIn(UiRewardBox::ins);
    BringIn(UiBtnAchievements::ins);
    co_await WaitForSecondsRealtime(0.15f);

    BringIn(UiGuideBgm::ins);
    BringIn(UiBtnCharacter::ins);
    BringIn(UiBtnItem::ins);
    co_await WaitForSecondsRealtime(0.5f);

    SetBackKey_ExitApp();
    SuperBlindOut(this);
    if (!GameLocalPush::ins) GameLocalPush::Ready()->Start_LocalPush_Schedule();

    // What became of the saved progress (a damaged store set aside, saving that fails): said
    // once, in the player's language, now that the title is up.
    SaveWarning::Ready()->TitleUp(this);
    // A new version the platform holds ready is offered here too, never during a run.
    UpdateOffer::Ready()->TitleUp(this);
}

// The counter is kept in SceneCarry and survives scene loads, so only the first title warms the
// templates; later ones return at once.
Routine GameManager::Co_PreLoadingObjects() {
    if (mPreLoadingCount > 0) co_return;
    ++mPreLoadingCount;
    // Every template once, so that its first real making during play costs no frame.
    auto warm = [this](const Prefab& prefab) {
        // A template without a builder has nothing to make and is passed over.
        if (!prefab.build) return;
        GameObject* go = Instantiate(prefab, Vector3(0, 0, 0), QuaternionIdentity());
        go->transform()->SetParent(transform(), false);
        Destroy(go, 0.1f);
    };
    for (const Prefab& trunk : trunkPrefabs) warm(trunk);
    for (const Ref<GameObjectPack>& pack : branchPackAll)
        if (pack)
            for (const Prefab& branch : pack->items) warm(branch);
    warm(coin);
    warm(m_dashCoin);
    // Longer than the 0.1 s the warmed copies are given, so that they are gone before Co_Prepare
    // takes the loading blind away.
    co_await WaitForSeconds(0.15f);
}

// One button serves two screens: from the rewards it loads Main afresh, from the title it starts a
// run. During a run both entries below refuse the state, so a stray press does nothing.
void GameManager::BtnPlayGame() {
    if (mFsm.currentState == State::GameOver_Reward) {
        GoMainScene();
        return;
    }
    // A map set for testing takes the way of the skip even if the player has not cleared
    // SkipMapFrom; Co_GameSkipAsk then leaves the question out.
    if (startMapForTesting > 0 || (LocalPlayer::ins && LocalPlayer::ins->IsClearMap(GameSetting::SkipMapFrom)))
        In_GameSkipAsk();
    else
        In_GameReady(GameSetting::MAP_1);
}

// ---- map skip and run set-up ----

void GameManager::In_GameSkipAsk() {
    if (mFsm.currentState != State::Prepare) return;
    ChangeState(State::GameSkipAsk);
    GameStateChanged.Raise(mFsm.currentState, mFsm.preState);
    StartCoroutine(Co_GameSkipAsk());
}

Routine GameManager::Co_GameSkipAsk() {
    SuperBlindIn(this);
    DissMissTitleWindows();
    DissMiss(UiGuideBgm::ins);
    co_await WaitForSeconds(0.5f);
    if (startMapForTesting > 0) {
        // The blind is lifted before the hand-over because Co_GameReady brings it in again for
        // itself; each BringIn thus keeps its own DissMiss.
        SuperBlindOut(this);
        In_GameReady(startMapForTesting);
        co_return;
    }
    BringIn(UiMapSkip::ins);
    co_await WaitForSeconds(0.5f);
    SuperBlindOut(this);
}

void GameManager::In_GameReady(int _mapJump) {
    const State s = mFsm.currentState;
    // This also stops a double start: after the first call the state is GameReady, and a second
    // one is refused.
    if (s != State::Prepare && s != State::GameSkipAsk) return;
    ChangeState(State::GameReady);
    GameStateChanged.Raise(mFsm.currentState, mFsm.preState);
    StartCoroutine(Co_GameReady(_mapJump));
}

Routine GameManager::Co_GameReady(int map) {
    // ChangeState has already run, so preState is the state In_GameReady was called from. It
    // decides which windows have to go.
    const State from = mFsm.preState;
    // The concept comes first because GetCurrentTruck chooses the trunk template by it, and
    // MakeFirstBlocks below already lays trunks.
    if (ConceptManager::ins) ConceptManager::ins->SetConcept_NoEvent(map);
    if (ScoreManager::Instance) ScoreManager::Instance->SetScore_NoEvent(Cal_StartScoreByMap(map));

    if (from == State::Prepare) {
        if (SoundManager::Instance) SoundManager::Instance->PlayBGM();
        SuperBlindIn(this);
        DissMissTitleWindows();
        co_await WaitForSeconds(0.5f);
    } else if (from == State::GameSkipAsk) {
        if (SoundManager::Instance) SoundManager::Instance->PlayBGM();
        if (BackgroundManager::ins) BackgroundManager::ins->ConceptChage_Skip(map);
        SuperBlindIn(this);
        DissMiss(UiMapSkip::ins);
        co_await WaitForSecondsRealtime(0.5f);
    } else {
        co_return;
    }

    if (ParentPlayerController::ins) ParentPlayerController::ins->ReadyForRun();
    // Fifteen trunks at 0.05 s each take about 0.75 s. In_Play has to wait for them, since
    // RandomTrunkAndBranch goes on from the position the last one leaves.
    co_await MakeFirstBlocks();
    SuperBlindOut(this);
    In_Play(map);
}

// ---- the run ----

void GameManager::In_Play(int _mapNumber) {
    // Read before ChangeState overwrites it; it tells a new run from a continued one below.
    const State from = mFsm.currentState;
    ChangeState(State::PLAY);
    GameStateChanged.Raise(mFsm.currentState, mFsm.preState);
    // A continued run passes here again, so one run with one continue brings the count to 2.
    ++mPlayCount;

    if (from == State::GameReady) {
        RunRecord::Begin(_mapNumber);
        if (GameDayNight::ins) GameDayNight::ins->Play();
        if (GameDirectionalLight::ins) GameDirectionalLight::ins->Play();
        if (CameraController::ins) CameraController::ins->Play();
        // ChangeDifficulty refuses a level that is not above the last one, and -1 lets in the
        // level of whatever map the run starts on. A continue skips this and goes on at the level
        // it had reached.
        m_lastDifficulty = -1;
        ChangeDifficulty(_mapNumber);
        if (ScoreManager::Instance) ScoreManager::Instance->CatchBestScore_Google();
        if (UiMapTitle::ins) UiMapTitle::ins->Play(CurrentConcept());
        if (ParentPlayerController::ins) ParentPlayerController::ins->StartDustEffect();
        SetBackKey_PauseGame();
        DissMiss(UiGuideBgm::ins);
    } else if (from == State::GameContinue) {
        // In_GameOver has turned the back key to the exit question, so a continue must turn it
        // back to the pause.
        SetBackKey_PauseGame();
        if (GameDayNight::ins) GameDayNight::ins->Resume();
        if (ParentPlayerController::ins) ParentPlayerController::ins->StartDustEffect();
    } else {
        return;
    }

    BringIn(UiBtnPause::ins);
    ConnectPlayerInput();
    // MoveAllTrunk sets this when it has gone through the line after a death. Left at true, it
    // would make MoveOneTrunk destroy trunks at once, without their slide.
    stopMoveTrunk = false;
    // The state has to be PLAY by now: RandomTrunkAndBranch ends for good as soon as it finds
    // another one.
    mTrunkLine.Run();
    StartCoroutine(DelayEffectJoy());
}

Routine GameManager::DelayEffectJoy() {
    co_await WaitForSeconds(1.0f);
    if (ParentPlayerController::ins) ParentPlayerController::ins->PlayEffect_Joy();
}

void GameManager::In_GameOver() {
    // A second death report finds a later state and is ignored, so the steps below run once for
    // one death.
    if (mFsm.currentState != State::PLAY) return;
    if (LocalPlayer::ins) LocalPlayer::ins->UpdateBestMap(CurrentConcept());
    SetBackKey_ExitApp();
    if (SoundManager::Instance) SoundManager::Instance->StopBGM();
    ChangeState(State::GameOver);
    // Kept now, before any coroutine gets a turn in the game-over state: MoveOneTrunk then sets
    // trunkExistTime to 0, and a later save could pick up that 0.
    SavePlayData_ForContinue();
    if (GameDayNight::ins) GameDayNight::ins->Pause();
    if (ScoreManager::Instance) ScoreManager::Instance->Update_BestScore_Google();
    if (ParentPlayerController::ins) ParentPlayerController::ins->StopDustEffect();
    DisconnectPlayerInput();
    // GameOver is only passed through: the next entry accepts it and moves on to GameOver_Continue
    // within this same call.
    In_GameOver_Continue();
}

// ---- pause, quit, restart ----

void GameManager::OnPuaseGame() {
    if (mFsm.currentState != State::PLAY) return;
    // The window is checked before the clock is stopped, because its answer is what starts the
    // clock again; without a window the game would stay frozen. One that is already open is not
    // brought in twice.
    if (!UiPause::ins || UiPause::ins->IsActive()) return;
    Time::SetTimeScale(0.0f);
    UiPause::ins->In_BringIn([this](GameWord w) { OnPuaseGame_Result(w); });
}

void GameManager::OnApplicationPause(bool paused) {
    // Coming back to the app changes nothing by itself: the run stays paused until the player
    // answers the window.
    if (paused) OnPuaseGame();
}

// Coins are flushed before the scene that holds the run is dropped. Any word other than ToMain
// means playing on.
void GameManager::OnPuaseGame_Result(GameWord _word) {
    if (_word == GameWord::ToMain) {
        if (CoinManager::Instance) CoinManager::Instance->FlushCoinsAll();
        RestartMain();  // the time scale stays 0 until the new manager sets it back
        return;
    }
    Time::SetTimeScale(1.0f);
}

void GameManager::OnExitApp() {
    if (UiMsg::ins) UiMsg::ins->In_BringIn(Msg::ASK_EXIT_APP(), [this](AskResult r) { OnExitApp_Result(r); });
}

void GameManager::OnExitApp_Result(AskResult _result) {
    if (_result == AskResult::Yes) Application::Quit();
}

void GameManager::SetBackKey_PauseGame() {
    if (PBackKey::Ins) PBackKey::Ins->SetOnQuit([this] { OnPuaseGame(); });
}

void GameManager::SetBackKey_ExitApp() {
    if (PBackKey::Ins) PBackKey::Ins->SetOnQuit([this] { OnExitApp(); });
}

void GameManager::ConnectPlayerInput() {
    if (playerController) playerController->ConnectInput();
    if (UiInputCheck::ins) UiInputCheck::ins->Play();
}

void GameManager::DisconnectPlayerInput() {
    if (playerController) playerController->DisconnectInput();
    if (UiInputCheck::ins) UiInputCheck::ins->Stop();
}

void GameManager::GoMainScene() { SceneManager::LoadScene("Main"); }

void GameManager::RestartMain() { GoMainScene(); }

void GameManager::RestartGame(float delay) { StartCoroutine(Co_RestartGame(delay)); }

// Loads whichever scene is active again, while GoMainScene asks for Main by name.
Routine GameManager::Co_RestartGame(float delay) {
    co_await WaitForSeconds(delay);
    SceneManager::LoadScene(SceneManager::GetActiveScene().name);
}

void GameManager::PlayTitleMusic() {
    if (SoundManager::Instance) SoundManager::Instance->PlayTitleMusic();
}

void GameManager::OnChangedConceptReal(int _conceptReal) { ChangeDifficulty(_conceptReal); }

// Clears the last level first, so that a lower one is taken too: at level 5, ChangeDifficulty(2)
// alone would return without effect.
void GameManager::SetStartDifficulty(int n) {
    m_lastDifficulty = -1;
    ChangeDifficulty(n);
}

// ---- world generation (the line's own part) ----

void GameManager::ChangeDifficulty(int _concept) { mTrunkLine.ChangeDifficulty(_concept); }
// The routine is handed back unstarted by this object, so the caller chooses to await it, as
// Co_GameReady does, or to start it as a coroutine.
Routine GameManager::MakeFirstBlocks() { return mTrunkLine.MakeFirstBlocks(); }
Routine GameManager::RandomTrunkAndBranch() { return mTrunkLine.RandomTrunkAndBranch(); }
Routine GameManager::MoveAllTrunk() { return mTrunkLine.MoveAllTrunk(); }
Routine GameManager::MoveOneTrunk(Ref<GameObject> trunk) { return mTrunkLine.MoveOneTrunk(std::move(trunk)); }
void GameManager::CleanOldTruck() { mTrunkLine.CleanOldTruck(); }
const Prefab& GameManager::GetCurrentTruck() const { return mTrunkLine.GetCurrentTruck(); }
const Prefab& GameManager::GetCurrentBranchPrefab() { return mTrunkLine.GetCurrentBranchPrefab(); }

GameManager::PositionList GameManager::Fill3BranchPositions_NoOverlap(Vector3 forwarPos, Vector3 backPos, Vector3 upPos,
                                                                      Vector3 downPos) {
    return mTrunkLine.Fill3BranchPositions_NoOverlap(forwarPos, backPos, upPos, downPos);
}

GameManager::ObjectType GameManager::CalNextProbabilityObject(bool objectMakeForce) {
    return mTrunkLine.CalNextProbabilityObject(objectMakeForce);
}

bool GameManager::CanMakeDashCoin() const { return mTrunkLine.CanMakeDashCoin(); }

// Counts a dressing step before its type is drawn. m_skipTrigger falls back to 0 with a branch,
// while m_makeCount only grows. After four steps without a branch the fifth brings m_skipTrigger
// to 5, above the 4 of IsMakeForce, and that draw is forced.
void GameManager::TryMakeSomeone() {
    m_skipTrigger += 1;
    m_makeCount += 1;
}

// CanMakeDashCoin measures its score interval from this value, so it is to be called only when a
// dash coin is really placed.
void GameManager::MadeDashCoin() { m_lastScore_makeDashCoin = CurrentScore(); }

// ---- game over, continue and reward (the states here, their windows in their own part) ----

void GameManager::In_GameOver_Continue() {
    if (mFsm.currentState != State::GameOver) return;
    ChangeState(State::GameOver_Continue);
    StartCoroutine(mContinueAndReward.Co_GameOver_Continue());
}

// If a continue has been taken in the meantime, the state is no longer a game-over one and
// In_GameOver_Reward refuses the call.
void GameManager::GameOver_CountDownEnd() { In_GameOver_Reward(); }

void GameManager::In_GameContinue() {
    // A continue counts only while the offer stands. An answer that comes after the count-down
    // finds GameOver_Reward and is dropped, so a run whose record is closed cannot go on.
    if (mFsm.currentState != State::GameOver_Continue) return;
    ChangeState(State::GameContinue);
    GameMessage::Event_ContinueGame();
    StartCoroutine(mContinueAndReward.Co_GameContinue());
}

void GameManager::In_GameOver_Reward() {
    const State s = mFsm.currentState;
    if (s != State::GameOver && s != State::GameOver_Continue) return;
    ChangeState(State::GameOver_Reward);
    // The record is closed here and not at the death, so a run with continues stays one record
    // from its Begin in In_Play to this End.
    RunRecord::End(CurrentScore(), CurrentConcept());
    StartCoroutine(mContinueAndReward.Co_GameOver_Reward());
}

void GameManager::SavePlayData_ForContinue() { mContinueAndReward.SavePlayData_ForContinue(); }
void GameManager::RestorePlayData_ForContinue() { mContinueAndReward.RestorePlayData_ForContinue(); }
void GameManager::Continue_Ads() { mContinueAndReward.Continue_Ads(); }
void GameManager::Continue_Ads_Result(const PResult& r) { mContinueAndReward.Continue_Ads_Result(r); }
void GameManager::Continue_Coin() { mContinueAndReward.Continue_Coin(); }
void GameManager::Continue_Coin_Result(AskResult _result) { mContinueAndReward.Continue_Coin_Result(_result); }
void GameManager::GameOver_Reward_FreePresent() { mContinueAndReward.GameOver_Reward_FreePresent(); }
void GameManager::GameOver_Reward_AdsGain() { mContinueAndReward.GameOver_Reward_AdsGain(); }
void GameManager::GameOver_Reward_AdsGain_Result(const PResult& r) {
    mContinueAndReward.GameOver_Reward_AdsGain_Result(r);
}

}  // namespace loglark
