/*
 * Keeps a list of the windows that want the dimming layer and works out from it where the layer
 * stands, which window a touch cancels and whether the layer shows. InBringIn adds an entry and
 * InDissMiss removes one; both run AdjustDepth, which drops destroyed windows and moves the blind
 * behind the top-most one left. The first arrival also activates the blind and fades it in, while
 * later ones only move it. The last departure starts the fade-out, which deactivates the blind at
 * its end.
 */
#include "game/ui/frame/PUiBackBlind.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "game/ui/frame/PUiRoot.h"
#include "game/util/PUtil.h"
#include "game/util/SingleInstance.h"

namespace loglark {

PUiBackBlind* PUiBackBlind::Ready() {
    if (Ins) return Ins.get();
    if (!PUiRoot::Ins) {
        Log::Error("PUiBackBlind: there is no UI root to put the blind under");
        return nullptr;
    }
    GameObject* go = Instantiate(Resources::LoadPrefab("PUI/PUiBackBlind"), PUiRoot::Ins->Transform());
    auto* blind = go->GetComponent<PUiBackBlind>();
    if (!blind) {
        Log::Error("PUiBackBlind: the resource \"PUI/PUiBackBlind\" has no PUiBackBlind");
        Destroy(go);
        return nullptr;
    }
    // Inside a scene build Awake comes only when the build ends: hide it here already.
    TakeInstance(blind, Ins);
    go->SetActive(false);
    return blind;
}

void PUiBackBlind::Awake() {
    TakeInstance(this, Ins);
    // A blind first woken by its first window stays up.
    if (mFsm.currentState == State::Null) gameObject()->SetActive(false);
}

void PUiBackBlind::OnDestroy() { ReleaseInstance(this, Ins); }

void PUiBackBlind::InBringIn(GameObject* panel, const UiAction& onTouch) {
    if (!panel) return;
    auto data = std::make_shared<BackBlindData>();
    data->go = panel;
    data->OnTouch = onTouch;
    if (mFsm.currentState == State::Null || mFsm.currentState == State::DISS_MISS) {
        // The state has to leave Null before SetActive(true) below: on a blind that has not woken
        // yet, that call runs Awake, which hides a blind still in Null.
        mFsm.ChangeState(State::BRING_IN, [this](State) { StopAllCoroutines(); });
        mBlindList.push_back(std::move(data));
        AdjustDepth();
        gameObject()->SetActive(true);
        FadeIn();
    } else if (mFsm.currentState == State::BRING_IN) {
        mBlindList.push_back(std::move(data));
        AdjustDepth();
    }
}

void PUiBackBlind::InDissMiss(GameObject* panel) {
    if (mFsm.currentState != State::BRING_IN) return;
    auto it = std::find_if(mBlindList.begin(), mBlindList.end(),
                           [panel](const std::shared_ptr<BackBlindData>& d) { return d->go == panel; });
    // A panel that is not in the list removes nothing, but the clean-up and the check for an empty
    // list still follow.
    if (it != mBlindList.end()) mBlindList.erase(it);
    // Windows destroyed without dismissing themselves do not keep the blind up (AdjustDepth
    // drops them).
    AdjustDepth();
    if (!mBlindList.empty()) return;
    mFsm.ChangeState(State::DISS_MISS);
    FadeOut();
}

void PUiBackBlind::AdjustDepth() {
    std::erase_if(mBlindList, [](const std::shared_ptr<BackBlindData>& d) { return !d->go; });
    if (mBlindList.empty()) return;
    mLastBlindData = nullptr;
    std::shared_ptr<BackBlindData> top;
    for (const auto& d : mBlindList)
        if (!top || d->go->transform()->GetSiblingIndex() > top->go->transform()->GetSiblingIndex()) top = d;
    mLastBlindData = top;
    Transform* window = top->go->transform();
    const int t = window->GetSiblingIndex();
    const int b = transform()->GetSiblingIndex();
    // Taking the blind out of its old place shifts the siblings after it down by one. With the
    // blind at 1 and the window at 4, the window drops to 3, so the blind goes to 3 and pushes it
    // back to 4. With the blind at 6, nothing before it shifts: it goes to 4 and the window moves
    // to 5.
    transform()->SetSiblingIndex(b < t ? t - 1 : t);
    transform()->SetLocalPosition({0.0f, 0.0f, window->localPosition().z});
}

void PUiBackBlind::BtnClose() {
    if (mLastBlindData && mLastBlindData->OnTouch) mLastBlindData->OnTouch();
}

void PUiBackBlind::SetAlpha(float a) {
    if (mBlindAlpha) mBlindAlpha->SetAlpha(a);
}

void PUiBackBlind::FadeIn() {
    // A fade-out may still be running, and its completion would hide the blind under the new
    // window.
    PUtil::KillTween(mTwn);
    SetAlpha(0.0f);
    mTwn = Tweens::Value(0.0f, 1.0f, kFadeInTime, [this](float a) { SetAlpha(a); })
               .SetEase(Ease::Linear)
               .SetUpdate(true)
               .SetTarget(this);
}

void PUiBackBlind::FadeOut() {
    PUtil::KillTween(mTwn);
    mTwn = Tweens::Value(1.0f, 0.0f, kFadeOutTime, [this](float a) { SetAlpha(a); })
               .SetEase(Ease::Linear)
               .SetUpdate(true)
               .SetTarget(this)
               .OnComplete([this] { gameObject()->SetActive(false); });
}

}  // namespace loglark
