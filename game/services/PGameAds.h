#pragma once
// PGameAds: the ads facade of the game: rewarded ads (continue, free coins, map skip), the
// banner and interstitials, over the ad networks. Results reach the game on the main thread,
// on a frame a seeded run decides.
//
// Until the ad networks are in, no ad is ever ready: IsReady is false and Show answers with a
// failure at once.

#include <functional>

#include "game/Common.h"

namespace loglark {

class PResult;

class PGameAds : public Component {
public:
    using OnResult = std::function<void(const PResult&)>;
    static inline Ref<PGameAds> ins;

    static PGameAds* Ready();
    bool IsReady() const;
    void Show(OnResult onResult);

    void OnDestroy() override;
};

}  // namespace loglark
