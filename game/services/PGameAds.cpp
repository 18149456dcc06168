#include "game/services/PGameAds.h"

#include "game/data/Msg.h"
#include "game/ui/PResult.h"

namespace loglark {

PGameAds* PGameAds::Ready() {
    if (ins) return ins.get();
    GameObject* go = GameObject::Create("PGameAds");
    DontDestroyOnLoad(go);
    auto* ads = go->AddComponent<PGameAds>();
    ins = ads;
    return ads;
}

bool PGameAds::IsReady() const { return false; }

void PGameAds::Show(OnResult onResult) {
    if (!onResult) return;
    PResult r;
    r.isSuccess = false;
    r.message = Msg::ADS_NOT_READY();
    onResult(r);
}

void PGameAds::OnDestroy() {
    if (ins == this) ins = nullptr;
}

}  // namespace loglark
