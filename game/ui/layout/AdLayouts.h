#pragma once
// The layouts of the local ad networks' screens: the full-screen test ad and the banner strip.
// Each is a root canvas of its own, drawn over every camera and every other canvas.

#include "game/Common.h"

namespace loglark::layout {

// Above everything the game draws (its windows sort within the UI camera's canvas).
inline constexpr int kTestAdSorting = 32000;
inline constexpr int kAdBannerSorting = 31000;

GameObject* BuildUiTestAd();
GameObject* BuildUiAdBanner();

}  // namespace loglark::layout
