/*
 * Shows a rewarded ad for a screen and passes the outcome to that screen's callback, and opens the
 * shop window. ShowAds either refuses at once through the callback, or parks it in
 * mOnFinishShowAds, raises the blind and hands over to PGameAds. The result comes back through
 * ShowAds_Result, which lowers the blind before the callback runs.
 */
#include "game/services/CommonSystem.h"

#include "game/data/Msg.h"
#include "game/progress/SafePay.h"
#include "game/rules/PResult.h"
#include "game/services/PGameAds.h"
#include "game/ui/frame/PUiRoot.h"
#include "game/ui/frame/PUiSuperBlind.h"
#include "game/ui/shop/UiShop.h"
#include "game/util/PUtil.h"
#include "game/util/SingleInstance.h"

namespace loglark {

CommonSystem* CommonSystem::Ready() {
    if (mIns) return mIns.get();
    GameObject* go = GameObject::Create("CommonSystem");
    DontDestroyOnLoad(go);
    auto* system = go->AddComponent<CommonSystem>();
    TakeInstance(system, mIns);
    return system;
}

void CommonSystem::OpenShop() {
    if (!UiShop::ins && PUiRoot::Ins) PUtil::InstanceGameObject("PUI/UiShop", PUiRoot::Ins->Transform());
    // Tested again because the line above makes no window without a UI root; the call then does
    // nothing.
    if (UiShop::ins) UiShop::ins->In_BringIn();
}

void CommonSystem::ShowAds(OnResult onFinish) {
    PGameAds* ads = PGameAds::Ready();
    // What an ad pays for must be kept: with a store that takes no writes, no ad is shown.
    if (!SafePay::StoreReady()) {
        PResult r;
        r.SetFail(Msg::SaveData_NothingSpent());
        PResult::Toss(onFinish, r);
        return;
    }
    if (!ads->IsReady()) {
        PResult r;
        r.SetFail(Msg::ADS_NOT_READY());
        PResult::Toss(onFinish, r);
        return;
    }
    // Parked before Show, so an answer that arrives during that call already finds it.
    mOnFinishShowAds = std::move(onFinish);
    if (PUiSuperBlind::ins) PUiSuperBlind::ins->BringIn(this);
    // The answer may come after this object is gone: the Ref is tested, and a late result is
    // dropped.
    ads->Show([self = Ref<CommonSystem>(this)](const PResult& r) {
        if (self) self->ShowAds_Result(r);
    });
}

void CommonSystem::ShowAds_Result(const PResult& result) {
    if (PUiSuperBlind::ins) PUiSuperBlind::ins->DissMiss(this);
    // Taken first: the callback may ask for the next ad.
    const OnResult onFinish = std::move(mOnFinishShowAds);
    mOnFinishShowAds = nullptr;
    PResult::Toss(onFinish, result);
}

void CommonSystem::OnDestroy() { ReleaseInstance(this, mIns); }

}  // namespace loglark
