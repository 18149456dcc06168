#pragma once
// SecondAdNetwork: the local stand-in for the second ad network's SDK: placements of rewarded
// video that the network loads by itself from its initialisation on, reloads after every
// showing and retries kRetryAfter seconds after a failed load (a load that is never answered
// leaves its placement unready). Readiness is set on the network's thread; the showing's
// result is handed to the finish callback there too.
//
//   SecondAdNetwork::Initialize(gameId, testMode);
//   if (SecondAdNetwork::IsReady("video")) ... GetPlacementContent("video") ...
//   SecondAdNetwork::Pump();   // once a frame

#include <memory>
#include <string>

#include "engine/platform/PlacementContent.h"

namespace engine {

class SecondAdNetwork {
public:
    static constexpr const char* kVideo = "video";
    static constexpr const char* kRewardedVideo = "rewardedVideo";
    static constexpr double kRetryAfter = 30.0;

    // Starts loading every placement. Only the first call counts.
    static void Initialize(const std::string& gameId, bool testMode);
    static bool isInitialized();
    static const std::string& gameId();
    static bool testMode();

    // Any thread.
    static bool IsReady(const std::string& placementId);
    // The placement's content; null for a placement the network does not have, or before
    // the network is initialised.
    static std::shared_ptr<PlacementContent> GetPlacementContent(const std::string& placementId);

    static void Pump();
    // Not initialised, nothing loaded or pending (tests).
    static void Reset();

private:
    friend class ShowAdPlacementContent;
    static void Load(const std::string& placementId);
    static bool Take(const std::string& placementId);
};

}  // namespace engine
