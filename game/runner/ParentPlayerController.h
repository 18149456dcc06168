#pragma once
// ParentPlayerController: the carrier of the runner. It moves the runner along the trunk line,
// speeds it up as the score grows, runs the dash, shows the carrier's small effects (dust, the
// wet and joy signs, the dash-ending warning) and places the character on the title screen.

#include "engine/tween/Tween.h"
#include "game/Common.h"
#include "game/rules/Enums.h"

namespace engine {
class ParticleSystem;
}

namespace loglark {

class PAnimRoot;
class LoopRotation;
class GameFlow;
class PlayerController;

class ParentPlayerController : public Component {
public:
    static inline Ref<ParentPlayerController> ins;

    // ---- scene settings ----
    Ref<PAnimRoot> panim;       // holds "ToStartPosition"
    Ref<GameObject> m_effSlow;  // the dash-ending warning (with a SpriteAlpha)
    Ref<ParticleSystem> particleDust;
    Ref<GameObject> effectJoy;
    Ref<LoopRotation> loopRotation;  // spins the character on the title screen
    Ref<GameFlow> gameManager;
    Ref<PlayerController> playerController;
    Ref<GameObject> effectWet;
    float parentPlayerMovingSpeed = 8.0f;
    float maxPlayerMovingSpeed = 14.0f;
    float m_dashSpeed = 15.0f;
    int updateValueScore = 30;
    float movingSpeedAddedValue = 0.5f;

    // ---- state ----
    Vector3 mStartPosition{0, 0, 0};
    Vector3 mStartScale{1, 1, 1};
    float m_moveSpeed_backup = 0;
    bool mActiveEvent = false;
    Vector3 movingDirection{1, 0, 0};
    bool check = true;
    int m_speedTriggerValue = 0;

    bool isDash() const { return mIsDash; }

    void Initlize();
    void BringInCenter();
    void ReadyForRun();
    void StartDustEffect();
    void StopDustEffect();
    void PlayEffect_Joy();
    void ShowEffect_Wet();
    void Dash();
    void RunAgain();
    void PlayEffect_Morning();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    GameFlow* GM() const;
    State GameState() const;
    PlayerController* Runner() const;
    static int CurrentScore();
    void OnChangedDayNightState(DayNightState state);
    Routine MovingParentPlayer();
    Routine WaitAndEnableCheck();
    Routine Dash_Routine();
    Routine Dash_Stop_Routine();

    bool mIsDash = false;
    Tween mTwnBringIn;
};

}  // namespace loglark
