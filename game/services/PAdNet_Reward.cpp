/*
 * Keeps a rewarded ad loaded ahead of time and tells whoever shows it whether the reward was
 * earned. Load starts a coroutine that makes and requests ads until one is loaded, and Show1 puts
 * that one up. The ad's listeners post events to a mailbox; Update takes them out and Handle acts
 * on them, so state changes and callbacks stay off the network's thread. A serial number ties each
 * event to its ad, and one that belongs to neither the latest ad nor the one on screen is merely
 * logged.
 */
#include "game/services/PAdNet_Reward.h"

#include <utility>

#include "engine/platform/FirstAdNetwork.h"
#include "game/data/Msg.h"
#include "game/rules/PResult.h"
#include "game/services/PAdNet_Info.h"
#include "game/util/GameTrace.h"
#include "game/util/SingleInstance.h"

namespace loglark {

namespace {

std::string Amount(double v) {
    // The SDK's reward amount is a whole number in practice: "1", not "1.000000".
    std::string s = std::to_string(v);
    // std::to_string writes six decimals: 1 gives "1.000000", cut to "1." here and to "1" below,
    // while 2.5 ends as "2.5". The point stops the cut, so 10 keeps its own zero.
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

PAdNet_Reward* PAdNet_Reward::Ready() {
    if (ins) return ins.get();
    GameObject* go = GameObject::Create("PAdNet_Reward");
    DontDestroyOnLoad(go);
    auto* wrapper = go->AddComponent<PAdNet_Reward>();
    TakeInstance(wrapper, ins);
    wrapper->Initlize();
    return wrapper;
}

void PAdNet_Reward::Initlize() { m_loadingState = LoadingState::Null; }

void PAdNet_Reward::Load() {
    // Starting only from Null keeps a single loop alive: a call while an ad is loading or already
    // loaded changes nothing.
    if (m_loadingState != LoadingState::Null) return;
    mLoading = StartCoroutine(LoadingRoutine());
}

bool PAdNet_Reward::IsReady1() const { return m_loadingState == LoadingState::Success; }

void PAdNet_Reward::Show1(OnResult onFinish) {
    // Loaded and not on the screen already: a second caller never takes the first one's answer.
    if (m_rewardedAd && m_rewardedAd->IsLoaded() && !IsShowing()) {
        // The flag belongs to one showing. Cleared here, a reward earned in an earlier ad cannot
        // count for this one.
        m_gainReward = false;
        m_onFinish = std::move(onFinish);
        mShowingSerial = mAdSerial;
        m_rewardedAd->Show();
        return;
    }
    PResult r;
    r.SetFail(Msg::ADS_NOT_READY());
    PResult::Toss(onFinish, r);
}

// Ends the loop along with setting the state, so it cannot wake later and act on the new state.
// With Null, a following Load can start a fresh loop.
void PAdNet_Reward::StopLoading(LoadingState state) {
    if (mLoading) StopCoroutine(mLoading);
    mLoading = {};
    m_loadingState = state;
}

Routine PAdNet_Reward::LoadingRoutine() {
    while (true) {
        if (m_loadingState == LoadingState::Null || m_loadingState == LoadingState::Fail) {
            m_loadingState = LoadingState::Loding;
            MakeAdAndRequest();
            // A failure reported during this wait is seen when the wait ends, and the next pass
            // then makes a new ad. The wait thus also spaces the requests out.
            co_await WaitForSeconds(kRetrySeconds);
        } else if (m_loadingState == LoadingState::Loding) {
            // No answer yet: the same ad is given another period, with no second request.
            co_await WaitForSeconds(kRetrySeconds);
        } else {
            break;
        }
    }
    mLoading = {};
}

void PAdNet_Reward::MakeAdAndRequest() {
    m_rewardedAd = engine::RewardedAd::Create(PAdNet_Info::rewardId);
    // Captured by the listeners below, so their events can be told apart from those of other ads.
    // If ad 3 has been replaced by ad 4, a late Loaded from 3 does not mark 4 as loaded.
    const int serial = ++mAdSerial;
    // The listeners run on the network's thread: they only post, into a box that outlives us.
    std::shared_ptr<engine::AdMailbox<SdkEvent>> box = mMailbox;
    using K = SdkEvent::Kind;
    engine::RewardedAd& ad = *m_rewardedAd;
    ad.OnAdLoaded.Add([box, serial] { box->Post({K::Loaded, serial, {}, {}}); });
    ad.OnAdFailedToLoad.Add([box, serial](const std::string& m) { box->Post({K::FailedToLoad, serial, m, {}}); });
    ad.OnAdOpening.Add([box, serial] { box->Post({K::Opening, serial, {}, {}}); });
    ad.OnAdFailedToShow.Add([box, serial](const std::string& m) { box->Post({K::FailedToShow, serial, m, {}}); });
    ad.OnUserEarnedReward.Add([box, serial](const engine::RewardedAd::Reward& r) {
        box->Post({K::Rewarded, serial, {}, r});
    });
    ad.OnAdClosed.Add([box, serial] { box->Post({K::Closed, serial, {}, {}}); });
    ad.LoadAd(engine::AdRequest{});
}

void PAdNet_Reward::Update() {
    engine::FirstAdNetwork::Pump();
    for (const SdkEvent& e : mMailbox->TakeAll()) Handle(e);
}

// Ends the showing and gives its one answer. With the serial back at 0, a further event from the
// same ad no longer counts as on screen and cannot answer twice.
void PAdNet_Reward::Answer(const PResult& result) {
    mShowingSerial = 0;
    GameTrace::Emit("ad", {{"network", "first"}, {"rewarded", result.isSuccess}});
    // Taken first: the caller may ask for the next ad at once.
    OnResult onFinish = std::move(m_onFinish);
    m_onFinish = nullptr;
    PResult::Toss(onFinish, result);
}

void PAdNet_Reward::Handle(const SdkEvent& e) {
    using K = SdkEvent::Kind;
    const bool current = e.ad == mAdSerial;
    // 0 means no ad is showing, so it must not match an event's serial.
    const bool onScreen = e.ad == mShowingSerial && mShowingSerial != 0;
    switch (e.kind) {
        case K::Loaded:
            Log::Info("HandleRewardedAdLoaded event received");
            if (!current) return;
            StopLoading(LoadingState::Success);
            return;
        case K::FailedToLoad:
            Log::Info("HandleRewardedAdFailedToLoad event received with message: " + e.message);
            if (!current) return;
            m_loadingState = LoadingState::Fail;
            return;
        case K::Opening: Log::Info("HandleRewardedAdOpening event received"); return;
        case K::FailedToShow: {
            Log::Info("HandleRewardedAdFailedToShow event received with message: " + e.message);
            if (!current) return;
            m_loadingState = LoadingState::Fail;
            // The caller still hears of it, so that it can lower its blind and go on.
            if (!onScreen) return;
            PResult r;
            r.SetFail(Msg::UnknownCode() + "Failed");
            Answer(r);
            return;
        }
        case K::Rewarded:
            Log::Info("HandleRewardedAdRewarded event received for " + Amount(e.reward.Amount) + " " + e.reward.Type);
            // Earning only sets the flag. The caller is answered at Closed, when the ad has left
            // the screen.
            if (onScreen) m_gainReward = true;
            return;
        case K::Closed: {
            Log::Info("HandleRewardedAdClosed event received");
            if (!onScreen) return;
            // The state is put back to Null first because Load returns at once in the others. The
            // next ad is therefore already being fetched when the caller gets its answer.
            StopLoading(LoadingState::Null);
            Load();
            PResult r;
            if (m_gainReward)
                r.SetSuccess();
            else
                r.SetFail(Msg::ADS_SKIPPED());
            Answer(r);
            return;
        }
    }
}

void PAdNet_Reward::OnDestroy() { ReleaseInstance(this, ins); }

}  // namespace loglark
