/*
 * Keeps a table of placements, each with a ready flag, and moves them round a cycle: Load draws an
 * answer and posts it, the answer sets the flag, Show takes the flag, and the end of the showing
 * loads again. Initialize fills the table and starts the cycle, and Pump must run for the local
 * network behind it to advance. gMutex guards the table, which the main thread and the network's
 * thread share, and gEpoch lets an answer tell whether Reset came in between.
 */
#include "engine/platform/SecondAdNetwork.h"

#include <map>
#include <mutex>

#include "engine/platform/AdScreen.h"
#include "engine/platform/LocalAdNetwork.h"

namespace engine {

namespace {

struct Placement {
    bool ready = false;  // under gMutex: set on the network's thread
    std::shared_ptr<ShowAdPlacementContent> content;
};

std::mutex gMutex;
bool gInitialized = false;
std::string gGameId;
bool gTestMode = true;
// A new start of the network: answers of loads asked before it are dropped.
unsigned gEpoch = 0;
std::map<std::string, Placement, std::less<>> gPlacements;

}  // namespace

const char* ShowResultName(ShowResult result) {
    switch (result) {
        case ShowResult::Failed: return "Failed";
        case ShowResult::Skipped: return "Skipped";
        case ShowResult::Finished: return "Finished";
    }
    return "?";
}

bool PlacementContent::ready() const { return SecondAdNetwork::IsReady(mPlacementId); }

void SecondAdNetwork::Initialize(const std::string& gameId, bool testMode) {
    {
        std::lock_guard lock(gMutex);
        if (gInitialized) return;
        gInitialized = true;
        gGameId = gameId;
        gTestMode = testMode;
        for (const char* id : {kVideo, kRewardedVideo}) {
            Placement& p = gPlacements[id];
            p.ready = false;
            p.content = std::make_shared<ShowAdPlacementContent>(id);
        }
    }
    // The loads start after the lock is released, because Load takes gMutex itself and a
    // std::mutex cannot be locked twice by one thread.
    for (const char* id : {kVideo, kRewardedVideo}) Load(id);
}

bool SecondAdNetwork::isInitialized() {
    std::lock_guard lock(gMutex);
    return gInitialized;
}

const std::string& SecondAdNetwork::gameId() { return gGameId; }

bool SecondAdNetwork::testMode() { return gTestMode; }

bool SecondAdNetwork::IsReady(const std::string& placementId) {
    std::lock_guard lock(gMutex);
    auto it = gPlacements.find(placementId);
    return gInitialized && it != gPlacements.end() && it->second.ready;
}

std::shared_ptr<PlacementContent> SecondAdNetwork::GetPlacementContent(const std::string& placementId) {
    std::lock_guard lock(gMutex);
    auto it = gPlacements.find(placementId);
    if (!gInitialized || it == gPlacements.end()) return nullptr;
    // The content is handed out whether or not an ad is ready; readiness is checked again when it
    // is shown.
    return it->second.content;
}

void SecondAdNetwork::Load(const std::string& placementId) {
    LocalAdNetwork& net = LocalAdNetwork::Second();
    const LocalAdNetwork::LoadAnswer answer = net.DrawLoad();
    unsigned epoch = 0;
    {
        std::lock_guard lock(gMutex);
        epoch = gEpoch;
    }
    using Kind = LocalAdNetwork::LoadAnswer::Kind;
    switch (answer.kind) {
        case Kind::Silent: return;
        case Kind::Loaded:
            net.thread().Post(answer.at, [placementId, epoch] {
                std::lock_guard lock(gMutex);
                auto it = gPlacements.find(placementId);
                // An answer counts only in the epoch that asked for it. A load asked in epoch 0
                // that answers in epoch 1 changes nothing, even if the same placement exists
                // again.
                if (epoch == gEpoch && it != gPlacements.end()) it->second.ready = true;
            });
            return;
        case Kind::Failed:
        case Kind::NoFill:
            // The network tries again by itself; the draw is made on the main thread.
            net.thread().PostMain(answer.at + kRetryAfter, [placementId, epoch] {
                {
                    std::lock_guard lock(gMutex);
                    if (epoch != gEpoch) return;
                }
                // Called outside the inner block, since Load locks gMutex. With kRetryAfter at 30,
                // a failure due at 5 is drawn again at 35.
                Load(placementId);
            });
            return;
    }
}

bool SecondAdNetwork::Take(const std::string& placementId) {
    std::lock_guard lock(gMutex);
    auto it = gPlacements.find(placementId);
    if (!gInitialized || it == gPlacements.end() || !it->second.ready) return false;
    // Checking and clearing the flag under one lock lets a single ready ad be taken once, so two
    // shows cannot both use it.
    it->second.ready = false;
    return true;
}

void SecondAdNetwork::Pump() { LocalAdNetwork::Second().Pump(); }

void SecondAdNetwork::Reset() {
    {
        std::lock_guard lock(gMutex);
        gInitialized = false;
        gGameId.clear();
        gTestMode = true;
        ++gEpoch;
        gPlacements.clear();
    }
    LocalAdNetwork::Second().thread().Clear();
}

void ShowAdPlacementContent::Show(OnFinish onFinish) {
    LocalAdNetwork& net = LocalAdNetwork::Second();
    // The result is posted and not called directly, so the callback does not run inside Show. An
    // empty callback is skipped.
    auto finish = [&net, onFinish](ShowResult r) {
        if (onFinish) net.thread().Post(net.Now(), [onFinish, r] { onFinish(r); });
    };
    const std::string id = placementId();
    // No new load is asked here, as no ad was used up.
    if (!SecondAdNetwork::Take(id)) {
        finish(ShowResult::Failed);
        return;
    }
    LocalAdNetwork::ShowAnswer answer = net.DrawShow(AdShowing::Kind::Video);
    answer.plan.testMode = SecondAdNetwork::testMode();
    AdPresenter* screen = AdScreen::presenter();
    // The ad is already taken at this point, so each failure from here on must also ask for the
    // next load, or the placement would stay unready.
    if (answer.fails || !screen) {
        finish(ShowResult::Failed);
        SecondAdNetwork::Load(id);
        return;
    }
    // The showing is told whether it was watched; the result and the next load follow its close.
    auto watched = std::make_shared<bool>(false);
    auto showing = std::make_shared<AdShowing>(
        std::move(answer.plan), [watched] { *watched = true; },
        [finish, watched, id] {
            // The flag is read when the ad closes: still false means the viewer left before the
            // end, which gives Skipped.
            finish(*watched ? ShowResult::Finished : ShowResult::Skipped);
            SecondAdNetwork::Load(id);
        });
    if (!screen->ShowFullScreen(showing)) {
        finish(ShowResult::Failed);
        SecondAdNetwork::Load(id);
    }
}

}  // namespace engine
