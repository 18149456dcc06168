#include "engine/platform/LocalAdNetwork.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/AdScreen.h"
#include "engine/platform/FirstAdNetwork.h"
#include "engine/platform/SecondAdNetwork.h"

namespace engine {

namespace {

// A chance as an integer draw: the same on every compiler, and a chance of 1 always holds.
constexpr int kSteps = 1000000;
int Steps(double chance) { return static_cast<int>(std::lround(chance * kSteps)); }

}  // namespace

LocalAdNetwork& LocalAdNetwork::First() {
    static LocalAdNetwork network("first network", true);
    return network;
}

LocalAdNetwork& LocalAdNetwork::Second() {
    static LocalAdNetwork network("second network", false);
    return network;
}

void LocalAdNetwork::ResetAll() {
    FirstAdNetwork::Reset();
    SecondAdNetwork::Reset();
    for (LocalAdNetwork* n : {&First(), &Second()}) {
        n->mThread.Clear();
        n->mLoads = 0;
        n->mShows = 0;
    }
    AdSettings::Reset();
    AdScreen::Reset();
}

const AdBehaviour& LocalAdNetwork::behaviour() const {
    return mFirst ? AdSettings::Current().first : AdSettings::Current().second;
}

double LocalAdNetwork::Now() const { return Time::unscaledTime(); }

void LocalAdNetwork::Pump() { mThread.Pump(Now()); }

LocalAdNetwork::LoadAnswer LocalAdNetwork::DrawLoad(bool banner) {
    ++mLoads;
    const AdBehaviour& b = behaviour();
    // Always the same two draws, whatever the settings: a change of settings moves no other
    // number of the run.
    const int r = Random::Range(0, kSteps);
    const float delay = Random::Range(static_cast<float>(b.delayMin), static_cast<float>(b.delayMax));
    LoadAnswer a;
    a.at = Now() + delay;
    const int silent = Steps(b.silent);
    const int fail = silent + Steps(b.fail);
    const int fill = fail + Steps(b.fill);
    if (banner) {
        // A banner is filled or not; the testers' silences and failures are for the ads that pay.
        a.kind = r < Steps(b.banner) ? LoadAnswer::Kind::Loaded : LoadAnswer::Kind::NoFill;
    } else if (r < silent) {
        a.kind = LoadAnswer::Kind::Silent;
    } else if (r < fail) {
        a.kind = LoadAnswer::Kind::Failed;
    } else if (r < fill) {
        a.kind = LoadAnswer::Kind::Loaded;
    } else {
        a.kind = LoadAnswer::Kind::NoFill;
    }
    if (a.kind == LoadAnswer::Kind::Failed) a.message = kNetworkError;
    if (a.kind == LoadAnswer::Kind::NoFill) a.message = kNoFill;
    return a;
}

LocalAdNetwork::ShowAnswer LocalAdNetwork::DrawShow(AdShowing::Kind kind) {
    ++mShows;
    const AdBehaviour& b = behaviour();
    const int fails = Random::Range(0, kSteps);
    const int leaves = Random::Range(0, kSteps);
    const float when = Random::Range(0.1f, 0.9f);
    ShowAnswer a;
    a.fails = fails < Steps(b.showFail);
    if (a.fails) a.message = kShowFailed;
    a.plan.network = mName;
    a.plan.kind = kind;
    a.plan.length = kind == AdShowing::Kind::Interstitial ? 0.0 : b.length;
    if (kind != AdShowing::Kind::Interstitial && leaves < Steps(b.close)) a.plan.viewerLeavesAt = b.length * when;
    return a;
}

}  // namespace engine
