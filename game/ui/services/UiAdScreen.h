#pragma once
// UiAdScreen: draws the local ad networks' ads through the game's UI: full-screen ads in the
// test ad window (UiTestAd), banners in the banner strip (UiAdBanner). The ad wrappers install
// it when they are made, unless a presenter is installed already (tests install their own).

#include "engine/platform/AdScreen.h"

namespace loglark {

class UiAdScreen : public engine::AdPresenter {
public:
    static void Install();

    bool ShowFullScreen(std::shared_ptr<engine::AdShowing> showing) override;
    void ShowBanner(std::shared_ptr<engine::AdBannerSpot> banner) override;
    void HideBanner(const std::shared_ptr<engine::AdBannerSpot>& banner) override;
};

}  // namespace loglark
