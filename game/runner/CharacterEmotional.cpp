/*
 * Shows one short sign at a time above its target: a coroutine switches the sign on, fires its
 * trigger, waits kSignTime and hides it again. The three flags say which sign is up, and the
 * PlayEff methods decide by them who gives way. The direction warning cuts off a coin or morning
 * sign, a coin cuts off a morning sign, and the morning yields to whatever is showing. The coin
 * and morning signs share animCoin, so each must be stopped before the other starts.
 */
#include "game/runner/CharacterEmotional.h"

#include "engine/render/Animator.h"
#include "game/runner/ParentPlayerController.h"
#include "game/util/SingleInstance.h"

namespace loglark {

namespace {

// Seconds each sign stays up.
constexpr float kSignTime = 1.1f;

void Show(Animator* a, bool on) {
    if (a) a->gameObject()->SetActive(on);
}

}  // namespace

void CharacterEmotional::Awake() {
    TakeInstance(this, ins);
    Show(anim, false);
}

void CharacterEmotional::Start() {
    // Looked up here rather than in Awake because the carrier sets ins in its own Awake.
    if (!target && ParentPlayerController::ins) target = ParentPlayerController::ins->transform();
    myTn = transform();
}

void CharacterEmotional::OnDestroy() { ReleaseInstance(this, ins); }

void CharacterEmotional::LateUpdate() {
    // After everything else has moved the carrier this frame.
    if (target && myTn) myTn->SetPosition(target->position() + offset);
}

void CharacterEmotional::PlayEff_ChangedRotationDirection(int value) {
    // The runner asks every frame of the point before a flip: act once per score.
    if (value == mLastValue_changedRotation) return;
    mLastValue_changedRotation = value;
    if (mIsPlay_CoinGet) StopEffect_CoinGet();
    if (mIsPlay_morning) StopEffect_Morning();
    if (!mIsPlay_Rotation) StartCoroutine(Co_Rotation());
}

void CharacterEmotional::PlayEff_CoinGet() {
    if (mIsPlay_Rotation) return;
    if (mIsPlay_morning) StopEffect_Morning();
    if (mIsPlay_CoinGet) StopEffect_CoinGet();  // a new coin starts the sign over
    StartCoroutine(Co_CoinGet());
}

void CharacterEmotional::PlayEff_Morning() {
    if (mIsPlay_morning || mIsPlay_Rotation || mIsPlay_CoinGet) return;
    StartCoroutine(Co_Morning());
}

void CharacterEmotional::StopEffect_CoinGet() {
    // Ends the pending wait as well: left alone, a routine started 0.5 s ago would wake 0.6 s into
    // the next sign and hide it early. Its closing lines no longer run, so the sign and flag are
    // reset here.
    StopAllCoroutines();
    Show(animCoin, false);
    mIsPlay_CoinGet = false;
}

void CharacterEmotional::StopEffect_Morning() {
    StopAllCoroutines();
    mIsPlay_morning = false;
    Show(animCoin, false);
}

Routine CharacterEmotional::Co_Rotation() {
    mIsPlay_Rotation = true;
    if (anim) {
        anim->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        Show(anim, true);
        anim->SetTrigger("eff_change");
    }
    co_await WaitForSeconds(kSignTime);
    Show(anim, false);
    mIsPlay_Rotation = false;
}

Routine CharacterEmotional::Co_CoinGet() {
    mIsPlay_CoinGet = true;
    Show(animCoin, true);
    if (animCoin) animCoin->SetTrigger("eff_coinget");
    co_await WaitForSeconds(kSignTime);
    Show(animCoin, false);
    mIsPlay_CoinGet = false;
}

Routine CharacterEmotional::Co_Morning() {
    mIsPlay_morning = true;
    Show(animCoin, true);
    if (animCoin) animCoin->SetTrigger("eff_morning");
    co_await WaitForSeconds(kSignTime);
    Show(animCoin, false);
    mIsPlay_morning = false;
}

}  // namespace loglark
