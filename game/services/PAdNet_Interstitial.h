#pragma once
// PAdNet_Interstitial: the first network's interstitial ads, loaded and shown on request (no
// flow of the game asks for one). Made like the banner's wrapper, with the same five log
// lines for the ad's events. Each load makes a new ad object.

#include <memory>
#include <string>

#include "engine/platform/AdMailbox.h"
#include "engine/platform/InterstitialAd.h"
#include "game/Common.h"

namespace loglark {

class PAdNet_Interstitial : public Component {
public:
    static inline Ref<PAdNet_Interstitial> ins;

    std::shared_ptr<engine::InterstitialAd> m_interstitial;

    // The wrapper (object "PAdNet_Interstitial", kept across scene loads) and its first ad.
    static PAdNet_Interstitial* Ready();
    bool IsReady() const;
    // Asks for an ad (a new one once the last has been shown or has failed).
    void Load();
    // Only when loaded.
    void Show();

    void Update() override;
    void OnDestroy() override;

private:
    void MakeAd();
    std::shared_ptr<engine::AdMailbox<std::string>> mLogLines = std::make_shared<engine::AdMailbox<std::string>>();
};

}  // namespace loglark
