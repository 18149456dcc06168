#pragma once
// UiAdBanner: where the local networks' banner shows, kept across scene loads. A banner takes a
// strip of the screen's whole width at the bottom (or top), as a phone docks one: the ad stands
// in it just inside the notch's inset, and while it shows the strip is docked in SafeArea, so
// the windows' screen ends above it and no button lies under the ad. A tap on the ad is the
// viewer opening it.
// On the 1280 x 720 reference a dp is two units (a phone held sideways is about 360 dp tall),
// so the standard 320 x 50 dp banner is 640 x 100 units.

#include <memory>

#include "engine/platform/AdBannerSpot.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "game/Common.h"

namespace loglark {

class UiAdBanner : public Component {
public:
    static constexpr float kUnitsPerDp = 2.0f;

    static inline Ref<UiAdBanner> ins;

    // Set by the layout: the strip across the screen, the ad in it, the ad's words.
    Ref<RectTransform> strip;
    Ref<RectTransform> ad;
    Ref<Text> lbText;

    // The strip (built when missing; hidden until a banner comes).
    static UiAdBanner* Ready();

    void Show(std::shared_ptr<engine::AdBannerSpot> banner);
    // Takes `banner` down if it is the one shown.
    void Hide(const std::shared_ptr<engine::AdBannerSpot>& banner);
    bool IsShowing() const { return static_cast<bool>(mBanner); }
    void BtnBanner();

    void Awake() override;
    // Follows the screen's size and the notch: the strip and what it docks.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // Places the strip and the ad, and docks the strip's pixels (none when nothing shows).
    void Place();

    std::shared_ptr<engine::AdBannerSpot> mBanner;
    bool mDocked = false;
    // What the last placement was made for.
    float mPlacedScale = 0.0f;
    engine::SafeAreaInsets mPlacedNotch;
};

}  // namespace loglark
