#pragma once
// UiAdBanner: the strip where the local networks' banner shows, at the bottom (or top) of the
// screen over everything, kept across scene loads. A tap on it is the viewer opening the ad.
// On the 1280 x 720 reference a dp is two units (a phone held sideways is about 360 dp tall),
// so the standard 320 x 50 dp banner is 640 x 100 units.

#include <memory>

#include "engine/platform/AdBannerSpot.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Common.h"

namespace loglark {

class UiAdBanner : public Component {
public:
    static constexpr float kUnitsPerDp = 2.0f;

    static inline Ref<UiAdBanner> ins;

    // Set by the layout.
    Ref<RectTransform> strip;
    Ref<Text> lbText;

    // The strip (built when missing; hidden until a banner comes).
    static UiAdBanner* Ready();

    void Show(std::shared_ptr<engine::AdBannerSpot> banner);
    // Takes `banner` down if it is the one shown.
    void Hide(const std::shared_ptr<engine::AdBannerSpot>& banner);
    bool IsShowing() const { return static_cast<bool>(mBanner); }
    void BtnBanner();

    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<engine::AdBannerSpot> mBanner;
};

}  // namespace loglark
