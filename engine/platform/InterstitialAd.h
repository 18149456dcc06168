#pragma once
// InterstitialAd: one full-screen ad of the first network between two screens of a game: no
// reward, closable at once. Loaded once, shown once; its events (loaded, failed to load with
// the network's words, opening, closed, leaving the application) are raised on the network's
// thread. A showing that fails raises nothing: the ad is simply used up.

#include <memory>
#include <mutex>
#include <string>

#include "engine/platform/AdEvent.h"
#include "engine/platform/AdShowing.h"
#include "engine/platform/FirstAdNetwork.h"

namespace engine {

class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
public:
    enum class Stage { New, Loading, Loaded, Showing, Done };

    static std::shared_ptr<InterstitialAd> Create(std::string adUnitId);
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    const std::string& adUnitId() const { return mAdUnitId; }
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const;
    void Show();
    // Off the screen if it is up; no more events.
    void Destroy();
    Stage stage() const;

    AdEvent<> OnAdLoaded;
    AdEvent<std::string> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;
    AdEvent<> OnAdLeavingApplication;

private:
    explicit InterstitialAd(std::string adUnitId) : mAdUnitId(std::move(adUnitId)) {}
    void SetStage(Stage stage);

    std::string mAdUnitId;
    mutable std::mutex mMutex;
    Stage mStage = Stage::New;
    bool mDestroyed = false;  // main thread
    std::weak_ptr<AdShowing> mShowing;  // main thread
};

}  // namespace engine
