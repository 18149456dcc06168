/*
 * Runs a window's life as two mirrored sequences, each made of a start step, a wait for the
 * animation and a finish step. In_BringIn and In_DissMiss check and change the state, then run the
 * sequence as a routine, or straight through when the window is inactive in the hierarchy. The
 * steps register the window with the blinds and the back-key chain and call the subclass hooks.
 * Since a hook may itself bring in or dismiss the window, mChange is compared around the hooks,
 * and an overtaken sequence stops.
 */
#include "game/ui/frame/PUiBase.h"

#include "game/anim/PAnimRoot.h"
#include "game/ui/frame/PBackKey.h"
#include "game/ui/frame/PPopupSystem.h"
#include "game/ui/frame/PUi.h"
#include "game/ui/frame/PUiBackBlind.h"
#include "game/ui/frame/PUiSuperBlind.h"

namespace loglark {

void PUiBase::Awake() {
    if (m_body) m_body->gameObject()->SetActive(true);
    if (animRoot) {
        animRoot->Initlize();
        if (animRoot->Has("Initlize")) animRoot->Play("Initlize");
    }
    // The hook runs while the window is still active; hiding comes after it.
    On_Awake();
    gameObject()->SetActive(false);
    // Added to an inactive object: counted only from the first bring-in on.
    if (useIsPopup && !GetComponent<PPopupSystem>()) gameObject()->AddComponent<PPopupSystem>();
}

void PUiBase::OnDestroy() {
    // A window destroyed while shown or animating leaves nothing behind in the shared parts.
    if (mFsm.currentState != State::Null) {
        if (PUiBackBlind::Ins) PUiBackBlind::Ins->InDissMiss(gameObject());
        if (PBackKey::Ins) PBackKey::Ins->RemoveOnClose(CancelAction());
        // Ownership is checked first because DissMiss releases the blind whenever no keys are
        // left, even if the caller held none.
        if (PUiSuperBlind::ins && PUiSuperBlind::ins->IsOnwer(this)) PUiSuperBlind::ins->DissMiss(this);
    }
    On_Destroy();
}

bool PUiBase::CanBringInState() const {
    return mFsm.currentState == State::Null || mFsm.currentState == State::DISS_MISS;
}

// Makes a new action on each call; taking a handler off the chain relies on it comparing equal to
// the one registered earlier.
UiAction PUiBase::CancelAction() { return UiAction::Of(this, &PUiBase::In_DissMissByCancelSystem); }

void PUiBase::On_Out_BringIn(State) { StopAllCoroutines(); }

void PUiBase::On_Out_DissMiss(State) { StopAllCoroutines(); }

float PUiBase::GetAnimLength(const std::string& name) const { return animRoot ? animRoot->GetLength(name) : 0.0f; }

float PUiBase::PlayAnim(const std::string& name) {
    if (!animRoot || !animRoot->Has(name)) return 0.0f;
    animRoot->Play(name);
    return animRoot->GetLength(name);
}

void PUiBase::In_BringIn() {
    if (!CanBringInState()) return;
    mFsm.ChangeState(State::BRING_IN, [this](State next) { On_Out_BringIn(next); });
    ++mChange;
    gameObject()->SetActive(true);
    // Under an inactive parent no routine can run: the window then switches without waiting.
    if (!gameObject()->activeInHierarchy()) {
        // Example: In_BringIn raised mChange to 1 and On_BringInBefore calls In_DissMiss, which
        // raises it to 2. BringInStart then plays nothing, and the comparison of 1 with 2 skips
        // BringInFinish for a window already on its way out.
        const unsigned change = mChange;
        BringInStart();
        if (change == mChange) BringInFinish();
        return;
    }
    StartCoroutine(Co_BringIn());
}

Routine PUiBase::Co_BringIn() {
    const unsigned change = mChange;
    const float length = BringInStart();
    if (change != mChange) co_return;  // the window changed course in its own hook
    if (length > 0.0f) co_await WaitForSecondsRealtime(length);
    // No second comparison is needed after the wait: a dismissal in that time stops this routine
    // through On_Out_BringIn.
    BringInFinish();
}

float PUiBase::BringInStart() {
    if (useSuperBlind && PUiSuperBlind::ins) PUiSuperBlind::ins->BringIn(this);
    if (useBackBlind && PUiBackBlind::Ins) PUiBackBlind::Ins->InBringIn(gameObject(), CancelAction());
    if (useBackKey && PBackKey::Ins) PBackKey::Ins->AddOnClose(transform(), CancelAction());
    const unsigned change = mChange;
    On_BringInBefore();
    if (change != mChange) return 0.0f;
    return PlayAnim(bringInAnimation);
}

void PUiBase::BringInFinish() {
    if (useSuperBlind && PUiSuperBlind::ins) PUiSuperBlind::ins->DissMiss(this);
    On_BringInEnd();
}

void PUiBase::In_DissMiss() {
    if (mFsm.currentState != State::BRING_IN) return;
    mFsm.ChangeState(State::DISS_MISS, [this](State next) { On_Out_DissMiss(next); });
    ++mChange;
    if (!gameObject()->activeInHierarchy()) {
        const unsigned change = mChange;
        DissMissStart();
        if (change == mChange) DissMissFinish();
        return;
    }
    StartCoroutine(Co_DissMiss());
}

Routine PUiBase::Co_DissMiss() {
    const unsigned change = mChange;
    const float length = DissMissStart();
    if (change != mChange) co_return;  // the window changed course in its own hook
    if (length > 0.0f) co_await WaitForSecondsRealtime(length);
    DissMissFinish();
}

float PUiBase::DissMissStart() {
    const unsigned change = mChange;
    On_DissMissBefore();
    // The hook runs before the blinds are touched, so a window that it brings in again is not
    // taken off the back blind here.
    if (change != mChange) return 0.0f;
    if (useSuperBlind && PUiSuperBlind::ins) PUiSuperBlind::ins->BringIn(this);
    if (useBackBlind && PUiBackBlind::Ins) PUiBackBlind::Ins->InDissMiss(gameObject());
    return PlayAnim(dissMissAnimName);
}

void PUiBase::DissMissFinish() {
    // The handler stays registered during the animation. A cancel that reaches it in that time
    // finds the state at DISS_MISS, so In_DissMiss ignores it.
    if (useBackKey && PBackKey::Ins) PBackKey::Ins->RemoveOnClose(CancelAction());
    if (useSuperBlind && PUiSuperBlind::ins) PUiSuperBlind::ins->DissMiss(this);
    gameObject()->SetActive(false);
    // Called last, when the window is inactive and its state allows a new bring-in.
    On_DissMissEnd();
}

void PUiBase::In_DissMissByCancelSystem() {
    if (PUi::ins) PUi::ins->PlayAudioClick();
    On_BackKeyToDissMiss();
    // Read after the hook, so the hook can still decide whether this cancel dismisses the window.
    if (isBackKeyToDissMiss) In_DissMiss();
}

}  // namespace loglark
