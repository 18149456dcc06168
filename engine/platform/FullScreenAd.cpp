/*
 * Moves an ad through its stages under the mutex and posts its events to the network's thread
 * instead of raising them in the caller. Each posted lambda holds a shared pointer, which keeps
 * the ad alive until its event has been raised.
 */
#include "engine/platform/FullScreenAd.h"

#include "engine/platform/LocalAdNetwork.h"

namespace engine {

FullScreenAd::Stage FullScreenAd::stage() const {
    std::lock_guard lock(mMutex);
    return mStage;
}

void FullScreenAd::SetStage(Stage stage) {
    std::lock_guard lock(mMutex);
    mStage = stage;
}

bool FullScreenAd::IsLoaded() const { return stage() == Stage::Loaded; }

void FullScreenAd::Load(const std::shared_ptr<FullScreenAd>& self) {
    LocalAdNetwork& net = LocalAdNetwork::First();
    if (self->stage() != Stage::New) {
        net.thread().Post(net.Now(),
                          [self] { self->OnAdFailedToLoad.Raise("This ad was loaded before: make a new one"); });
        return;
    }
    // The stage leaves New before the answer is drawn, so a second Load is turned away even while
    // the first is pending.
    self->SetStage(Stage::Loading);
    const LocalAdNetwork::LoadAnswer answer = net.DrawLoad();
    using Kind = LocalAdNetwork::LoadAnswer::Kind;
    // No event comes, and the stage stays Loading.
    if (answer.kind == Kind::Silent) return;
    net.thread().Post(answer.at, [self, answer] {
        if (answer.kind == Kind::Loaded) {
            // The lock is released before the event is raised, so a handler may ask IsLoaded and
            // gets true.
            self->SetStage(Stage::Loaded);
            self->OnAdLoaded.Raise();
        } else {
            self->SetStage(Stage::Done);
            self->OnAdFailedToLoad.Raise(answer.message);
        }
    });
}

void FullScreenAd::Opened(const std::shared_ptr<FullScreenAd>& self) {
    LocalAdNetwork& net = LocalAdNetwork::First();
    net.thread().Post(net.Now(), [self] { self->OnAdOpening.Raise(); });
}

std::function<void()> FullScreenAd::CloseHandler(std::shared_ptr<FullScreenAd> self) {
    return [self = std::move(self)] {
        LocalAdNetwork& n = LocalAdNetwork::First();
        n.thread().Post(n.Now(), [self] {
            self->SetStage(Stage::Done);
            self->OnAdClosed.Raise();
        });
    };
}

}  // namespace engine
