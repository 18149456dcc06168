/*
 * Shows one rewarded video at a time and carries its result from the network's callback to the
 * main thread. ShowAd opens a numbered showing in the shared hand-off, Finish closes it and marks
 * the result WAITING, and Update turns that into a PResult for the stored callback. The component
 * is enabled from ShowAd until Update takes the result.
 */
#include "game/services/PVideoAds.h"

#include <utility>

#include "engine/platform/SecondAdNetwork.h"
#include "game/data/Msg.h"
#include "game/services/PAdNet_Info.h"
#include "game/util/GameTrace.h"
#include "game/util/SingleInstance.h"

namespace loglark {

void PVideoAds::HandOff::Finish(int serial, engine::ShowResult r) {
    // Only the call that swaps the open serial for 0 goes on. With showing 3 open, the first
    // Finish(3) wins, a second finds 0, and a late Finish(2) finds 3; both of those return.
    int expected = serial;
    if (serial == 0 || !open.compare_exchange_strong(expected, 0)) return;
    result = r;
    // Stored last, with release order: when Update's acquire load sees WAITING, the result written
    // above is visible too.
    state.store(State::WAITING, std::memory_order_release);
}

PVideoAds* PVideoAds::Ready() {
    if (ins) return ins.get();
    GameObject* go = GameObject::Create("PVideoAds");
    DontDestroyOnLoad(go);
    auto* wrapper = go->AddComponent<PVideoAds>();
    TakeInstance(wrapper, ins);
    wrapper->gameId = PAdNet_Info::gameId;
    wrapper->SetEnabled(false);
    wrapper->mState = State::Null;
    engine::SecondAdNetwork::Initialize(wrapper->gameId, wrapper->testMode);
    return wrapper;
}

bool PVideoAds::IsReady() const { return engine::SecondAdNetwork::IsReady(placementId); }

void PVideoAds::ShowAd(OnResult onFinish) {
    // One showing at a time: a second caller never takes the first one's answer.
    std::shared_ptr<engine::ShowAdPlacementContent> ad;
    if (mState.load() == State::Null && IsReady())
        ad = std::dynamic_pointer_cast<engine::ShowAdPlacementContent>(
            engine::SecondAdNetwork::GetPlacementContent(placementId));
    if (!ad) {
        PResult r;
        r.SetFail(Msg::ADS_NOT_READY());
        PResult::Toss(onFinish, r);
        return;
    }
    mOnFinish = std::move(onFinish);
    SetEnabled(true);
    const int serial = ++mShowingSerial;
    // The serial and PLAY are set before ad->Show. An answer raised during that call would
    // otherwise be dropped by Finish, or have its WAITING overwritten.
    mHandOff->open.store(serial);
    mState = State::PLAY;
    ad->Show([handOff = mHandOff, serial](engine::ShowResult r) { handOff->Finish(serial, r); });
}

void PVideoAds::AdFinished(engine::ShowResult result) { mHandOff->Finish(mShowingSerial, result); }

PResult PVideoAds::ResultOf(engine::ShowResult r) {
    PResult result;
    switch (r) {
        case engine::ShowResult::Finished: result.SetSuccess(); break;
        case engine::ShowResult::Skipped: result.SetFail(Msg::ADS_SKIPPED()); break;
        case engine::ShowResult::Failed: result.SetFail(Msg::UnknownCode() + engine::ShowResultName(r)); break;
        default: result.isSuccess = false; break;
    }
    return result;
}

void PVideoAds::Update() {
    // Checked before the network is pumped: a result raised in this frame's pump waits a frame.
    if (mState.load(std::memory_order_acquire) == State::WAITING) {
        SetEnabled(false);
        // Idle again before the callback runs, so a caller asking for the next ad from its answer
        // passes ShowAd's state check.
        mState = State::Null;
        mResult = ResultOf(mHandOff->result);
        GameTrace::Emit("ad", {{"network", "second"}, {"rewarded", mResult.isSuccess}});
        OnResult onFinish = std::move(mOnFinish);
        mOnFinish = nullptr;
        PResult::Toss(onFinish, mResult);
        return;
    }
    engine::SecondAdNetwork::Pump();
}

void PVideoAds::OnDestroy() { ReleaseInstance(this, ins); }

}  // namespace loglark
