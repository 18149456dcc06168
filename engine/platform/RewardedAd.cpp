#include "engine/platform/RewardedAd.h"

#include "engine/platform/AdScreen.h"
#include "engine/platform/LocalAdNetwork.h"

namespace engine {

std::shared_ptr<RewardedAd> RewardedAd::Create(std::string adUnitId) {
    return std::shared_ptr<RewardedAd>(new RewardedAd(std::move(adUnitId)));
}

RewardedAd::Stage RewardedAd::stage() const {
    std::lock_guard lock(mMutex);
    return mStage;
}

void RewardedAd::SetStage(Stage stage) {
    std::lock_guard lock(mMutex);
    mStage = stage;
}

bool RewardedAd::IsLoaded() const { return stage() == Stage::Loaded; }

void RewardedAd::LoadAd(const AdRequest&) {
    LocalAdNetwork& net = LocalAdNetwork::First();
    auto self = shared_from_this();
    if (stage() != Stage::New) {
        net.thread().Post(net.Now(), [self] { self->OnAdFailedToLoad.Raise("This ad was loaded before: make a new one"); });
        return;
    }
    SetStage(Stage::Loading);
    const LocalAdNetwork::LoadAnswer answer = net.DrawLoad();
    using Kind = LocalAdNetwork::LoadAnswer::Kind;
    if (answer.kind == Kind::Silent) return;
    net.thread().Post(answer.at, [self, answer] {
        if (answer.kind == Kind::Loaded) {
            self->SetStage(Stage::Loaded);
            self->OnAdLoaded.Raise();
        } else {
            self->SetStage(Stage::Done);
            self->OnAdFailedToLoad.Raise(answer.message);
        }
    });
}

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
            auto self = weak.lock();
            if (!self) return;
            LocalAdNetwork& n = LocalAdNetwork::First();
            n.thread().Post(n.Now(), [self] { self->OnUserEarnedReward.Raise(Reward{kRewardAmount, kRewardType}); });
        },
        [self = shared_from_this()] {
            // The ad is held until its window lets it go, so that its closed event is raised.
            LocalAdNetwork& n = LocalAdNetwork::First();
            n.thread().Post(n.Now(), [self] {
                self->SetStage(Stage::Done);
                self->OnAdClosed.Raise();
            });
        });
    if (!screen->ShowFullScreen(showing)) {
        SetStage(Stage::Done);
        FailToShow("Another ad is on the screen");
        return;
    }
    net.thread().Post(net.Now(), [self = shared_from_this()] { self->OnAdOpening.Raise(); });
}

}  // namespace engine
