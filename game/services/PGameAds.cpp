#include "game/services/PGameAds.h"

#include "engine/platform/SecondAdNetwork.h"
#include "game/data/Msg.h"
#include "game/rules/PResult.h"
#include "game/services/PAdNet_Reward.h"
#include "game/services/PVideoAds.h"
#include "game/ui/services/UiAdScreen.h"
#include "game/util/SingleInstance.h"

namespace loglark {

PGameAds* PGameAds::Ready() {
    if (ins) return ins.get();
    UiAdScreen::Install();
    GameObject* go = GameObject::Create("PGameAds");
    DontDestroyOnLoad(go);
    auto* ads = go->AddComponent<PGameAds>();
    TakeInstance(ads, ins);
    PVideoAds::Ready();
    PAdNet_Reward::Ready()->Load();
    return ads;
}

bool PGameAds::IsReady() const {
    if (PAdNet_Reward::ins && PAdNet_Reward::ins->IsReady1()) return true;
    return PVideoAds::ins && PVideoAds::ins->IsReady();
}

void PGameAds::Show(OnResult onResult) {
    if (PAdNet_Reward::ins && PAdNet_Reward::ins->IsReady1()) {
        PAdNet_Reward::ins->Show1(std::move(onResult));
    } else if (PVideoAds::ins && PVideoAds::ins->IsReady()) {
        PVideoAds::ins->ShowAd(std::move(onResult));
    } else if (onResult) {
        PResult r;
        r.SetFail(Msg::ADS_NOT_READY());
        onResult(r);
    }
}

void PGameAds::Update() {
    // The second network loads by itself: someone has to let its answers in while its wrapper
    // sleeps. While that wrapper is awake (an ad up) it pumps on its own, after its check, so
    // that a result waits a frame.
    if (!PVideoAds::ins || !PVideoAds::ins->enabled()) engine::SecondAdNetwork::Pump();
}

void PGameAds::OnDestroy() { ReleaseInstance(this, ins); }

}  // namespace loglark
