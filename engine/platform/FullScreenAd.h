#pragma once
// FullScreenAd: what the first network's full-screen ads (InterstitialAd, RewardedAd) share:
// the ad unit, the stage (read from any thread) and the load, which an object makes once. The
// load's answer, loaded or failed with the network's words, is raised on the network's thread.

#include <memory>
#include <mutex>
#include <string>

#include "engine/platform/AdEvent.h"

namespace engine {

class FullScreenAd {
public:
    enum class Stage { New, Loading, Loaded, Showing, Done };

    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    const std::string& adUnitId() const { return mAdUnitId; }
    // Loaded and not shown yet (any thread).
    bool IsLoaded() const;
    Stage stage() const;

    AdEvent<> OnAdLoaded;
    AdEvent<std::string> OnAdFailedToLoad;

protected:
    explicit FullScreenAd(std::string adUnitId) : mAdUnitId(std::move(adUnitId)) {}
    ~FullScreenAd() = default;

    void SetStage(Stage stage);
    // Main thread. A second load of the same object fails: each load wants a new one. `self`
    // (this ad) is held until the network has answered.
    static void Load(const std::shared_ptr<FullScreenAd>& self);

    mutable std::mutex mMutex;
    Stage mStage = Stage::New;

private:
    std::string mAdUnitId;
};

}  // namespace engine
