#pragma once
// PAdNet_Reward: the first network's rewarded ads, the game's main source of rewarded ads. It
// keeps one ad loading or loaded (a new SDK object for every load), shows it for one caller at
// a time and answers that caller once, on the main thread.
//
//   PAdNet_Reward::Ready()->Load();
//   if (PAdNet_Reward::ins->IsReady1()) PAdNet_Reward::ins->Show1([](const PResult& r) { ... });
//
// The SDK raises its events on its own thread; they are posted into a mailbox there and
// handled in Update, where the log line of each is written and the reaction made. An event of
// an ad that is no longer the current one (a late answer to an earlier load, a second close)
// is logged and changes nothing, so a caller is answered exactly once: success when the
// reward was earned before the ad closed, ADS_SKIPPED when it closed first, and a failure
// ("UnknownCode" then "Failed") when the ad could not be shown.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/AdMailbox.h"
#include "engine/platform/RewardedAd.h"
#include "game/Common.h"

namespace loglark {

class PResult;

class PAdNet_Reward : public Component {
public:
    using OnResult = std::function<void(const PResult&)>;
    enum class LoadingState { Null = 0, Loding = 1, Fail = 2, Success = 3 };

    // Game-time seconds between two checks of the loading routine.
    static constexpr float kRetrySeconds = 60.0f;

    static inline Ref<PAdNet_Reward> ins;

    std::shared_ptr<engine::RewardedAd> m_rewardedAd;
    LoadingState m_loadingState = LoadingState::Null;
    OnResult m_onFinish;
    bool m_gainReward = false;

    // The wrapper (object "PAdNet_Reward", kept across scene loads), made when missing.
    static PAdNet_Reward* Ready();
    void Initlize();
    // Starts the loading routine when nothing is loading or loaded.
    void Load();
    bool IsReady1() const;
    void Show1(OnResult onFinish);
    void StopLoading(LoadingState state);

    // An ad of this wrapper is on the screen.
    bool IsShowing() const { return mShowingSerial != 0; }
    // Events raised and not handled yet.
    std::size_t pendingEvents() const { return mMailbox->size(); }

    void Update() override;
    void OnDestroy() override;

private:
    struct SdkEvent {
        enum class Kind { Loaded, FailedToLoad, Opening, FailedToShow, Rewarded, Closed };
        Kind kind = Kind::Loaded;
        int ad = 0;  // which load's object raised it
        std::string message;
        engine::RewardedAd::Reward reward;
    };

    Routine LoadingRoutine();
    void MakeAdAndRequest();
    void Handle(const SdkEvent& e);
    void Answer(const PResult& result);

    std::shared_ptr<engine::AdMailbox<SdkEvent>> mMailbox = std::make_shared<engine::AdMailbox<SdkEvent>>();
    Coroutine mLoading;
    int mAdSerial = 0;       // of m_rewardedAd
    int mShowingSerial = 0;  // of the ad on the screen; 0: none
};

}  // namespace loglark
