/*
 * Carries the runner through the world: a coroutine begun in Start moves this object every frame,
 * Update raises its speed in steps as the score grows, and Dash swaps in another speed for a
 * while. Awake stores the scene pose and hides the character, BringInCenter returns it to that
 * pose, and ReadyForRun ends the title spin before the run. mIsDash ties the parts together: it
 * overrides the movement conditions here, and the runner reads it through isDash to ignore
 * branches and deaths.
 */
#include "game/runner/ParentPlayerController.h"

#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/anim/LoopRotation.h"
#include "game/anim/PAnimRoot.h"
#include "game/anim/SpriteAlpha.h"
#include "game/progress/ScoreManager.h"
#include "game/rules/GameFlow.h"
#include "game/rules/GameMessage.h"
#include "game/rules/GameSetting.h"
#include "game/runner/CharacterEmotional.h"
#include "game/runner/PlayerController.h"
#include "game/util/GameTrace.h"
#include "game/util/PUtil.h"
#include "game/util/SingleInstance.h"
#include "game/world/GameDeltaTime.h"

namespace loglark {

namespace {

// Out of sight until the title brings the character in.
const Vector3 kHiddenPosition{1000.0f, 0.0f, 0.0f};
constexpr float kBringInScale = 0.3f;
constexpr float kBringInTime = 0.3f;
// Seconds the speed-step gate stays shut after a step.
constexpr float kSpeedGateTime = 2.0f;
// Game-seconds into a dash at which the ending warning shows.
constexpr float kSlowWarningTime = 6.0f;
// Used when there is no warning object or it has no SpriteAlpha. The dash flag stays on for this
// long after the speed has dropped.
constexpr float kDefaultFadeTime = 0.3f;
// The morning greets a runner only past this score.
constexpr int kMorningScore = 30;

}  // namespace

void ParentPlayerController::Awake() {
    TakeInstance(this, ins);
    if (panim) panim->Initlize();
    if (playerController) playerController->gameObject()->SetActive(true);
    Transform* tn = transform();
    // The pose must be read before the move to kHiddenPosition below, since BringInCenter restores
    // the character from these two values.
    mStartPosition = tn->position();
    mStartScale = tn->localScale();
    tn->SetPosition(kHiddenPosition);
    if (loopRotation) loopRotation->SetEnabled(false);
    StopDustEffect();
    if (!mActiveEvent) {
        GameMessage::onChangedDayNightState.Add(this, &ParentPlayerController::OnChangedDayNightState);
        mActiveEvent = true;
    }
}

void ParentPlayerController::Start() {
    movingDirection = Vec3::right;
    StartCoroutine(MovingParentPlayer());
}

void ParentPlayerController::OnDestroy() {
    if (mActiveEvent) {
        GameMessage::onChangedDayNightState.Remove(this, &ParentPlayerController::OnChangedDayNightState);
        mActiveEvent = false;
    }
    // The completion callback captures this object, so the tween must not outlive it.
    PUtil::KillTween(mTwnBringIn);
    ReleaseInstance(this, ins);
}

GameFlow* ParentPlayerController::GM() const {
    if (gameManager) return gameManager.get();
    return GameFlow::current.get();
}

// With no game flow the state is Null, which is not PLAY, so the carrier neither speeds up nor
// moves outside a dash.
State ParentPlayerController::GameState() const {
    const GameFlow* gm = GM();
    return gm ? gm->GetState() : State::Null;
}

PlayerController* ParentPlayerController::Runner() const { return playerController.get(); }

int ParentPlayerController::CurrentScore() {
    const ScoreManager* sm = ScoreManager::Instance;
    return sm ? sm->Score() : 0;
}

void ParentPlayerController::Initlize() { mIsDash = false; }

void ParentPlayerController::BringInCenter() {
    Transform* tn = transform();
    tn->SetPosition(mStartPosition);
    tn->SetLocalScale({kBringInScale, kBringInScale, kBringInScale});
    PUtil::KillTween(mTwnBringIn);
    // The spin starts only once the character has grown to full size; OutBack overshoots the scale
    // slightly before settling.
    mTwnBringIn = Tweens::Scale(tn, mStartScale, kBringInTime).SetEase(Ease::OutBack).OnComplete([this] {
        if (loopRotation) loopRotation->SetEnabled(true);
    });
}

void ParentPlayerController::ReadyForRun() {
    // A bring-in still growing would switch the title spin back on in the middle of the run.
    if (mTwnBringIn.IsActive()) {
        PUtil::KillTween(mTwnBringIn);
        // The scale may stand anywhere along the growth at this point, so it is set outright.
        transform()->SetLocalScale(mStartScale);
    }
    if (loopRotation) loopRotation->SetEnabled(false);
    if (panim) panim->Play("ToStartPosition");
}

void ParentPlayerController::StartDustEffect() {
    if (particleDust) particleDust->Play();
}

void ParentPlayerController::StopDustEffect() {
    if (particleDust) particleDust->Stop();
}

void ParentPlayerController::PlayEffect_Joy() {
    // Joy and wet exclude each other: whichever is already showing keeps its place. The runner
    // asks for wet on every frame it is too far left, so repeated calls must do no harm.
    if (effectWet && effectWet->activeSelf()) return;
    if (effectJoy) effectJoy->SetActive(true);
}

void ParentPlayerController::ShowEffect_Wet() {
    if (effectJoy && effectJoy->activeSelf()) return;
    if (effectWet) effectWet->SetActive(true);
}

void ParentPlayerController::PlayEffect_Morning() {
    // The limit itself does not count: a score of 30 gets no greeting, 31 does.
    if (CurrentScore() <= kMorningScore) return;
    if (CharacterEmotional* emotion = CharacterEmotional::ins) emotion->PlayEff_Morning();
}

void ParentPlayerController::OnChangedDayNightState(DayNightState state) {
    if (state == DayNightState::Day) PlayEffect_Morning();
}

void ParentPlayerController::RunAgain() {
    Transform* tn = transform();
    tn->SetLocalPosition({0.0f, 0.5f, 0.0f});
    tn->SetLocalScale({1.0f, 1.0f, 1.0f});
    if (PlayerController* runner = Runner()) runner->RunAgain();
}

Routine ParentPlayerController::MovingParentPlayer() {
    for (;;) {
        bool move = mIsDash;  // a dash runs on through turns, branches and every state
        if (!move) {
            const PlayerController* runner = Runner();
            // touchDisable matters after a hit: the runner sets isPlayerRunning again once its
            // death animation is over, so that flag alone would not keep the carrier still.
            move = runner && runner->isPlayerRunning && !runner->isBlockedByBranch && !runner->isRotatingTrunk &&
                   !runner->touchDisable && GameState() == State::PLAY;
        }
        if (move) transform()->Translate(movingDirection * (parentPlayerMovingSpeed * Time::deltaTime()), Space::World);
        co_await NextFrame();
    }
}

void ParentPlayerController::Update() {
    if (!check || GameState() != State::PLAY) return;
    // The trigger value rises by one step, not to the current score, so a score that has run ahead
    // is caught up one step per opening of the gate. With the default settings, speed goes from 8
    // by 0.5 at 30, 60 and so on, and reaches 14 after twelve steps, at score 360 at the earliest.
    if (CurrentScore() - m_speedTriggerValue < updateValueScore) return;
    check = false;
    m_speedTriggerValue += updateValueScore;
    // During a dash the speed is the dash's, above the cap: the step is used up for nothing.
    if (parentPlayerMovingSpeed <= maxPlayerMovingSpeed - movingSpeedAddedValue)
        parentPlayerMovingSpeed += movingSpeedAddedValue;
    StartCoroutine(WaitAndEnableCheck());
}

Routine ParentPlayerController::WaitAndEnableCheck() {
    co_await WaitForSeconds(kSpeedGateTime);
    check = true;
}

void ParentPlayerController::Dash() {
    const PlayerController* runner = Runner();
    // A dash coin taken during a dash neither restarts nor lengthens it. Without this test the
    // backup below would store the dash speed as the normal one, and the runner would keep it
    // afterwards.
    if (mIsDash || !runner || !runner->isPlayerRunning) return;
    mIsDash = true;
    m_moveSpeed_backup = parentPlayerMovingSpeed;
    parentPlayerMovingSpeed = m_dashSpeed;
    GameTrace::Emit("dash", {{"on", 1}});
    playerController->Dash_Start();
    StartCoroutine(Dash_Routine());
}

Routine ParentPlayerController::Dash_Routine() {
    float t = 0.0f;
    // Lets the warning start once; otherwise FadeIn would be called again on every frame past the
    // limit.
    bool slowActive = false;
    const float slowActiveTime = kSlowWarningTime;
    do {
        t += GameDeltaTime::deltaTime();  // doubled while dashing
        if (!slowActive && t >= slowActiveTime) {
            slowActive = true;
            if (m_effSlow) {
                m_effSlow->SetActive(true);
                if (SpriteAlpha* alpha = m_effSlow->GetComponentInChildren<SpriteAlpha>(true)) alpha->FadeIn();
            }
        }
        co_await NextFrame();
    } while (t <= GameSetting::DASH_TIME);
    co_await Dash_Stop_Routine();
}

Routine ParentPlayerController::Dash_Stop_Routine() {
    if (PlayerController* runner = Runner()) runner->Dash_Stop();
    // The speed drops back at once but mIsDash is cleared only after the fade. In between, the
    // carrier moves at normal speed yet still passes through branches, and the runner cannot be
    // knocked off.
    parentPlayerMovingSpeed = m_moveSpeed_backup;
    float fadeTime = kDefaultFadeTime;
    if (m_effSlow) {
        if (SpriteAlpha* alpha = m_effSlow->GetComponentInChildren<SpriteAlpha>(true)) {
            alpha->FadeOut();
            fadeTime = alpha->fadeTime();
        }
    }
    // The warning must stay active while it fades, or it would vanish at once.
    co_await WaitForSeconds(fadeTime);
    if (m_effSlow) m_effSlow->SetActive(false);
    mIsDash = false;
    GameTrace::Emit("dash", {{"on", 0}});
}

}  // namespace loglark
