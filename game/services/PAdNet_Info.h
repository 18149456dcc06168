#pragma once
// PAdNet_Info: the game's account settings on the two ad networks. They name the game and its
// ad units to the networks and are published with every copy of the game anyway: nothing here
// is a secret. On the desktop they reach the local networks, which take any value.

namespace loglark {

struct PAdNet_Info {
    // First network: the application and its three ad units.
    static constexpr const char* appId = "loglark-app-1001";
    static constexpr const char* bannerId = "loglark-banner-2001";
    static constexpr const char* interstitialId = "loglark-interstitial-2002";
    static constexpr const char* rewardId = "loglark-rewarded-2003";
    // Second network: the game's id there.
    static constexpr const char* gameId = "3301077";
};

}  // namespace loglark
