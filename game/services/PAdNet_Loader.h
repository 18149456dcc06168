#pragma once
// PAdNet_Loader: a scene's wish for ads. When it starts with useBanner set, it makes the
// banner's wrapper if there is none and asks for a banner. The other two flags are kept for
// the scene's settings and change nothing.

#include "game/Common.h"

namespace loglark {

class PAdNet_Loader : public Component {
public:
    bool useBanner = true;
    bool useInterstitial = false;
    bool useRewardAds = false;

    void Start() override;
};

}  // namespace loglark
