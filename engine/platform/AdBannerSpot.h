#pragma once
// AdBannerSpot: a banner the network has filled, as the screen shows it: a strip of the given
// size (in dp, a phone's density-independent pixels) at the top or bottom of the screen. A tap
// on it is the viewer opening the ad (the network then raises its opening, leaving and closed
// events). Main thread only.

#include <functional>
#include <string>

namespace engine {

class AdBannerSpot {
public:
    enum class Position { Bottom, Top };

    AdBannerSpot(std::string network, int widthDp, int heightDp, Position position, std::function<void()> onTap);
    AdBannerSpot(const AdBannerSpot&) = delete;
    AdBannerSpot& operator=(const AdBannerSpot&) = delete;

    const std::string& network() const { return mNetwork; }
    int widthDp() const { return mWidthDp; }
    int heightDp() const { return mHeightDp; }
    Position position() const { return mPosition; }

    void Tapped();
    // Off the screen for good (the banner was destroyed): taps do nothing from here on.
    void Retire() { mOnTap = nullptr; }

private:
    std::string mNetwork;
    int mWidthDp;
    int mHeightDp;
    Position mPosition;
    std::function<void()> mOnTap;
};

}  // namespace engine
