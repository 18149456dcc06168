#pragma once
// FirstAdNetwork: the local stand-in for the first ad network's SDK: rewarded ads
// (RewardedAd), a banner (BannerView) and interstitials (InterstitialAd), each an object of
// its own with its events. Their events are raised on the network's thread (LocalAdNetwork).
//
//   FirstAdNetwork::Initialize(appId);           // the banner's wrapper starts the SDK
//   auto ad = RewardedAd::Create(rewardId);      // a new object for every load
//   ad->OnAdLoaded.Add(...); ad->LoadAd(AdRequest{});
//   FirstAdNetwork::Pump();                      // once a frame

#include <string>

namespace engine {

// What a load asks for: nothing beyond the defaults.
struct AdRequest {};

class FirstAdNetwork {
public:
    static void Initialize(const std::string& appId);
    static bool initialized();
    static const std::string& appId();
    static void Pump();
    // Not initialised, nothing pending (tests).
    static void Reset();
};

}  // namespace engine
