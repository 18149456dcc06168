/*
 * Keeps one banner of the first ad network and writes its events to the log. Ready builds the
 * wrapper and its banner once; Start then makes the first request by itself. From there Update
 * pumps the network each frame and logs the lines the listeners have left in the shared mailbox.
 */
#include "game/services/PAdNet_Banner.h"

#include "engine/platform/FirstAdNetwork.h"
#include "game/services/PAdNet_Info.h"
#include "game/ui/services/UiAdScreen.h"
#include "game/util/SingleInstance.h"

namespace loglark {

PAdNet_Banner* PAdNet_Banner::Ready() {
    if (ins) return ins.get();
    UiAdScreen::Install();
    engine::FirstAdNetwork::Initialize(PAdNet_Info::appId);
    GameObject* go = GameObject::Create("PAdNet_Banner");
    DontDestroyOnLoad(go);
    auto* wrapper = go->AddComponent<PAdNet_Banner>();
    TakeInstance(wrapper, ins);
    wrapper->m_bannerView = engine::BannerView::Create(PAdNet_Info::bannerId, engine::BannerView::Size::Banner,
                                                       engine::BannerView::Position::Bottom);
    // Raised on the network's thread: only the words cross over, to be logged here.
    auto box = wrapper->mLogLines;
    engine::BannerView& banner = *wrapper->m_bannerView;
    // Each listener holds its own copy of the shared pointer and nothing of the wrapper, so an
    // event raised after the wrapper is destroyed still has a live mailbox to post to.
    banner.OnAdLoaded.Add([box] { box->Post("HandleAdLoaded event received"); });
    banner.OnAdFailedToLoad.Add(
        [box](const std::string& m) { box->Post("HandleFailedToReceiveAd event received with message: " + m); });
    banner.OnAdOpening.Add([box] { box->Post("HandleAdOpened event received"); });
    banner.OnAdClosed.Add([box] { box->Post("HandleAdClosed event received"); });
    banner.OnAdLeavingApplication.Add([box] { box->Post("HandleAdLeavingApplication event received"); });
    return wrapper;
}

void PAdNet_Banner::ShowBanner() {
    // OnDestroy leaves the pointer null, and a request made after that does nothing.
    if (m_bannerView) m_bannerView->LoadAd(engine::AdRequest{});
}

void PAdNet_Banner::Start() { ShowBanner(); }

void PAdNet_Banner::Update() {
    engine::FirstAdNetwork::Pump();
    for (const std::string& line : mLogLines->TakeAll()) Log::Info(line);
}

void PAdNet_Banner::OnDestroy() {
    if (m_bannerView) m_bannerView->Destroy();
    m_bannerView = nullptr;
    ReleaseInstance(this, ins);
}

}  // namespace loglark
