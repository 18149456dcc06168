#pragma once
// FullScreenAd: what the first network's full-screen ads (InterstitialAd, RewardedAd) share:
// the ad unit, the stage (read from any thread), the load, which an object makes once, and the
// opening and closing of a showing. Every event is raised on the network's thread.

#include <functional>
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
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;

protected:
    explicit FullScreenAd(std::string adUnitId) : mAdUnitId(std::move(adUnitId)) {}
    ~FullScreenAd() = default;

    void SetStage(Stage stage);
    // Main thread. A second load of the same object fails: each load wants a new one. `self`
    // (this ad) is held until the network has answered.
    static void Load(const std::shared_ptr<FullScreenAd>& self);
    // Raises opening.
    static void Opened(const std::shared_ptr<FullScreenAd>& self);
    // The showing's close handler: done, then closed. It holds the ad until its window lets it
    // go, so that the closed event is raised.
    static std::function<void()> CloseHandler(std::shared_ptr<FullScreenAd> self);

    mutable std::mutex mMutex;
    Stage mStage = Stage::New;

private:
    std::string mAdUnitId;
};

}  // namespace engine
