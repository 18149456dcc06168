#pragma once
// AdScreen: where the local ad networks draw their ads. A phone's ad SDK opens a screen of its
// own; here the game installs a presenter that draws the ads through its UI, over everything
// else. Without a presenter a full-screen ad fails to show and a banner stays off screen.
//
//   AdScreen::SetPresenter(std::make_shared<MyPresenter>());

#include <memory>

#include "engine/platform/AdBannerSpot.h"
#include "engine/platform/AdShowing.h"

namespace engine {

class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    // Puts the ad on the screen, or answers false (another ad is up, nothing to draw on).
    virtual bool ShowFullScreen(std::shared_ptr<AdShowing> showing) = 0;
    virtual void ShowBanner(std::shared_ptr<AdBannerSpot> banner) = 0;
    virtual void HideBanner(const std::shared_ptr<AdBannerSpot>& banner) = 0;
};

class AdScreen {
public:
    static void SetPresenter(std::shared_ptr<AdPresenter> presenter);
    static AdPresenter* presenter();
    static void Reset() { SetPresenter(nullptr); }
};

}  // namespace engine
