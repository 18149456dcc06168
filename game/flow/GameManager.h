#pragma once
// GameManager: the game flow of the main scene and its world. It moves the game's FSM through
// the title (Prepare), the map-skip offer (GameSkipAsk), the set-up of a run (GameReady), the
// run (PLAY), death (GameOver, GameOver_Continue, GameOver_Reward) and the resumption after a
// continue (GameContinue); it starts the game's services, shows and hides the windows of the
// scene in a fixed choreography, and routes the back key and the pause button.
//
// Its object is the world root (tag "TrunkManager"), under which TrunkLine lays the line of
// trunks and removes the ones the runner has left behind; ContinueAndReward plays the windows
// of a death (the continue offer, the rewards). Both work on the members below, which keep the
// names the scene and the tests know. A tap rolls this object a quarter turn.
//
// Every new run starts from a freshly loaded Main scene, so every per-run value starts from
// its default; the statics below survive scene loads.

#include <string>
#include <vector>

#include "game/Common.h"
#include "game/flow/ContinueAndReward.h"
#include "game/flow/TrunkLine.h"
#include "game/rules/Enums.h"
#include "game/rules/FSM.h"
#include "game/rules/GameFlow.h"
#include "game/rules/Multicast.h"
#include "game/rules/SceneCarry.h"

namespace loglark {

class GameObjectPack;
class PlayerController;
class PResult;

class GameManager : public GameFlow {
public:
    // What one dressing step puts on a trunk.
    using ObjectType = TrunkLine::ObjectType;
    // Sides of a trunk.
    static constexpr int INDEX_FORWARD = 0;
    static constexpr int INDEX_BACK = 1;
    static constexpr int INDEX_UP = 2;
    static constexpr int INDEX_DOWN = 3;

    static inline Ref<GameManager> Instance;
    // isVisitedScene, GameStateChanged, trunkRotatingSpeed and changeRotateDirectionScore are
    // GameFlow's, the face the windows and the runner see.

    // ---- scene settings ----
    Ref<PlayerController> playerController;
    Ref<GameObject> parentPlayer;  // the runner's carrier
    int maxNumberOfTrunk = 60;
    float trunkExistTime = 0.1f;
    float trunkMovingSpeed = 20.0f;
    float coinFrequency = 0;
    float oneBranchFrequency = 0;
    float twoBranchFrequency = 0;
    float threeBranchFrequency = 0;
    // Templates: the trunk and the branch variants of each concept (entry concept - 1), the
    // coin and the dash coin.
    std::vector<Prefab> trunkPrefabs;
    std::vector<Ref<GameObjectPack>> branchPackAll;
    Prefab coin;
    Prefab m_dashCoin;

    // ---- flow state ----
    FSM mFsm;
    int mPlayCount = 0;
    bool mActiveEvent = false;
    int m_lastDifficulty = -1;

    // ---- generator state ----
    std::vector<Ref<GameObject>> listTrunk;
    Ref<GameObject> currentTrunk;
    Ref<GameObject> currentBranchPrefab;
    Vector3 position{0, 0, 0};
    bool stopMoveTrunk = false;
    int count = 0;
    int m_skipTrigger = 0;
    int m_makeCount = 0;
    int m_makeCount_branch3 = -90;
    int m_lastScore_makeDashCoin = 0;
    int m_lastFill3BranchPositionIndex = 0;
    static inline int& mLastIndexForGrabBranch = SceneCarry::now.lastIndexForGrabBranch;
    // For testing and design work (--start-map): the play button starts every run on this map,
    // through the map skip with its start score, without asking. 0: as the player chooses.
    static inline int& startMapForTesting = SceneCarry::now.startMapForTesting;
    static inline int& mPreLoadingCount = SceneCarry::now.preLoadingCount;

    // ---- game over, continue and reward ----
    float mBackupTruckExistTime = 0;
    int mBackupMaxNumberOfTruck = 0;
    float mSimpleUiPositionY = 154.0f;

    // ---- queries ----
    State GetState() const override { return mFsm.currentState; }
    bool IsPlaying() const { return mFsm.currentState == State::PLAY; }
    bool CanLanternUse() const override;
    bool IsGameOverState() const;
    int Cal_StartScoreByMap(int map) const;

    // ---- state entries (each does nothing from a state it does not accept) ----
    void In_Prepare();
    void In_GameSkipAsk();
    void In_GameReady(int _mapJump) override;
    void In_Play(int _mapNumber);
    void In_GameOver() override;
    void In_GameOver_Continue();
    void In_GameOver_Reward();
    void In_GameContinue();

    // ---- commands ----
    void OnPuaseGame() override;
    void OnPuaseGame_Result(GameWord _word);
    void OnExitApp();
    void OnExitApp_Result(AskResult _result);
    void SetBackKey_PauseGame();
    void SetBackKey_ExitApp();
    void ConnectPlayerInput();
    void DisconnectPlayerInput();
    void GoMainScene();
    void RestartMain();
    void RestartGame(float delay) override;
    void PlayTitleMusic();
    void OnChangedConceptReal(int _conceptReal);
    void SetStartDifficulty(int n);
    // The play button of the menu (after its click sound).
    void BtnPlayGame() override;

    // ---- world generation ----
    void ChangeDifficulty(int _concept);
    Routine MakeFirstBlocks();
    Routine RandomTrunkAndBranch();
    Routine MoveAllTrunk();
    Routine MoveOneTrunk(Ref<GameObject> trunk);
    void CleanOldTruck();
    const Prefab& GetCurrentTruck() const;
    const Prefab& GetCurrentBranchPrefab();
    // The sides' positions, from the pool: one list a dressed trunk.
    using PositionList = TrunkLine::PositionList;
    PositionList Fill3BranchPositions_NoOverlap(Vector3 forwarPos, Vector3 backPos, Vector3 upPos, Vector3 downPos);
    ObjectType CalNextProbabilityObject(bool objectMakeForce);
    void TryMakeSomeone();
    void MakeSomeBranch() { m_skipTrigger = 0; }
    bool IsMakeForce() const { return m_skipTrigger > 4; }
    void Update_SkipTrigger_Branch3() { m_makeCount_branch3 = m_makeCount; }
    void Set_LastBranchPositionIndex(int n) { m_lastFill3BranchPositionIndex = n; }
    bool CanMakeDashCoin() const;
    void MadeDashCoin();

    // ---- game over, continue and reward ----
    void GameOver_CountDownEnd();
    void Continue_Ads();
    void Continue_Ads_Result(const PResult& r);
    void Continue_Coin();
    void Continue_Coin_Result(AskResult _result);
    void GameOver_Reward_FreePresent();
    void GameOver_Reward_AdsGain();
    void GameOver_Reward_AdsGain_Result(const PResult& r);
    void SavePlayData_ForContinue();
    void RestorePlayData_ForContinue();
    void MoveSimpleUiPosition() { mSimpleUiPositionY -= 130.0f; }
    void ResetSimpleUiPosition() { mSimpleUiPositionY = 154.0f; }

    // ---- hooks ----
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The app sent away (home button, a call, the screen locked, a page hidden): a run pauses,
    // as with the pause button, so that it never goes on unseen.
    void OnApplicationPause(bool paused) override;

private:
    void OnPlayerDie();
    void ChangeState(State next);
    Routine Co_Prepare();
    Routine Co_PreLoadingObjects();
    Routine Co_GameSkipAsk();
    Routine Co_GameReady(int map);
    Routine Co_RestartGame(float delay);
    Routine DelayEffectJoy();

    bool mSubscribedDie = false;
    // The two parts the flow hands its work to; they work on the members above.
    TrunkLine mTrunkLine{*this};
    ContinueAndReward mContinueAndReward{*this};
};

}  // namespace loglark
