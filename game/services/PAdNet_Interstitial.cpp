/*
 * Holds one interstitial ad of the first network at a time and takes it from request to showing.
 * MakeAd creates the ad with its listeners, Load requests it and Show puts it up once it is
 * loaded. The listeners only post log lines to a mailbox, which Update empties on the main thread.
 */
#include "game/services/PAdNet_Interstitial.h"

#include "engine/platform/FirstAdNetwork.h"
#include "game/services/PAdNet_Info.h"
#include "game/ui/services/UiAdScreen.h"
#include "game/util/SingleInstance.h"

namespace loglark {

PAdNet_Interstitial* PAdNet_Interstitial::Ready() {
    if (ins) return ins.get();
    UiAdScreen::Install();
    engine::FirstAdNetwork::Initialize(PAdNet_Info::appId);
    GameObject* go = GameObject::Create("PAdNet_Interstitial");
    DontDestroyOnLoad(go);
    auto* wrapper = go->AddComponent<PAdNet_Interstitial>();
    TakeInstance(wrapper, ins);
    wrapper->MakeAd();
    return wrapper;
}

// Replaces the ad held, if there is one. The new ad is not requested here: it waits in stage New
// until Load.
void PAdNet_Interstitial::MakeAd() {
    if (m_interstitial) m_interstitial->Destroy();
    m_interstitial = engine::InterstitialAd::Create(PAdNet_Info::interstitialId);
    auto box = mLogLines;
    engine::InterstitialAd& ad = *m_interstitial;
    ad.OnAdLoaded.Add([box] { box->Post("HandleAdLoaded event received"); });
    ad.OnAdFailedToLoad.Add(
        [box](const std::string& m) { box->Post("HandleFailedToReceiveAd event received with message: " + m); });
    ad.OnAdOpening.Add([box] { box->Post("HandleAdOpened event received"); });
    ad.OnAdClosed.Add([box] { box->Post("HandleAdClosed event received"); });
    ad.OnAdLeavingApplication.Add([box] { box->Post("HandleAdLeavingApplication event received"); });
}

bool PAdNet_Interstitial::IsReady() const { return m_interstitial && m_interstitial->IsLoaded(); }

void PAdNet_Interstitial::Load() {
    using Stage = engine::InterstitialAd::Stage;
    // A finished ad is swapped for a fresh one, which is in stage New and so is requested by the
    // next line in the same call. An ad in a stage other than New or Done is left alone, so
    // repeated calls send no second request for it.
    if (!m_interstitial || m_interstitial->stage() == Stage::Done) MakeAd();
    if (m_interstitial->stage() == Stage::New) m_interstitial->LoadAd(engine::AdRequest{});
}

void PAdNet_Interstitial::Show() {
    if (IsReady()) m_interstitial->Show();
}

void PAdNet_Interstitial::Update() {
    engine::FirstAdNetwork::Pump();
    for (const std::string& line : mLogLines->TakeAll()) Log::Info(line);
}

void PAdNet_Interstitial::OnDestroy() {
    if (m_interstitial) m_interstitial->Destroy();
    m_interstitial = nullptr;
    ReleaseInstance(this, ins);
}

}  // namespace loglark
