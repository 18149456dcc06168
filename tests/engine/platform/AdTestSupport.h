#pragma once
// Pieces of the local ad networks' tests: a screen that keeps what it was asked to show, a
// clock to walk the game's real time forward, and a fixture that puts the networks back to
// their start around each test.

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/AdScreen.h"
#include "engine/platform/AdSettings.h"
#include "engine/platform/FirstAdNetwork.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/platform/SecondAdNetwork.h"

namespace ad_test {

class FakeScreen : public engine::AdPresenter {
public:
    bool ShowFullScreen(std::shared_ptr<engine::AdShowing> showing) override {
        if (busy) return false;
        shown.push_back(std::move(showing));
        return true;
    }
    void ShowBanner(std::shared_ptr<engine::AdBannerSpot> banner) override { banners.push_back(std::move(banner)); }
    void HideBanner(const std::shared_ptr<engine::AdBannerSpot>& banner) override { hidden.push_back(banner); }

    bool busy = false;  // answers "another ad is up"
    std::vector<std::shared_ptr<engine::AdShowing>> shown;
    std::vector<std::shared_ptr<engine::AdBannerSpot>> banners;
    std::vector<std::shared_ptr<engine::AdBannerSpot>> hidden;
};

// What a listener heard, and on which thread.
template <class T>
class Heard {
public:
    void Add(T what) {
        std::lock_guard lock(mMutex);
        mItems.push_back(what);
        mThreads.push_back(std::this_thread::get_id());
    }
    std::vector<T> items() const {
        std::lock_guard lock(mMutex);
        return mItems;
    }
    // Every item came from a thread other than this one.
    bool AllFromAnotherThread() const {
        std::lock_guard lock(mMutex);
        for (auto id : mThreads)
            if (id == std::this_thread::get_id()) return false;
        return !mThreads.empty();
    }

private:
    mutable std::mutex mMutex;
    std::vector<T> mItems;
    std::vector<std::thread::id> mThreads;
};

class AdNetworkTest : public testing::Test {
protected:
    void SetUp() override {
        engine::LocalAdNetwork::ResetAll();
        engine::Time::Reset();
        engine::Random::InitState(42);
        screen = std::make_shared<FakeScreen>();
        engine::AdScreen::SetPresenter(screen);
    }
    void TearDown() override {
        engine::LocalAdNetwork::ResetAll();
        engine::Time::Reset();
    }
    static void Use(const char* option) {
        engine::AdSettings s;
        std::string error;
        ASSERT_TRUE(s.ApplyOption(option, error)) << error;
        engine::AdSettings::SetCurrent(s);
    }
    // Frames of 1/60 s, each pumping both networks.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Time::BeginFrame(1.0 / 60.0);
            engine::FirstAdNetwork::Pump();
            engine::SecondAdNetwork::Pump();
        }
    }
    static void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

    std::shared_ptr<FakeScreen> screen;
};

}  // namespace ad_test
