#include "game/flow/GameManager.h"

#include <cmath>

#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Application.h"
#include "game/rules/DashCoinCounter.h"
#include "game/rules/Const.h"
#include "game/rules/GameMessage.h"
#include "game/rules/GameObjectPack.h"
#include "game/rules/GameSetting.h"
#include "game/rules/RunRecord.h"
#include "game/data/Chart_Reader.h"
#include "game/data/Msg.h"
#include "game/progress/AchievementsManager.h"
#include "game/progress/CharacterManager.h"
#include "game/progress/CoinManager.h"
#include "game/progress/ContinueCost.h"
#include "game/progress/DailyRewardController.h"
#include "game/progress/GameSystem.h"
#include "game/progress/ItemManager.h"
#include "game/progress/LocalPlayer.h"
#include "game/progress/RewardEventData.h"
#include "game/progress/SafePay.h"
#include "game/progress/ScoreManager.h"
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
#include "game/rules/PResult.h"
#include "game/ui/frame/PUi.h"
#include "game/ui/frame/PUiSuperBlind.h"
#include "game/ui/title/UiBtnAchievements.h"
#include "game/ui/title/UiBtnCharacter.h"
#include "game/ui/title/UiBtnItem.h"
#include "game/ui/run/UiBtnPause.h"
#include "game/ui/results/UiContinue.h"
#include "game/ui/run/UiDistVier.h"
#include "game/ui/title/UiGuideBgm.h"
#include "game/ui/run/UiInputCheck.h"
#include "game/ui/title/UiLoadingBlind.h"
#include "game/ui/run/UiMainCoin.h"
#include "game/ui/run/UiMainHeader.h"
#include "game/ui/run/UiMainScore.h"
#include "game/ui/run/UiMapSkip.h"
#include "game/ui/run/UiMapTitle.h"
#include "game/ui/title/UiMenuButtons.h"
#include "game/ui/title/SaveWarning.h"
#include "game/ui/frame/UiMsg.h"
#include "game/ui/run/UiPause.h"
#include "game/ui/results/UiResultRewardBox.h"
#include "game/ui/title/UiRewardBox.h"
#include "game/ui/results/UiSimpleAsk_AdsForContinue.h"
#include "game/ui/results/UiSimpleAsk_CoinForContinue.h"
#include "game/ui/results/UiSimpleAsk_FreeCoin.h"
#include "game/ui/results/UiSimpleAsk_FreePresent.h"
#include "game/ui/results/UiSimpleAsk_FreePresentNext.h"
#include "game/ui/title/UiTitle.h"
#include "game/services/CommonSystem.h"
#include "game/util/Format.h"
#include "game/util/GameTrace.h"
#include "game/util/PUtil.h"
#include "game/util/SingleInstance.h"
#include "game/world/BackgroundManager.h"
#include "game/world/ConceptManager.h"
#include "game/world/GameDayNight.h"
#include "game/world/GameDirectionalLight.h"

namespace loglark {

namespace {

// The four sides of a trunk: where a branch stands, how it is turned, and where a coin of that
// side sits relative to the branch position.
struct Side {
    Vector3 branch;
    Vector3 euler;
    Vector3 coinOffset;
};
constexpr Side kSides[4] = {
    {{0, 0, 0.5f}, {0, 0, 0}, {0, 0, 1}},        // INDEX_FORWARD
    {{0, 0, -0.5f}, {180, 0, 0}, {0, 0, -1}},    // INDEX_BACK
    {{0, 0.5f, 0}, {270, 0, 0}, {0, 1, 0}},      // INDEX_UP
    {{0, -0.5f, 0}, {90, 0, 0}, {0, -1, 0}},     // INDEX_DOWN
};

const char* ObjectTypeName(GameManager::ObjectType t) {
    switch (t) {
        case GameManager::ObjectType::Gold: return "Gold";
        case GameManager::ObjectType::Branch1: return "Branch1";
        case GameManager::ObjectType::Branch2: return "Branch2";
        case GameManager::ObjectType::Branch3: return "Branch3";
        case GameManager::ObjectType::Empty: return "Empty";
    }
    return "Empty";
}

template <class T>
void BringIn(const Ref<T>& window) {
    if (window) window->In_BringIn();
}
template <class T>
void DissMiss(const Ref<T>& window) {
    if (window) window->In_DissMiss();
}
template <class T>
bool IsActive(const Ref<T>& window) {
    return window && window->gameObject()->activeSelf();
}
template <class T>
void PlaceAt(const Ref<T>& window, float y) {
    if (window) window->transform()->SetLocalPosition({0.0f, y, 0.0f});
}

void SuperBlindIn(Component* owner) {
    if (PUiSuperBlind::ins) PUiSuperBlind::ins->BringIn(owner);
}
void SuperBlindOut(Component* owner) {
    if (PUiSuperBlind::ins) PUiSuperBlind::ins->DissMiss(owner);
}

// The title's windows and buttons, sent away when a run is set up (straight or by the map skip).
void DissMissTitleWindows() {
    DissMiss(UiTitle::ins);
    DissMiss(UiMenuButtons::ins);
    DissMiss(UiRewardBox::ins);
    DissMiss(UiBtnAchievements::ins);
    DissMiss(UiBtnCharacter::ins);
    DissMiss(UiBtnItem::ins);
}

int CurrentConcept() { return ConceptManager::ins ? ConceptManager::ins->Concept() : 1; }
int CurrentScore() { return ScoreManager::Instance ? ScoreManager::Instance->Score() : 0; }

}  // namespace

// ---- creation and hooks ----

void GameManager::Awake() {
    Time::SetTimeScale(1.0f);
    isVisitedScene = true;
    if (Instance && Instance != this) DestroyImmediate(Instance->gameObject());
    TakeInstance(this, Instance, current);
    mPlayCount = 0;
    if (!mActiveEvent) {
        GameMessage::onChangedConceptReal.Add(this, &GameManager::OnChangedConceptReal);
        mActiveEvent = true;
    }
}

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

void GameManager::OnDestroy() {
    if (mActiveEvent) {
        GameMessage::onChangedConceptReal.Remove(this, &GameManager::OnChangedConceptReal);
        mActiveEvent = false;
    }
    ReleaseInstance(this, Instance, current);
}

void GameManager::OnPlayerDie() { In_GameOver(); }

void GameManager::ChangeState(State next) {
    const State from = mFsm.currentState;
    mFsm.ChangeState(next, nullptr);
    GameTrace::Emit("state", {{"to", StateName(next)}, {"from", StateName(from)}});
}

// ---- queries ----

bool GameManager::CanLanternUse() const {
    return mFsm.currentState == State::PLAY || mFsm.currentState == State::GameContinue;
}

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

Routine GameManager::Co_PreLoadingObjects() {
    if (mPreLoadingCount > 0) co_return;
    ++mPreLoadingCount;
    // Every template once, so that its first real making during play costs no frame.
    auto warm = [this](const Prefab& prefab) {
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
    co_await WaitForSeconds(0.15f);
}

void GameManager::BtnPlayGame() {
    if (mFsm.currentState == State::GameOver_Reward) {
        GoMainScene();
        return;
    }
    if (startMapForTesting > 0 ||
        (LocalPlayer::ins && LocalPlayer::ins->IsClearMap(GameSetting::SkipMapFrom)))
        In_GameSkipAsk();
    else In_GameReady(GameSetting::MAP_1);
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
    if (s != State::Prepare && s != State::GameSkipAsk) return;
    ChangeState(State::GameReady);
    GameStateChanged.Raise(mFsm.currentState, mFsm.preState);
    StartCoroutine(Co_GameReady(_mapJump));
}

Routine GameManager::Co_GameReady(int map) {
    const State from = mFsm.preState;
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
    co_await MakeFirstBlocks();
    SuperBlindOut(this);
    In_Play(map);
}

// ---- the run ----

void GameManager::In_Play(int _mapNumber) {
    const State from = mFsm.currentState;
    ChangeState(State::PLAY);
    GameStateChanged.Raise(mFsm.currentState, mFsm.preState);
    ++mPlayCount;

    if (from == State::GameReady) {
        RunRecord::Begin(_mapNumber);
        if (GameDayNight::ins) GameDayNight::ins->Play();
        if (GameDirectionalLight::ins) GameDirectionalLight::ins->Play();
        if (CameraController::ins) CameraController::ins->Play();
        m_lastDifficulty = -1;
        ChangeDifficulty(_mapNumber);
        if (ScoreManager::Instance) ScoreManager::Instance->CatchBestScore_Google();
        if (UiMapTitle::ins) UiMapTitle::ins->Play(CurrentConcept());
        if (ParentPlayerController::ins) ParentPlayerController::ins->StartDustEffect();
        SetBackKey_PauseGame();
        DissMiss(UiGuideBgm::ins);
    } else if (from == State::GameContinue) {
        SetBackKey_PauseGame();
        if (GameDayNight::ins) GameDayNight::ins->Resume();
        if (ParentPlayerController::ins) ParentPlayerController::ins->StartDustEffect();
    } else {
        return;
    }

    BringIn(UiBtnPause::ins);
    ConnectPlayerInput();
    stopMoveTrunk = false;
    // A remover still clearing the old line after a death would take a second trunk a frame.
    if (mMoveAllTrunk) StopCoroutine(mMoveAllTrunk);
    mMoveAllTrunk = StartCoroutine(MoveAllTrunk());
    StartCoroutine(RandomTrunkAndBranch());
    StartCoroutine(DelayEffectJoy());
}

Routine GameManager::DelayEffectJoy() {
    co_await WaitForSeconds(1.0f);
    if (ParentPlayerController::ins) ParentPlayerController::ins->PlayEffect_Joy();
}

void GameManager::In_GameOver() {
    if (mFsm.currentState != State::PLAY) return;
    if (LocalPlayer::ins) LocalPlayer::ins->UpdateBestMap(CurrentConcept());
    SetBackKey_ExitApp();
    if (SoundManager::Instance) SoundManager::Instance->StopBGM();
    ChangeState(State::GameOver);
    SavePlayData_ForContinue();
    if (GameDayNight::ins) GameDayNight::ins->Pause();
    if (ScoreManager::Instance) ScoreManager::Instance->Update_BestScore_Google();
    if (ParentPlayerController::ins) ParentPlayerController::ins->StopDustEffect();
    DisconnectPlayerInput();
    In_GameOver_Continue();
}

// ---- pause, quit, restart ----

void GameManager::OnPuaseGame() {
    if (mFsm.currentState != State::PLAY) return;
    if (!UiPause::ins || UiPause::ins->IsActive()) return;
    Time::SetTimeScale(0.0f);
    UiPause::ins->In_BringIn([this](GameWord w) { OnPuaseGame_Result(w); });
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused) OnPuaseGame();
}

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

void GameManager::RestartMain() { SceneManager::LoadScene("Main"); }

void GameManager::RestartGame(float delay) { StartCoroutine(Co_RestartGame(delay)); }

Routine GameManager::Co_RestartGame(float delay) {
    co_await WaitForSeconds(delay);
    SceneManager::LoadScene(SceneManager::GetActiveScene().name);
}

void GameManager::PlayTitleMusic() {
    if (SoundManager::Instance) SoundManager::Instance->PlayTitleMusic();
}

void GameManager::OnChangedConceptReal(int _conceptReal) { ChangeDifficulty(_conceptReal); }

void GameManager::SetStartDifficulty(int n) {
    m_lastDifficulty = -1;
    ChangeDifficulty(n);
}

// ---- world generation ----

void GameManager::ChangeDifficulty(int n) {
    if (m_lastDifficulty >= n) return;
    m_lastDifficulty = n;
    coinFrequency = 5;
    if (n <= 1) {
        oneBranchFrequency = 25, twoBranchFrequency = 1, threeBranchFrequency = 0;
    } else if (n == 2) {
        oneBranchFrequency = 22, twoBranchFrequency = 5, threeBranchFrequency = 0;
    } else if (n == 3) {
        oneBranchFrequency = 20, twoBranchFrequency = 10, threeBranchFrequency = 0;
    } else if (n == 4) {
        oneBranchFrequency = 20, twoBranchFrequency = 10, threeBranchFrequency = 2;
    } else if (n <= 7) {
        oneBranchFrequency = 20, twoBranchFrequency = 12.5f, threeBranchFrequency = 5;
    } else if (n <= 10) {
        oneBranchFrequency = 20, twoBranchFrequency = 15, threeBranchFrequency = 5;
    } else {
        oneBranchFrequency = 20, twoBranchFrequency = 15, threeBranchFrequency = 7;
    }
}

const Prefab& GameManager::GetCurrentTruck() const {
    const int i = Mathf::Clamp(CurrentConcept() - 1, 0, static_cast<int>(trunkPrefabs.size()) - 1);
    return trunkPrefabs.at(static_cast<std::size_t>(i));
}

const Prefab& GameManager::GetCurrentBranchPrefab() {
    const int conceptNow = Mathf::Clamp(CurrentConcept() - 1, 0, static_cast<int>(branchPackAll.size()) - 1);
    const std::vector<Prefab>& items = branchPackAll.at(static_cast<std::size_t>(conceptNow))->items;
    int index = 0;
    if (items.size() != 1) {
        do {
            index = Random::Range(0, static_cast<int>(items.size()));
        } while (index == mLastIndexForGrabBranch);
    }
    mLastIndexForGrabBranch = index;
    // The templates are builders: every branch comes out with its colliders on, so there is no
    // template collider to switch back on here.
    return items.at(static_cast<std::size_t>(index));
}

Routine GameManager::MakeFirstBlocks() {
    CleanOldTruck();
    position = {0, 0, 0};
    for (int i = 0; i < 15; ++i) {
        GameObject* trunk = Instantiate(GetCurrentTruck(), position, QuaternionIdentity());
        currentTrunk = trunk;
        listTrunk.emplace_back(trunk);
        trunk->transform()->SetParent(transform(), true);
        position = trunk->transform()->position() + Vector3(1, 0, 0);
        co_await WaitForSeconds(0.05f);
    }
}

void GameManager::CleanOldTruck() {
    for (const Ref<GameObject>& trunk : listTrunk)
        if (trunk) DestroyImmediate(trunk.get());
    listTrunk.clear();
}

void GameManager::TryMakeSomeone() {
    m_skipTrigger += 1;
    m_makeCount += 1;
}

GameManager::PositionList GameManager::Fill3BranchPositions_NoOverlap(Vector3 forwarPos, Vector3 backPos,
                                                                     Vector3 upPos, Vector3 downPos) {
    PositionList list;
    list.reserve(4);
    if (m_lastFill3BranchPositionIndex != INDEX_FORWARD) list.push_back(forwarPos);
    if (m_lastFill3BranchPositionIndex != INDEX_BACK) list.push_back(backPos);
    if (m_lastFill3BranchPositionIndex != INDEX_UP) list.push_back(upPos);
    if (m_lastFill3BranchPositionIndex != INDEX_DOWN) list.push_back(downPos);
    PositionList shuffled;
    shuffled.reserve(list.size());
    while (!list.empty()) {
        const int i = Random::Range(0, static_cast<int>(list.size()));
        shuffled.push_back(list[static_cast<std::size_t>(i)]);
        list.erase(list.begin() + i);
    }
    return shuffled;
}

GameManager::ObjectType GameManager::CalNextProbabilityObject(bool objectMakeForce) {
    ObjectType result;
    if (objectMakeForce) {
        const int w1 = static_cast<int>(std::ceil(oneBranchFrequency * 1000.0f));
        const int w2 = static_cast<int>(std::ceil(twoBranchFrequency * 1000.0f));
        const int w3 = static_cast<int>(std::ceil(threeBranchFrequency * 1000.0f));
        const int r = Random::Range(0, w1 + w2 + w3);
        if (r < w1) result = ObjectType::Branch1;
        else if (r < w1 + w2) result = ObjectType::Branch2;
        else if (r < w1 + w2 + w3) result = ObjectType::Branch3;
        else result = ObjectType::Empty;
    } else {
        const int c = static_cast<int>(std::ceil(coinFrequency * 100.0f));
        const int w1 = static_cast<int>(std::ceil(oneBranchFrequency * 100.0f));
        const int w2 = static_cast<int>(std::ceil(twoBranchFrequency * 100.0f));
        const int w3 = static_cast<int>(std::ceil(threeBranchFrequency * 100.0f));
        const int r = Random::Range(0, 10000);
        if (r < c) result = ObjectType::Gold;
        else if (r < c + w1) result = ObjectType::Branch1;
        else if (r < c + w1 + w2) result = ObjectType::Branch2;
        else if (r < c + w1 + w2 + w3) result = ObjectType::Branch3;
        else result = ObjectType::Empty;
    }
    if (result == ObjectType::Branch3 && m_makeCount == m_makeCount_branch3 + 1) result = ObjectType::Branch2;
    if (result == ObjectType::Branch3) Update_SkipTrigger_Branch3();
    return result;
}

bool GameManager::CanMakeDashCoin() const {
    if (DashCoinCounter::count != 0) return false;
    if (ParentPlayerController::ins && ParentPlayerController::ins->isDash()) return false;
    return CurrentScore() > m_lastScore_makeDashCoin + GameSetting::Score_Interval_MakeDashCoin &&
           Random::Range(0, 2) == 0;
}

void GameManager::MadeDashCoin() { m_lastScore_makeDashCoin = CurrentScore(); }

int GameManager::SideOf(const Vector3& offsetFromTrunk) {
    int best = 0;
    float bestDistance = 1e9f;
    for (int i = 0; i < 4; ++i) {
        const float d = Distance(offsetFromTrunk, kSides[i].branch);
        if (d < bestDistance) bestDistance = d, best = i;
    }
    return best;
}

Routine GameManager::RandomTrunkAndBranch() {
    co_await NextFrame();
    while (mFsm.currentState == State::PLAY) {
        PlayerController* runner = playerController.get();
        const bool canAdd = runner && runner->isPlayerRunning && !runner->isRotatingTrunk && !runner->touchDisable &&
                            static_cast<int>(listTrunk.size()) < maxNumberOfTrunk;
        if (canAdd) {
            count += 1;
            GameObject* trunk = Instantiate(GetCurrentTruck(), position, QuaternionIdentity());
            currentTrunk = trunk;
            trunk->transform()->SetParent(transform(), true);
            listTrunk.emplace_back(trunk);
            const Vector3 at = trunk->transform()->position();
            position = at + Vector3(1, 0, 0);

            const int conceptNow = CurrentConcept();
            const bool dressed = conceptNow <= 3 ? count % 3 == 0 : count % 2 == 0;
            if (!dressed) {
                GameTrace::Emit("trunk", {{"count", count}, {"concept", conceptNow}, {"level", m_lastDifficulty},
                                          {"dressed", 0}});
            } else {
                TryMakeSomeone();
                PositionList list =
                    Fill3BranchPositions_NoOverlap(at + kSides[INDEX_FORWARD].branch, at + kSides[INDEX_BACK].branch,
                                                   at + kSides[INDEX_UP].branch, at + kSides[INDEX_DOWN].branch);
                const bool forced = IsMakeForce();
                const ObjectType type = CalNextProbabilityObject(forced);
                mPlacedSides.clear();
                mPlacedVariants.clear();
                mPlacedDash = false;
                PlaceDressing(type, list);
                if (GameTrace::isOpen()) {
                    auto join = [](const std::vector<int>& v, std::string& out) {
                        out.clear();
                        for (std::size_t i = 0; i < v.size(); ++i) {
                            if (i) out += ',';
                            out += std::to_string(v[i]);
                        }
                        if (out.empty()) out = "-";
                    };
                    join(mPlacedSides, mTraceSides);
                    join(mPlacedVariants, mTraceVariants);
                    GameTrace::Emit("trunk", {{"count", count},
                                              {"concept", conceptNow},
                                              {"level", m_lastDifficulty},
                                              {"dressed", 1},
                                              {"type", ObjectTypeName(type)},
                                              {"forced", forced},
                                              {"sides", mTraceSides},
                                              {"dash", mPlacedDash},
                                              {"variant", mTraceVariants}});
                }
            }
        }
        if (mFsm.currentState != State::PLAY) break;
        co_await NextFrame();
    }
}

void GameManager::PlaceDressing(ObjectType type, PositionList& list) {
    Transform* trunk = currentTrunk ? currentTrunk->transform() : nullptr;
    if (!trunk || list.empty()) return;
    const Vector3 at = trunk->position();
    switch (type) {
        case ObjectType::Gold: {
            const Vector3 picked = list[static_cast<std::size_t>(Random::Range(0, static_cast<int>(list.size())))];
            const int side = SideOf(picked - at);
            const bool dash = CanMakeDashCoin();
            if (dash) MadeDashCoin();
            GameObject* go = Instantiate(dash ? m_dashCoin : coin, picked + kSides[side].coinOffset, QuaternionIdentity());
            go->transform()->SetParent(trunk, true);
            mPlacedSides.push_back(side);
            mPlacedDash = dash;
            break;
        }
        case ObjectType::Branch1:
            MakeSomeBranch();
            PlaceBranch(list[static_cast<std::size_t>(Random::Range(0, static_cast<int>(list.size())))]);
            break;
        case ObjectType::Branch2:
            MakeSomeBranch();
            while (list.size() >= 2) {
                const int i = Random::Range(0, static_cast<int>(list.size()));
                const Vector3 picked = list[static_cast<std::size_t>(i)];
                if (picked == Vector3(0, 0, 0)) continue;
                PlaceBranch(picked);
                list.erase(list.begin() + i);
            }
            break;
        case ObjectType::Branch3:
            MakeSomeBranch();
            for (const Vector3& p : list) PlaceBranch(p);
            break;
        case ObjectType::Empty: break;
    }
}

void GameManager::PlaceBranch(const Vector3& at) {
    Transform* trunk = currentTrunk->transform();
    const int side = SideOf(at - trunk->position());
    const Prefab& prefab = GetCurrentBranchPrefab();
    GameObject* branch = Instantiate(prefab, at, Euler(kSides[side].euler));
    currentBranchPrefab = branch;
    Set_LastBranchPositionIndex(side);
    branch->transform()->SetParent(trunk, true);
    mPlacedSides.push_back(side);
    mPlacedVariants.push_back(mLastIndexForGrabBranch);
}

Routine GameManager::MoveAllTrunk() {
    std::size_t i = 0;
    for (;;) {
        PlayerController* runner = playerController.get();
        if (runner && runner->isPlayerRunning) {
            if (mFsm.currentState == State::PLAY) {
                if (!listTrunk.empty() && parentPlayer) {
                    GameObject* first = listTrunk.front().get();
                    if (!first) {
                        listTrunk.erase(listTrunk.begin());
                    } else if (parentPlayer->transform()->position().x - first->transform()->position().x > 1.0f) {
                        StartCoroutine(MoveOneTrunk(listTrunk.front()));
                        listTrunk.erase(listTrunk.begin());
                    }
                }
            } else {
                if (i < listTrunk.size()) StartCoroutine(MoveOneTrunk(listTrunk[i]));
                if (listTrunk.empty() || i >= listTrunk.size() - 1) {
                    stopMoveTrunk = true;
                    mMoveAllTrunk = {};
                    co_return;
                }
                ++i;
            }
        } else {
            i = 0;
        }
        co_await NextFrame();
    }
}

Routine GameManager::MoveOneTrunk(Ref<GameObject> trunk) {
    const double start = Time::time();
    if (IsGameOverState()) trunkExistTime = 0.0f;  // restored by a continue
    while (Time::time() - start < trunkExistTime && !stopMoveTrunk) {
        if (!trunk) co_return;
        Transform* t = trunk->transform();
        t->SetPosition(t->position() + Vector3(-trunkMovingSpeed * Time::deltaTime(), 0, 0));
        co_await NextFrame();
    }
    if (trunk) Destroy(trunk.get());
}

// ---- game over, continue and reward ----

void GameManager::SavePlayData_ForContinue() {
    mBackupTruckExistTime = trunkExistTime;
    mBackupMaxNumberOfTruck = maxNumberOfTrunk;
}

void GameManager::RestorePlayData_ForContinue() {
    trunkExistTime = mBackupTruckExistTime;
    maxNumberOfTrunk = mBackupMaxNumberOfTruck;
}

void GameManager::In_GameOver_Continue() {
    if (mFsm.currentState != State::GameOver) return;
    ChangeState(State::GameOver_Continue);
    StartCoroutine(Co_GameOver_Continue());
}

Routine GameManager::Co_GameOver_Continue() {
    SuperBlindIn(this);
    DissMiss(UiBtnPause::ins);
    co_await WaitForSecondsRealtime(1.5f);
    BringIn(UiDistVier::ins);
    co_await WaitForSecondsRealtime(2.0f);
    if (UiContinue::ins) UiContinue::ins->In_BringIn([this] { GameOver_CountDownEnd(); });
    co_await WaitForSecondsRealtime(0.2f);
    if (mPlayCount == 1) {
        PlaceAt(UiSimpleAsk_AdsForContinue::ins, -215.5f);
        if (UiSimpleAsk_AdsForContinue::ins) UiSimpleAsk_AdsForContinue::ins->In_BringIn([this] { Continue_Ads(); });
        co_await WaitForSecondsRealtime(0.2f);
        PlaceAt(UiSimpleAsk_CoinForContinue::ins, -353.0f);
    } else {
        PlaceAt(UiSimpleAsk_CoinForContinue::ins, -215.5f);
    }
    if (UiSimpleAsk_CoinForContinue::ins) UiSimpleAsk_CoinForContinue::ins->In_BringIn([this] { Continue_Coin(); });
    co_await WaitForSecondsRealtime(0.4f);
    SuperBlindOut(this);
}

void GameManager::GameOver_CountDownEnd() { In_GameOver_Reward(); }

void GameManager::Continue_Ads() {
    if (mFsm.currentState != State::GameOver_Continue) return;
    if (!SafePay::StoreReady()) {
        // Watched for nothing otherwise: the continue could not be kept.
        if (UiMsg::ins) UiMsg::ins->In_BringIn(Msg::SaveData_NothingSpent(), nullptr);
        return;
    }
    if (PGameAds::ins && PGameAds::ins->IsReady()) {
        SuperBlindIn(this);
        if (UiContinue::ins) UiContinue::ins->PauseCount();
        // The answer may come after this scene has gone.
        PGameAds::ins->Show([self = Ref<GameManager>(this)](const PResult& r) {
            if (self) self->Continue_Ads_Result(r);
        });
    } else if (UiMsg::ins) {
        UiMsg::ins->In_BringIn(Msg::ADS_NOT_READY(), nullptr);
    }
}

void GameManager::Continue_Ads_Result(const PResult& r) {
    if (UiContinue::ins) UiContinue::ins->ResumeCount();
    SuperBlindOut(this);
    if (r.isSuccess) In_GameContinue();
    else if (UiMsg::ins) UiMsg::ins->In_BringIn(r.message, nullptr);
}

void GameManager::Continue_Coin() {
    // Paid only when the continue happens: a tap that lands after the count-down ran out pays
    // nothing.
    if (mFsm.currentState != State::GameOver_Continue) return;
    const int score = CurrentScore();
    const int price = ContinueCost::GetContinueCost(score);
    if (CoinManager::Instance && CoinManager::Instance->HasCoin(price)) {
        // Paid only once the store has the payment; otherwise nothing is spent and the offer stays.
        if (!SafePay::StoreReady() || !CoinManager::Instance->PayWith(price, nullptr)) {
            if (UiMsg::ins) UiMsg::ins->In_BringIn(Msg::SaveData_NothingSpent(), nullptr);
            return;
        }
        ContinueCost::CalNextContinueCoin(score);
        In_GameContinue();
    } else if (UiMsg::ins) {
        UiMsg::ins->In_BringIn_AskShop([this](AskResult r) { Continue_Coin_Result(r); });
    }
}

void GameManager::Continue_Coin_Result(AskResult _result) {
    if (_result == AskResult::Yes) CommonSystem::OpenShop();
}

void GameManager::In_GameContinue() {
    if (mFsm.currentState != State::GameOver_Continue) return;
    ChangeState(State::GameContinue);
    GameMessage::Event_ContinueGame();
    StartCoroutine(Co_GameContinue());
}

Routine GameManager::Co_GameContinue() {
    SuperBlindIn(this);
    DissMiss(UiDistVier::ins);
    co_await WaitForSecondsRealtime(0.2f);
    if (UiContinue::ins) {
        UiContinue::ins->StopCountDown();
        UiContinue::ins->In_DissMiss();
    }
    co_await WaitForSecondsRealtime(0.2f);
    DissMiss(UiSimpleAsk_AdsForContinue::ins);
    co_await WaitForSecondsRealtime(0.2f);
    DissMiss(UiSimpleAsk_CoinForContinue::ins);
    co_await WaitForSecondsRealtime(0.5f);

    RestorePlayData_ForContinue();
    if (CameraController::ins) CameraController::ins->ResetPosition();
    if (SoundManager::Instance) SoundManager::Instance->PlayBGM();
    if (ParentPlayerController::ins) ParentPlayerController::ins->RunAgain();
    BringIn(UiBtnPause::ins);
    co_await MakeFirstBlocks();
    SuperBlindOut(this);
    In_Play(ConceptManager::ins ? ConceptManager::ins->conceptReal() : 1);
}

void GameManager::In_GameOver_Reward() {
    const State s = mFsm.currentState;
    if (s != State::GameOver && s != State::GameOver_Continue) return;
    ChangeState(State::GameOver_Reward);
    RunRecord::End(CurrentScore(), CurrentConcept());
    StartCoroutine(Co_GameOver_Reward());
}

Routine GameManager::Co_GameOver_Reward() {
    SuperBlindIn(this);
    if (!IsActive(UiDistVier::ins)) {
        co_await WaitForSecondsRealtime(1.5f);
        BringIn(UiDistVier::ins);
        co_await WaitForSecondsRealtime(2.0f);
    }
    if (IsActive(UiContinue::ins)) {
        UiContinue::ins->StopCountDown();
        UiContinue::ins->In_DissMiss();
        co_await WaitForSecondsRealtime(0.2f);
    }
    if (IsActive(UiSimpleAsk_AdsForContinue::ins)) {
        UiSimpleAsk_AdsForContinue::ins->In_DissMiss();
        co_await WaitForSecondsRealtime(0.2f);
    }
    if (IsActive(UiSimpleAsk_CoinForContinue::ins)) {
        UiSimpleAsk_CoinForContinue::ins->In_DissMiss();
        co_await WaitForSecondsRealtime(0.2f);
    }
    ResetSimpleUiPosition();
    DailyRewardController* present = DailyRewardController::Ready();
    if (present->CanRewardNow()) {
        MoveSimpleUiPosition();
        PlaceAt(UiSimpleAsk_FreePresent::ins, mSimpleUiPositionY);
        if (UiSimpleAsk_FreePresent::ins)
            UiSimpleAsk_FreePresent::ins->In_BringIn([this] { GameOver_Reward_FreePresent(); });
        co_await WaitForSecondsRealtime(0.2f);
    }
    if (PGameAds::ins && PGameAds::ins->IsReady()) {
        MoveSimpleUiPosition();
        PlaceAt(UiSimpleAsk_FreeCoin::ins, mSimpleUiPositionY);
        if (UiSimpleAsk_FreeCoin::ins) UiSimpleAsk_FreeCoin::ins->In_BringIn([this] { GameOver_Reward_AdsGain(); });
        co_await WaitForSecondsRealtime(0.2f);
    }
    if (!present->CanRewardNow()) {
        MoveSimpleUiPosition();
        PlaceAt(UiSimpleAsk_FreePresentNext::ins, mSimpleUiPositionY);
        BringIn(UiSimpleAsk_FreePresentNext::ins);
        co_await WaitForSecondsRealtime(0.2f);
    }
    if (UiMenuButtons::ins) UiMenuButtons::ins->In_BringIn(State::GameOver_Reward);
    co_await WaitForSecondsRealtime(0.5f);
    // The achievements completed during the run show their rewards.
    UiResultRewardBox::ShowWaitingRewards();
    SuperBlindOut(this);
}

void GameManager::GameOver_Reward_FreePresent() {
    DailyRewardController* present = DailyRewardController::Ready();
    if (!present->CanRewardNow()) return;
    present->GainReward();
    if (UiSimpleAsk_FreePresent::ins) UiSimpleAsk_FreePresent::ins->DisableBtn();
    MoveSimpleUiPosition();
    PlaceAt(UiSimpleAsk_FreePresentNext::ins, mSimpleUiPositionY);
    BringIn(UiSimpleAsk_FreePresentNext::ins);
    if (UiResultRewardBox::ins)
        UiResultRewardBox::ins->In_BringIn(GameSystem::GetRewardEventData(RewardFromType::FreePresent, Const::NULL_ID,
                                                                          ItemType::Gold, present->lastGainReward));
}

void GameManager::GameOver_Reward_AdsGain() {
    if (!SafePay::StoreReady()) {
        if (UiMsg::ins) UiMsg::ins->In_BringIn(Msg::SaveData_NothingSpent(), nullptr);
        return;
    }
    if (PGameAds::ins && PGameAds::ins->IsReady()) {
        SuperBlindIn(this);
        PGameAds::ins->Show([self = Ref<GameManager>(this)](const PResult& r) {
            if (self) self->GameOver_Reward_AdsGain_Result(r);
        });
        if (UiSimpleAsk_FreeCoin::ins) UiSimpleAsk_FreeCoin::ins->DisableBtn();
    } else if (UiMsg::ins) {
        UiMsg::ins->In_BringIn(Msg::ADS_NOT_READY(), nullptr);
    }
}

void GameManager::GameOver_Reward_AdsGain_Result(const PResult& r) {
    SuperBlindOut(this);
    if (!r.isSuccess) {
        if (UiMsg::ins) UiMsg::ins->In_BringIn(r.message, nullptr);
        return;
    }
    const int amount = DailyRewardController::Ready()->GiveAdsCoin();
    if (UiMsg::ins) UiMsg::ins->In_BringIn(Format(Msg::GAIN_COIN_X(), PUtil::ToMoney(amount)), nullptr);
}

}  // namespace loglark
