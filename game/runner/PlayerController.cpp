#include "game/runner/PlayerController.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/anim/OffsetVector3.h"
#include "game/progress/CharacterManager.h"
#include "game/progress/CoinManager.h"
#include "game/progress/GameSystem.h"
#include "game/progress/ScoreManager.h"
#include "game/rules/GameFlow.h"
#include "game/rules/RunRecord.h"
#include "game/runner/BlowAway.h"
#include "game/runner/CharacterEmotional.h"
#include "game/runner/PGameCam.h"
#include "game/runner/ParentPlayerController.h"
#include "game/sound/SoundManager.h"
#include "game/ui/run/UiCoinGet.h"
#include "game/ui/run/UiInputCheck.h"
#include "game/ui/run/UiPause.h"
#include "game/util/GameTrace.h"
#include "game/util/PUtil.h"
#include "game/world/ConceptManager.h"
#include "game/world/GameDeltaTime.h"
#include "game/world/GameFlashLight.h"

namespace loglark {

namespace {

// Screen x (pixels from the left edge) below which the runner is warned, and below which it
// has left the screen.
constexpr float kWetScreenX = 130.0f;
constexpr float kOutScreenX = -70.0f;
// The branch-ahead probe: from the runner's feet raised by this much, this long, to the right.
constexpr float kProbeRise = 0.5f;
constexpr float kProbeLength = 0.5f;
// How far the runner is knocked sideways off the trunk by a hit, and in how long.
constexpr float kKnockSide = 0.7f;
constexpr float kKnockTime = 0.3f;
// The screen-out dead effect sits here relative to the runner.
const Vector3 kScreenOutEffectOffset{4.0f, 5.0f, 0.0f};
// Seconds the flip gate stays shut after a flip.
constexpr float kFlipGateTime = 3.0f;
constexpr float kDashTrailTime = 0.5f;
constexpr float kSlopeAngle = 20.0f;
constexpr float kSlopeTime = 0.15f;

void Play(Sound SoundManager::*clip) {
    if (SoundManager* sm = SoundManager::Instance) sm->PlaySound(sm->*clip);
}

}  // namespace

// ---- lifecycle ----------------------------------------------------------------------------

void PlayerController::Awake() {
    isPlayerRunning = false;
    isRotatingTrunk = false;
    touchDisable = true;
    isBlockedByBranch = false;
    // Trigger contacts need a body on one side; the coins and branches carry none.
    if (!GetComponent<Rigidbody>()) gameObject()->AddComponent<Rigidbody>()->isKinematic = true;
}

void PlayerController::OnEnable() { GameFlow::GameStateChanged.Add(this, &PlayerController::OnGameStateChanged); }

void PlayerController::OnDisable() { GameFlow::GameStateChanged.Remove(this, &PlayerController::OnGameStateChanged); }

void PlayerController::OnDestroy() {
    DisconnectInput();
    PUtil::KillTween(mTwnTrail);
    PUtil::KillTween(mTwnSlope);
}

void PlayerController::OnGameStateChanged(State newState, State /*oldState*/) {
    if (newState != State::PLAY) return;
    touchDisable = false;
    isPlayerRunning = true;
}

GameFlow* PlayerController::GM() const {
    if (gameManager) return gameManager.get();
    return GameFlow::current.get();
}

State PlayerController::GameState() const {
    const GameFlow* gm = GM();
    return gm ? gm->GetState() : State::Null;
}

bool PlayerController::CarrierDashing() const {
    const ParentPlayerController* carrier = Carrier();
    return carrier && carrier->isDash();
}

ParentPlayerController* PlayerController::Carrier() const {
    if (parentPlayerController) return parentPlayerController.get();
    return ParentPlayerController::ins.get();
}

int PlayerController::CurrentScore() const {
    const ScoreManager* sm = ScoreManager::Instance;
    return sm ? sm->Score() : 0;
}

// ---- input --------------------------------------------------------------------------------

void PlayerController::ConnectInput() {
    if (m_connectedInput) return;
    UiInputCheck::onPressStart.Add(this, &PlayerController::OnStartRotation);
    m_connectedInput = true;
}

void PlayerController::DisconnectInput() {
    if (!m_connectedInput) return;
    UiInputCheck::onPressStart.Remove(this, &PlayerController::OnStartRotation);
    m_connectedInput = false;
}

void PlayerController::OnStartRotation() {
    if (GameState() != State::PLAY || touchDisable) return;
    ++checkRotateTrunk;
    if (checkRotateTrunk < 1) return;
    rotateAngle = dirRotate == Vec3::right ? 90.0f : -90.0f;
    StartCoroutine(RotateTrunk(dirRotate));
}

Routine PlayerController::RotateTrunk(Vector3 dir) {
    // One turn at a time; a tap during a turn or behind the pause window is lost.
    if (isRotatingTrunk) co_return;
    if (UiPause::ins && UiPause::ins->IsActive()) co_return;
    Ref<GameFlow> gm = GM();
    if (!gm) co_return;

    isRotatingTrunk = true;
    Play(&SoundManager::rotateTrunk);
    float currentAngle = 0.0f;
    fixedAngle += rotateAngle;

    // rotateAngle is read afresh each frame: a dropped tap that found the sense flipped ends
    // the turn early, and the snap below puts the root where the turn was meant to go.
    if (dir == Vec3::right) {
        while (currentAngle < rotateAngle) {
            const float step = std::min(gm->trunkRotatingSpeed * Time::deltaTime(), rotateAngle - currentAngle);
            gm->transform()->Rotate(dir * step, Space::Self);
            currentAngle += step;
            co_await NextFrame();
            if (!gm) co_return;
        }
    } else {
        while (currentAngle > rotateAngle) {
            const float step = std::min(gm->trunkRotatingSpeed * Time::deltaTime(), currentAngle - rotateAngle);
            gm->transform()->Rotate(dir * step, Space::Self);
            currentAngle -= step;
            co_await NextFrame();
            if (!gm) co_return;
        }
    }
    // The sum of whole quarter turns grows without bound; its remainder is exact, while the
    // sine of a large angle in degrees is not.
    gm->transform()->SetEulerAngles({std::fmod(fixedAngle, 360.0f), 0.0f, 0.0f});
    isRotatingTrunk = false;
    GameTrace::Emit("turn", {{"angle", fixedAngle}});
}

// ---- run ----------------------------------------------------------------------------------

void PlayerController::Initlize() {
    mConceptManager = ConceptManager::ins;
    if (mBody) DestroyImmediate(mBody.get());
    mBody = GameSystem::InstantiateCharacter(CharacterManager::CurrentCharacterIndex(), transform());
    TakeDieState();
    if (ScoreManager* sm = ScoreManager::Instance) sm->Reset();
    dirTurn = 1;
    dirRotate = Vec3::right;
    mLastFlipScore = 0;
    if (GameFlashLight* light = GameFlashLight::ins) light->AttachCurrentLightItem();
    // A second preparation must not count the score twice.
    if (mCountScore) StopCoroutine(mCountScore);
    mCountScore = StartCoroutine(CountScore());
}

void PlayerController::TakeDieState() {
    if (dieAnim && !mDieAnimFromBody) {
        mDieState = dieAnim->name();
        return;
    }
    // No clip from the scene: the body's die state is the one that is neither running nor idle.
    dieAnim = nullptr;
    mDieAnimFromBody = false;
    mDieState.clear();
    Animator* animator = BodyAnimator();
    const AnimatorController* controller = animator ? animator->runtimeAnimatorController() : nullptr;
    if (!controller) return;
    for (int i = 0; i < controller->stateCount(); ++i) {
        const AnimatorState& s = controller->state(i);
        if (s.name == "Player" || s.name == "Idle" || !s.clip) continue;
        dieAnim = s.clip;
        mDieState = s.name;
        mDieAnimFromBody = true;
        return;
    }
}

float PlayerController::DieLength() const { return dieAnim ? dieAnim->length() : 0.0f; }

Animator* PlayerController::BodyAnimator() const {
    if (mBody) return mBody->GetComponentInChildren<Animator>(true);
    return GetComponentInChildren<Animator>(true);
}

Routine PlayerController::CountScore() {
    float timePast = 0.0f;
    const float countInterval = 1.0f;
    for (;;) {
        if (GameState() == State::PLAY && isPlayerRunning) {
            timePast += GameDeltaTime::deltaTime();
            if (timePast >= countInterval) {
                if (ScoreManager* sm = ScoreManager::Instance) sm->AddScore(1);
                timePast = 0.0f;  // the excess is dropped: the score is whole game-seconds
            }
        }
        co_await NextFrame();
    }
}

void PlayerController::RunAgain() {
    touchDisable = false;
    isPlayerRunning = true;
    if (mBody) mBody->SetActive(true);
    if (Animator* animator = BodyAnimator()) {
        animator->SetEnabled(true);
        animator->Play("Player");
    }
}

void PlayerController::Update() {
    const State state = GameState();
    Transform* tn = transform();
    const Vector3 position = tn->position();

    // 0. A hit that came while time stood still takes effect once it runs again.
    const bool frozen = Frozen();
    if (mHitPending && !frozen) {
        mHitPending = false;
        if (state == State::PLAY && isPlayerRunning && !CarrierDashing()) KnockOff();
    }

    // 1. The screen keeps scrolling: a runner left behind is warned, then dies.
    if (isPlayerRunning && state == State::PLAY && !frozen) {
        Camera* cam = Camera::main();
        if (!cam && PGameCam::Ins) cam = PGameCam::Ins->Cam.get();
        if (cam) {
            const float sx = cam->WorldToScreenPoint(position).x;
            if (sx < kWetScreenX)
                if (ParentPlayerController* carrier = Carrier()) carrier->ShowEffect_Wet();
            // A dashing runner cannot die, so it is spared the death's sounds and looks too.
            if (sx < kOutScreenX && !CarrierDashing()) {
                if (Animator* animator = BodyAnimator()) animator->SetEnabled(false);
                Play(&SoundManager::screenOut);
                Play(&SoundManager::gameOver);
                if (effectEmotionDead) {
                    effectEmotionDead->transform()->SetPosition(position + kScreenOutEffectOffset);
                    effectEmotionDead->SetActive(true);
                }
                mDieKind = "screen";
                EventDie();
            }
        }
    }

    // 2. A branch straight ahead holds the carrier back.
    if (GameState() == State::PLAY && !isRotatingTrunk && !CarrierDashing()) {
        RaycastHit hit;
        if (!Physics::Raycast(position + Vector3(0.0f, kProbeRise, 0.0f), Vec3::right, hit, kProbeLength))
            isBlockedByBranch = false;
        else if (hit.CompareTag("Branch"))
            isBlockedByBranch = true;
    }

    // 3. From the second map on, the sense of the turn flips every N points.
    const ConceptManager* concepts = mConceptManager ? mConceptManager.get() : ConceptManager::ins.get();
    const GameFlow* gm = GM();
    if (concepts && gm && concepts->Concept() >= 2 && gm->changeRotateDirectionScore > 0) {
        const int s = CurrentScore();
        const int n = gm->changeRotateDirectionScore;
        if (s != 0 && s % n == n - 1)
            if (CharacterEmotional* emotion = CharacterEmotional::ins) emotion->PlayEff_ChangedRotationDirection(s);
        // Once per multiple: a score that stands still (a death, the continue offer) does
        // not flip the sense again each time the gate opens.
        if (s != 0 && s % n == 0 && check && s != mLastFlipScore) {
            check = false;
            mLastFlipScore = s;
            dirTurn = -dirTurn;
            dirRotate = dirTurn < 0 ? Vec3::left : Vec3::right;
            StartCoroutine(WaitAndEnableCheck());
            GameTrace::Emit("flip", {{"score", s}});
        }
    }
}

Routine PlayerController::WaitAndEnableCheck() {
    co_await WaitForSeconds(kFlipGateTime);
    check = true;
}

// ---- contacts -----------------------------------------------------------------------------

void PlayerController::OnTriggerEnter(Collider& other) {
    GameObject* go = other.gameObject();
    if (!go) return;
    if (go->CompareTag("Branch")) {
        OnBranch(other);
    } else if (go->CompareTag("Gold")) {
        OnGold(other);
    } else if (go->CompareTag("DashCoin")) {
        // A second collider of the runner meeting it in the same pass finds it switched off.
        other.SetEnabled(false);
        Play(&SoundManager::dash_run);
        GameTrace::Emit("pickup", {{"kind", "DashCoin"}, {"amount", 0}});
        if (CharacterEmotional* emotion = CharacterEmotional::ins) emotion->PlayEff_CoinGet();
        Destroy(go);
        if (ParentPlayerController* carrier = Carrier()) carrier->Dash();
    }
}

void PlayerController::OnBranch(Collider& other) {
    if (CarrierDashing()) {
        if (BlowAway* blow = other.GetComponentInParent<BlowAway>()) blow->Play();
        return;
    }
    // Only a roll knocks the runner off; a branch ahead merely holds it up. A runner already
    // knocked off is not knocked off again by a second branch of the same roll.
    if (isBlockedByBranch || !isRotatingTrunk || !isPlayerRunning || mHitPending) return;
    if (Frozen()) {
        mHitPending = true;
        return;
    }
    KnockOff();
}

bool PlayerController::Frozen() const {
    return Time::timeScale() == 0.0f || (UiPause::ins && UiPause::ins->IsActive());
}

void PlayerController::KnockOff() {
    if (ParentPlayerController* carrier = Carrier()) {
        const Vector3 c = carrier->transform()->position();
        StartCoroutine(MoveParentPlayer(kKnockTime, {c.x, c.y, dirRotate == Vec3::right ? kKnockSide : -kKnockSide}));
    }
    isPlayerRunning = false;
    touchDisable = true;
    const std::string_view dieState = !mDieState.empty() ? std::string_view(mDieState)
                                      : dieAnim          ? std::string_view(dieAnim->name())
                                                         : std::string_view();
    if (Animator* animator = BodyAnimator(); animator && !dieState.empty()) animator->Play(dieState);
    StartCoroutine(EnableDestroyTrunk());
    StartCoroutine(DelayDeadSound());
    if (effectEmotionDead) {
        Vector3 offset{0.0f, 0.0f, 0.0f};
        if (const OffsetVector3* o = effectEmotionDead->GetComponent<OffsetVector3>()) offset = o->offset;
        effectEmotionDead->transform()->SetPosition(transform()->position() + offset);
        effectEmotionDead->SetActive(true);
    }
    mDieKind = "hit";
    EventDie();
}

void PlayerController::OnGold(Collider& other) {
    GameObject* go = other.gameObject();
    other.SetEnabled(false);  // taken once, however many of the runner's colliders touch it
    const int amount = GameSystem::ScoreToCoin(CurrentScore());
    Play(&SoundManager::coin);
    if (CoinManager* wallet = CoinManager::Instance) wallet->AddCoins(amount);
    GameTrace::Emit("pickup", {{"kind", "Gold"}, {"amount", amount}});
    RunRecord::AddCoins(amount);
    if (UiCoinGet* hud = UiCoinGet::ins) hud->EffectGetCoin(amount);
    if (CharacterEmotional* emotion = CharacterEmotional::ins) emotion->PlayEff_CoinGet();
    if (coinParticle.build) {
        GameObject* burst = Instantiate(coinParticle);
        burst->transform()->SetPosition(go->transform()->position());
        if (ParticleSystem* ps = burst->GetComponentInChildren<ParticleSystem>()) ps->Play();
        Destroy(burst, timeToDestroyParticle);
    }
    Destroy(go);
}

Routine PlayerController::MoveParentPlayer(float timeMove, Vector3 endPos) {
    Ref<ParentPlayerController> carrier = Carrier();
    float t = 0.0f;
    while (t < timeMove) {
        if (!carrier) co_return;
        Transform* ct = carrier->transform();
        ct->SetPosition(Lerp(ct->position(), endPos, t / timeMove));
        t += Time::deltaTime();
        co_await NextFrame();
    }
    if (carrier) carrier->transform()->SetPosition(endPos);
}

Routine PlayerController::DelayDeadSound() {
    Play(&SoundManager::hitTrunk);
    co_await WaitForSeconds(DieLength() * 4.0f);
    Play(&SoundManager::gameOver);
}

Routine PlayerController::EnableDestroyTrunk() {
    co_await WaitForSeconds(DieLength() * 5.0f);
    // Lets the world clear away the trunks left; the state is no longer PLAY, so no score
    // counts and no screen test fires.
    isPlayerRunning = true;
    if (mBody) mBody->SetActive(false);
}

void PlayerController::EventDie() {
    if (CarrierDashing()) return;
    GameTrace::Emit("death", {{"kind", mDieKind}, {"score", CurrentScore()}});
    RunRecord::SetDeath(mDieKind);
    PlayerDie.Raise();
}

// ---- dash look ----------------------------------------------------------------------------

void PlayerController::Dash_Start() {
    PUtil::KillTween(mTwnTrail);  // a fade left from the last dash must not switch this one off
    if (TrailRenderer* trail = m_trailRenderer) {
        trail->SetEmitting(true);
        trail->SetTime(kDashTrailTime);
    }
    BodySlopeForward();
}

void PlayerController::Dash_Stop() {
    PUtil::KillTween(mTwnTrail);
    mTwnTrail = Tweens::Value(kDashTrailTime, 0.0f, kDashTrailTime,
                              [this](float v) {
                                  if (TrailRenderer* trail = m_trailRenderer) trail->SetTime(v);
                              })
                    .SetEase(Ease::Linear)
                    .SetTarget(this)
                    .OnComplete([this] {
                        if (TrailRenderer* trail = m_trailRenderer) trail->SetEmitting(false);
                    });
    BodySlopeNormal();
}

void PlayerController::BodySlopeForward() { Slope(0.0f, kSlopeAngle); }

void PlayerController::BodySlopeNormal() { Slope(kSlopeAngle, 0.0f); }

void PlayerController::Slope(float from, float to) {
    PUtil::KillTween(mTwnSlope);
    mTwnSlope = Tweens::Value(from, to, kSlopeTime, [this](float v) { ChangeBodySlope(v); })
                    .SetEase(Ease::Linear)
                    .SetTarget(this);
}

void PlayerController::ChangeBodySlope(float v) {
    Transform* tn = transform();
    const Vector3 e = tn->localEulerAngles();
    tn->SetLocalEulerAngles({v, e.y, e.z});
}

}  // namespace loglark
