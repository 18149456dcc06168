#pragma once
// PAdNet_Banner: the first network's banner at the bottom of the screen. Making the wrapper
// starts the network's SDK and makes the banner; every request (ShowBanner, and one more when
// the wrapper starts) may bring a banner up. The banner's events only write their log lines,
// on the main thread. Destroying the wrapper takes the banner down.

#include <memory>
#include <string>

#include "engine/platform/AdMailbox.h"
#include "engine/platform/BannerView.h"
#include "game/Common.h"

namespace loglark {

class PAdNet_Banner : public Component {
public:
    static inline Ref<PAdNet_Banner> ins;

    std::shared_ptr<engine::BannerView> m_bannerView;

    // The wrapper (object "PAdNet_Banner", kept across scene loads) and its banner.
    static PAdNet_Banner* Ready();
    void ShowBanner();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::shared_ptr<engine::AdMailbox<std::string>> mLogLines = std::make_shared<engine::AdMailbox<std::string>>();
};

}  // namespace loglark
