#pragma once
// Pieces of the ads' tests: the window fixture (UI root, blinds, back key, English) with the
// local ad networks set as a test says, a recorder of the answers a caller gets (and on which
// thread), and the viewer's moves on the test ad.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/platform/AdSettings.h"
#include "engine/platform/LocalAdNetwork.h"
#include "game/rules/PResult.h"
#include "game/services/PAdNet_Reward.h"
#include "game/services/PGameAds.h"
#include "game/services/PVideoAds.h"
#include "game/ui/services/UiTestAd.h"
#include "tests/game/ui/WindowTestSupport.h"

namespace ads_test {

using namespace engine;
using namespace loglark;

// The answers one caller got.
class Answers {
public:
    PGameAds::OnResult Callback() {
        return [this](const PResult& r) {
            results.push_back(r);
            onMainThread = onMainThread && std::this_thread::get_id() == mMain;
        };
    }
    std::size_t count() const { return results.size(); }
    const PResult& last() const { return results.back(); }

    std::vector<PResult> results;
    bool onMainThread = true;

private:
    std::thread::id mMain = std::this_thread::get_id();
};

class AdsTest : public window_test::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Random::InitState(11);
    }

    static void Use(const std::string& option) {
        AdSettings s;
        std::string error;
        ASSERT_TRUE(s.ApplyOption(option, error)) << error;
        AdSettings::SetCurrent(s);
    }
    // The facade made and both networks given time to answer their first loads.
    PGameAds* ReadyAds(double wait = 1.2) {
        PGameAds* ads = PGameAds::Ready();
        Run(wait);
        return ads;
    }
    static UiTestAd* Ad() { return UiTestAd::ins.get(); }
    static bool AdUp() { return UiTestAd::ins && UiTestAd::ins->IsShowing(); }
    // The viewer watches to the end (the default five seconds and a little) and closes the ad.
    void WatchAndClose() {
        Run(AdSettings::Current().first.length + 0.2);
        ASSERT_TRUE(AdUp());
        ASSERT_TRUE(Ad()->CanClose());
        Ad()->BtnClose();
    }
};

}  // namespace ads_test
