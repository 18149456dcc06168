#pragma once
// AdShowing: one full-screen ad on the screen, between the network that shows it and the
// window that draws it. The window counts the ad down on real time (it runs while the game's
// time scale is 0) and tells the network how it went: Watched when the count-down has run out
// (a rewarded ad has then earned its reward), Close when the ad leaves the screen, watched or
// not. Each happens at most once and nothing follows Close. Main thread only.

#include <functional>
#include <optional>
#include <string>

namespace engine {

class AdShowing {
public:
    enum class Kind { Rewarded, Interstitial, Video };

    struct Plan {
        std::string network;  // "first network", "second network"
        Kind kind = Kind::Rewarded;
        double length = 5.0;  // seconds of count-down before the reward (0: none)
        // When the simulated viewer gives up before the end (seconds into the ad); none: the
        // viewer stays until someone closes the ad.
        std::optional<double> viewerLeavesAt;
        bool testMode = true;
    };

    AdShowing(Plan plan, std::function<void()> onWatched, std::function<void()> onClosed);
    AdShowing(const AdShowing&) = delete;
    AdShowing& operator=(const AdShowing&) = delete;

    const Plan& plan() const { return mPlan; }
    bool rewarded() const { return mPlan.kind != Kind::Interstitial; }

    void Watched();
    void Close();
    bool watched() const { return mWatched; }
    bool closed() const { return mClosed; }

private:
    Plan mPlan;
    std::function<void()> mOnWatched;
    std::function<void()> mOnClosed;
    bool mWatched = false;
    bool mClosed = false;
};

}  // namespace engine
