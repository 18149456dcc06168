/*
 * Passes ads from the engine's presenter interface to the game's windows: full-screen showings go
 * to UiTestAd and banners to UiAdBanner.
 */
#include "game/ui/services/UiAdScreen.h"

#include <memory>
#include <utility>

#include "game/ui/services/UiAdBanner.h"
#include "game/ui/services/UiTestAd.h"

namespace loglark {

void UiAdScreen::Install() {
    if (!engine::AdScreen::presenter()) engine::AdScreen::SetPresenter(std::make_shared<UiAdScreen>());
}

bool UiAdScreen::ShowFullScreen(std::shared_ptr<engine::AdShowing> showing) {
    return UiTestAd::Ready()->Present(std::move(showing));
}

void UiAdScreen::ShowBanner(std::shared_ptr<engine::AdBannerSpot> banner) {
    UiAdBanner::Ready()->Show(std::move(banner));
}

void UiAdScreen::HideBanner(const std::shared_ptr<engine::AdBannerSpot>& banner) {
    // Uses ins rather than Ready, so no banner window is built just to hide something.
    if (UiAdBanner::ins) UiAdBanner::ins->Hide(banner);
}

}  // namespace loglark
