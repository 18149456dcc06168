/*
 * Takes one interstitial from load to close. LoadAd passes it to Load; Show claims it, draws the
 * outcome and hands an AdShowing to the screen's presenter; Destroy blocks both and closes a
 * showing still alive.
 */
#include "engine/platform/InterstitialAd.h"

#include "engine/platform/AdScreen.h"
#include "engine/platform/LocalAdNetwork.h"

namespace engine {

std::shared_ptr<InterstitialAd> InterstitialAd::Create(std::string adUnitId) {
    return std::shared_ptr<InterstitialAd>(new InterstitialAd(std::move(adUnitId)));
}

void InterstitialAd::LoadAd(const AdRequest&) {
    if (mDestroyed) return;
    Load(shared_from_this());
}

void InterstitialAd::Show() {
    if (mDestroyed) return;
    {
        std::lock_guard lock(mMutex);
        // Test and change share one lock, so a second Show finds Showing and returns before it
        // draws from the network's random numbers.
        if (mStage != Stage::Loaded) return;
        mStage = Stage::Showing;
    }
    LocalAdNetwork& net = LocalAdNetwork::First();
    LocalAdNetwork::ShowAnswer answer = net.DrawShow(AdShowing::Kind::Interstitial);
    AdPresenter* screen = AdScreen::presenter();
    if (answer.fails || !screen) {
        SetStage(Stage::Done);
        return;
    }
    auto showing = std::make_shared<AdShowing>(std::move(answer.plan), nullptr, CloseHandler(shared_from_this()));
    if (!screen->ShowFullScreen(showing)) {
        SetStage(Stage::Done);
        return;
    }
    mShowing = showing;
    Opened(shared_from_this());
}

void InterstitialAd::Destroy() {
    mDestroyed = true;
    if (auto showing = mShowing.lock()) showing->Close();
}

}  // namespace engine
