#pragma once
// RewardedAd: one rewarded ad of the first network: loaded once, shown once. Its events, in
// the order they can come: loaded or failed to load (with the network's words); then, once
// shown, opening or failed to show, the reward when the viewer has watched to the end, and
// closed when the ad leaves the screen. Every event is raised on the network's thread.
//
//   auto ad = RewardedAd::Create(rewardId);
//   ad->OnAdClosed.Add([box] { box->Post(...); });
//   ad->LoadAd(AdRequest{});
//   if (ad->IsLoaded()) ad->Show();

#include <memory>
#include <string>

#include "engine/platform/AdEvent.h"
#include "engine/platform/FirstAdNetwork.h"
#include "engine/platform/FullScreenAd.h"

namespace engine {

class RewardedAd : public FullScreenAd, public std::enable_shared_from_this<RewardedAd> {
public:
    struct Reward {
        double Amount = 0;
        std::string Type;
    };
    static constexpr double kRewardAmount = 1;
    static constexpr const char* kRewardType = "Reward";

    static std::shared_ptr<RewardedAd> Create(std::string adUnitId);

    // Main thread. A second load of the same object fails: each load wants a new one.
    void LoadAd(const AdRequest& request);
    // Main thread. Shows the loaded ad through the screen's presenter; an ad not loaded, or a
    // screen that cannot take it, raises failed to show.
    void Show();

    AdEvent<std::string> OnAdFailedToShow;
    AdEvent<Reward> OnUserEarnedReward;

private:
    explicit RewardedAd(std::string adUnitId) : FullScreenAd(std::move(adUnitId)) {}
    void FailToShow(const std::string& message);
};

}  // namespace engine
