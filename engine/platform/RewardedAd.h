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
#include <mutex>
#include <string>

#include "engine/platform/AdEvent.h"
#include "engine/platform/FirstAdNetwork.h"

namespace engine {

class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
public:
    struct Reward {
        double Amount = 0;
        std::string Type;
    };
    static constexpr double kRewardAmount = 1;
    static constexpr const char* kRewardType = "Reward";

    enum class Stage { New, Loading, Loaded, Showing, Done };

    static std::shared_ptr<RewardedAd> Create(std::string adUnitId);
    RewardedAd(const RewardedAd&) = delete;
    RewardedAd& operator=(const RewardedAd&) = delete;

    const std::string& adUnitId() const { return mAdUnitId; }
    // Main thread. A second load of the same object fails: each load wants a new one.
    void LoadAd(const AdRequest& request);
    // Loaded and not shown yet (any thread).
    bool IsLoaded() const;
    // Main thread. Shows the loaded ad through the screen's presenter; an ad not loaded, or a
    // screen that cannot take it, raises failed to show.
    void Show();
    Stage stage() const;

    AdEvent<> OnAdLoaded;
    AdEvent<std::string> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<std::string> OnAdFailedToShow;
    AdEvent<Reward> OnUserEarnedReward;
    AdEvent<> OnAdClosed;

private:
    explicit RewardedAd(std::string adUnitId) : mAdUnitId(std::move(adUnitId)) {}
    void SetStage(Stage stage);
    void FailToShow(const std::string& message);

    std::string mAdUnitId;
    mutable std::mutex mMutex;
    Stage mStage = Stage::New;
};

}  // namespace engine
