/*
 * Takes a rewarded ad from loading to its showing on the screen. Show claims the loaded ad, draws
 * the network's answer and passes the presenter a showing with a reward and a close callback;
 * failures and the reward are posted to the network's thread instead of being raised in the
 * caller.
 */
#include "engine/platform/RewardedAd.h"

#include "engine/platform/AdScreen.h"
#include "engine/platform/LocalAdNetwork.h"

namespace engine {

// The constructor is private, so make_shared cannot reach it; shared ownership is required because
// the methods call shared_from_this.
std::shared_ptr<RewardedAd> RewardedAd::Create(std::string adUnitId) {
    return std::shared_ptr<RewardedAd>(new RewardedAd(std::move(adUnitId)));
}

void RewardedAd::LoadAd(const AdRequest&) { Load(shared_from_this()); }

void RewardedAd::FailToShow(const std::string& message) {
    LocalAdNetwork& net = LocalAdNetwork::First();
    net.thread().Post(net.Now(), [self = shared_from_this(), message] { self->OnAdFailedToShow.Raise(message); });
}

void RewardedAd::Show() {
    LocalAdNetwork& net = LocalAdNetwork::First();
    bool loaded = false;
    {
        std::lock_guard lock(mMutex);
        loaded = mStage == Stage::Loaded;
        // Check and change share one lock, so a second Show finds the ad no longer Loaded and
        // fails.
        if (loaded) mStage = Stage::Showing;
    }
    if (!loaded) {
        // Nothing changes: a loaded ad stays loaded, one still loading goes on.
        FailToShow("The ad is not loaded");
        return;
    }
    LocalAdNetwork::ShowAnswer answer = net.DrawShow(AdShowing::Kind::Rewarded);
    AdPresenter* screen = AdScreen::presenter();
    if (answer.fails || !screen) {
        SetStage(Stage::Done);
        FailToShow(answer.fails ? answer.message : "There is no screen to show the ad on");
        return;
    }
    std::weak_ptr<RewardedAd> weak = weak_from_this();
    auto showing = std::make_shared<AdShowing>(
        std::move(answer.plan),
        [weak] {
            // The reward callback does not keep the ad alive by itself; once posted, the event
            // holds it until raised.
            auto self = weak.lock();
            if (!self) return;
            LocalAdNetwork& n = LocalAdNetwork::First();
            n.thread().Post(n.Now(), [self] { self->OnUserEarnedReward.Raise(Reward{kRewardAmount, kRewardType}); });
        },
        CloseHandler(shared_from_this()));
    if (!screen->ShowFullScreen(showing)) {
        SetStage(Stage::Done);
        FailToShow("Another ad is on the screen");
        return;
    }
    Opened(shared_from_this());
}

}  // namespace engine
