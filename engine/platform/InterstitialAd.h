#pragma once
// InterstitialAd: one full-screen ad of the first network between two screens of a game: no
// reward, closable at once. Loaded once, shown once; its events (loaded, failed to load with
// the network's words, opening, closed, leaving the application) are raised on the network's
// thread. A showing that fails raises nothing: the ad is simply used up.

#include <memory>
#include <string>

#include "engine/platform/AdEvent.h"
#include "engine/platform/AdShowing.h"
#include "engine/platform/FirstAdNetwork.h"
#include "engine/platform/FullScreenAd.h"

namespace engine {

class InterstitialAd : public FullScreenAd, public std::enable_shared_from_this<InterstitialAd> {
public:
    static std::shared_ptr<InterstitialAd> Create(std::string adUnitId);

    void LoadAd(const AdRequest& request);
    void Show();
    // Off the screen if it is up; no more events.
    void Destroy();

    AdEvent<> OnAdLeavingApplication;

private:
    explicit InterstitialAd(std::string adUnitId) : FullScreenAd(std::move(adUnitId)) {}

    bool mDestroyed = false;            // main thread
    std::weak_ptr<AdShowing> mShowing;  // main thread
};

}  // namespace engine
