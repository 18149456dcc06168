#pragma once
// BannerView: the first network's banner, a strip of the standard size (320 x 50 dp) at the
// top or bottom of the screen. Each LoadAd asks for a banner; when one is given the strip goes
// up (through the screen's presenter) and stays until Destroy. A tap on the strip is the viewer
// opening the ad: opening and leaving the application are raised at once, closed a second
// later, when the viewer would be back. Events are raised on the network's thread; the rest is
// for the main thread.

#include <memory>
#include <string>

#include "engine/platform/AdBannerSpot.h"
#include "engine/platform/AdEvent.h"
#include "engine/platform/FirstAdNetwork.h"

namespace engine {

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    enum class Size { Banner };
    using Position = AdBannerSpot::Position;
    static constexpr int kWidthDp = 320;
    static constexpr int kHeightDp = 50;

    static std::shared_ptr<BannerView> Create(std::string adUnitId, Size size, Position position);
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    const std::string& adUnitId() const { return mAdUnitId; }
    Position position() const { return mPosition; }
    void LoadAd(const AdRequest& request);
    void Destroy();
    bool shown() const { return mSpot != nullptr; }
    bool destroyed() const { return mDestroyed; }
    // The strip on the screen, or null.
    const std::shared_ptr<AdBannerSpot>& spot() const { return mSpot; }

    AdEvent<> OnAdLoaded;
    AdEvent<std::string> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;
    AdEvent<> OnAdLeavingApplication;

private:
    BannerView(std::string adUnitId, Position position) : mAdUnitId(std::move(adUnitId)), mPosition(position) {}
    void PutUp();
    void Tapped();

    std::string mAdUnitId;
    Position mPosition;
    bool mDestroyed = false;
    std::shared_ptr<AdBannerSpot> mSpot;
};

}  // namespace engine
