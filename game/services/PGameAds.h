#pragma once
// PGameAds: the ads facade of the game. Game code never talks to an ad network: it asks here
// whether a rewarded ad is ready and asks for one, and hears the outcome as a PResult:
// success when the viewer earned the reward, otherwise a failure whose message is a language
// text ready for the message box (ADS_NOT_READY, ADS_SKIPPED, or UnknownCode and the
// network's word).
//
//   PGameAds::Ready();                                   // at the first preparation of Main
//   if (PGameAds::ins->IsReady())
//       PGameAds::ins->Show([self = Ref<Me>(this)](const PResult& r) { if (self) self->Paid(r); });
//
// The first network (PAdNet_Reward) is the main source, the second (PVideoAds) stands in
// when the first has nothing ready. An answer comes once, on the main thread, on a later
// frame than Show (except "not ready", which comes at once). The callback may outlive its
// caller (a scene change while the ad is up): capture a Ref and check it, as above.

#include <functional>

#include "game/Common.h"

namespace loglark {

class PResult;

class PGameAds : public Component {
public:
    using OnResult = std::function<void(const PResult&)>;
    static inline Ref<PGameAds> ins;

    // Makes and starts the facade when there is none: both networks' wrappers, and the first
    // network's first load.
    static PGameAds* Ready();
    bool IsReady() const;
    void Show(OnResult onResult);

    void Update() override;
    void OnDestroy() override;
};

}  // namespace loglark
