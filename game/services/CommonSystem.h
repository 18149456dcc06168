#pragma once
// CommonSystem: services a screen asks for on its own behalf: a rewarded ad shown behind the
// input-blocking blind, and the shop. Made on demand as "CommonSystem"; survives scene loads.
//
//   CommonSystem::Ready()->ShowAds([](const PResult& r) { if (r.isSuccess) ... });
//   CommonSystem::OpenShop();
//
// OpenShop brings in the scene's shop window, made under the UI root when the scene has none.

#include <functional>

#include "game/Common.h"

namespace loglark {

class PResult;

class CommonSystem : public Component {
public:
    using OnResult = std::function<void(const PResult&)>;

    static inline Ref<CommonSystem> mIns;

    OnResult mOnFinishShowAds;

    static CommonSystem* Ready();
    static void OpenShop();

    // With an ad ready: holds the super blind and shows it. Without: answers at once with a
    // failure carrying ADS_NOT_READY.
    void ShowAds(OnResult onFinish);
    void ShowAds_Result(const PResult& result);

    void OnDestroy() override;
};

}  // namespace loglark
