/*
 * Carries one banner from request to removal. A load draws its answer at once but acts on it later
 * on the main thread, where the strip goes up before the loaded event is posted to the network's
 * thread. Taps and removal then work on that same strip, and the destroyed flag turns away later
 * loads, answers and taps.
 */
#include "engine/platform/BannerView.h"

#include "engine/platform/AdScreen.h"
#include "engine/platform/LocalAdNetwork.h"

namespace engine {

namespace {
constexpr double kAwayAfterTap = 1.0;  // seconds the viewer spends on the ad's page
}

std::shared_ptr<BannerView> BannerView::Create(std::string adUnitId, Size, Position position) {
    return std::shared_ptr<BannerView>(new BannerView(std::move(adUnitId), position));
}

void BannerView::LoadAd(const AdRequest&) {
    if (mDestroyed) return;
    LocalAdNetwork& net = LocalAdNetwork::First();
    const LocalAdNetwork::LoadAnswer answer = net.DrawLoad(true);
    // The weak pointer keeps a waiting answer from prolonging the banner's life; if the banner is
    // gone by then, no event is raised.
    std::weak_ptr<BannerView> weak = weak_from_this();
    // The strip goes up on the main thread, then the event is raised on the network's.
    net.thread().PostMain(answer.at, [weak, answer] {
        auto self = weak.lock();
        if (!self || self->mDestroyed) return;
        LocalAdNetwork& n = LocalAdNetwork::First();
        if (answer.kind == LocalAdNetwork::LoadAnswer::Kind::Loaded) {
            self->PutUp();
            n.thread().Post(n.Now(), [self] { self->OnAdLoaded.Raise(); });
        } else {
            n.thread().Post(n.Now(), [self, message = answer.message] { self->OnAdFailedToLoad.Raise(message); });
        }
    });
}

void BannerView::PutUp() {
    if (mSpot) return;
    AdPresenter* screen = AdScreen::presenter();
    if (!screen) return;
    std::weak_ptr<BannerView> weak = weak_from_this();
    // The banner owns the strip, so a shared pointer in its tap callback could keep both alive in
    // a cycle.
    mSpot = std::make_shared<AdBannerSpot>(LocalAdNetwork::First().name(), kWidthDp, kHeightDp, mPosition, [weak] {
        if (auto self = weak.lock()) self->Tapped();
    });
    screen->ShowBanner(mSpot);
}

void BannerView::Tapped() {
    if (mDestroyed) return;
    LocalAdNetwork& net = LocalAdNetwork::First();
    auto self = shared_from_this();
    net.thread().Post(net.Now(), [self] {
        self->OnAdOpening.Raise();
        self->OnAdLeavingApplication.Raise();
    });
    // Tapped at 20.0, the ad opens at 20.0 and closes at 21.0; the captured banner lives until
    // then, and Destroy does not cancel the event.
    net.thread().Post(net.Now() + kAwayAfterTap, [self] { self->OnAdClosed.Raise(); });
}

void BannerView::Destroy() {
    if (mDestroyed) return;
    mDestroyed = true;
    if (!mSpot) return;
    mSpot->Retire();
    if (AdPresenter* screen = AdScreen::presenter()) screen->HideBanner(mSpot);
    mSpot = nullptr;
}

}  // namespace engine
