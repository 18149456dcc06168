#pragma once
// PlayerController: the runner. It turns a tap into a quarter turn of the whole trunk line
// (the GameManager's object), decides when the runner dies (a branch touching it during a turn,
// or the scrolling screen leaving it behind), collects coins and dash coins, counts the score
// (one point per whole game-second) and shows the dash look (trail and forward lean).
//
// It does not move by itself: it is a child of its carrier (ParentPlayerController).

#include <string>

#include "engine/tween/Tween.h"
#include "game/Common.h"
#include "game/rules/Enums.h"
#include "game/rules/Multicast.h"
#include "game/rules/SceneCarry.h"

namespace engine {
class AnimationClip;
class ParticleSystem;
class TrailRenderer;
class Animator;
}  // namespace engine

namespace loglark {

class ParentPlayerController;
class GameFlow;
class ConceptManager;

class PlayerController : public Component {
public:
    // Raised when the runner dies (not while dashing).
    static inline Multicast<>& PlayerDie = SceneCarry::playerDie;

    // ---- scene settings ----
    Ref<ParentPlayerController> parentPlayerController;
    Ref<GameFlow> gameManager;
    // The hit-death clip: its name is the state played on death, its length sets two delays.
    // Taken from the character's body when it is made, if the scene sets none.
    std::shared_ptr<AnimationClip> dieAnim;
    Prefab coinParticle;
    float timeToDestroyParticle = 0.5f;
    Ref<TrailRenderer> m_trailRenderer;
    Ref<GameObject> effectEmotionDead;

    // ---- state ----
    bool isPlayerRunning = false;
    bool touchDisable = true;
    bool isRotatingTrunk = false;
    bool isBlockedByBranch = false;
    Vector3 dirRotate{1, 0, 0};
    bool check = true;
    float rotateAngle = 0;
    float fixedAngle = 0;
    int checkRotateTrunk = 0;
    int dirTurn = 1;
    bool m_connectedInput = false;
    Ref<GameObject> mBody;
    Ref<ConceptManager> mConceptManager;

    void ConnectInput();
    void DisconnectInput();
    void OnStartRotation();
    void Initlize();
    void RunAgain();
    void Dash_Start();
    void Dash_Stop();
    void EventDie();
    void BodySlopeForward();
    void BodySlopeNormal();
    void ChangeBodySlope(float v);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;

private:
    GameFlow* GM() const;
    State GameState() const;
    ParentPlayerController* Carrier() const;
    bool CarrierDashing() const;
    int CurrentScore() const;
    // The die state and its clip: the scene's clip, else the body's state that is neither
    // "Player" nor "Idle".
    void TakeDieState();
    float DieLength() const;
    void OnBranch(Collider& other);
    // Knocked off the trunk by a branch of a roll: the hit death.
    void KnockOff();
    // Game time stands still: behind the pause window, or with the time scale at 0. The frame
    // that opens the window still moves (its delta was taken before), so a death it brings
    // waits for the resume.
    bool Frozen() const;
    void OnGold(Collider& other);
    void Slope(float from, float to);

    void OnGameStateChanged(State newState, State oldState);
    Routine CountScore();
    Routine RotateTrunk(Vector3 dir);
    Routine MoveParentPlayer(float timeMove, Vector3 endPos);
    Routine DelayDeadSound();
    Routine EnableDestroyTrunk();
    Routine WaitAndEnableCheck();
    Animator* BodyAnimator() const;

    Coroutine mCountScore;
    Tween mTwnTrail;
    Tween mTwnSlope;
    std::string mDieState;
    bool mDieAnimFromBody = false;
    const char* mDieKind = "hit";
    bool mHitPending = false;  // a branch of a roll touched while frozen
    int mLastFlipScore = 0;    // 0 never flips
};

}  // namespace loglark
