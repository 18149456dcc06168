#pragma once
// PVideoAds: the second network's rewarded video, used when the first network has none ready.
//
//   PVideoAds::Ready();                                   // initialises the network
//   if (PVideoAds::ins->IsReady()) PVideoAds::ins->ShowAd([](const PResult& r) { ... });
//
// The network hands the showing's result to AdFinished on its own thread. The result is only
// held there (mState becomes WAITING) and delivered by the next per-frame update, on the main
// thread, never inside the network's callback. The per-frame update runs only while an ad is
// on the screen or its result waits. A result for a showing that has been answered already
// (the network answering twice, or late) is dropped, so the caller is answered once.

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/PlacementContent.h"
#include "game/Common.h"
#include "game/rules/Enums.h"
#include "game/rules/PResult.h"

namespace loglark {

class PVideoAds : public Component {
public:
    using OnResult = std::function<void(const PResult&)>;

    // What AdFinished leaves for the main thread. Shared with the network's callback, so that an
    // answer coming after this wrapper has gone lands in memory that is still there.
    struct HandOff {
        std::atomic<State> state{State::Null};
        // The showing that may still be answered (0: none): the first answer takes it.
        std::atomic<int> open{0};
        engine::ShowResult result = engine::ShowResult::Failed;  // valid once state is WAITING
        // The result of showing `serial`, kept and marked WAITING unless that showing has been
        // answered already.
        void Finish(int serial, engine::ShowResult r);
    };

    static inline Ref<PVideoAds> ins;

    std::string gameId;
    bool testMode = true;
    std::string placementId = "video";
    OnResult mOnFinish;
    std::shared_ptr<HandOff> mHandOff = std::make_shared<HandOff>();
    // NULL idle, PLAY an ad is on the screen, WAITING its result waits for the next update.
    std::atomic<State>& mState = mHandOff->state;
    // The result delivered last.
    PResult mResult;

    // The wrapper (object "PVideoAds", kept across scene loads), made and initialised when missing.
    static PVideoAds* Ready();
    bool IsReady() const;
    void ShowAd(OnResult onFinish);
    // The network's answer for the ad on the screen; any thread.
    void AdFinished(engine::ShowResult result);

    void Update() override;
    void OnDestroy() override;

    // The caller's result for the network's.
    static PResult ResultOf(engine::ShowResult r);

private:
    int mShowingSerial = 0;
};

}  // namespace loglark
