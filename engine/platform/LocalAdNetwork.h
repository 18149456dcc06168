#pragma once
// LocalAdNetwork: what the two local ad networks share: their thread (AdThread), their
// behaviour (AdSettings) and the draws that decide each answer.
//
// Every draw is made from the rules' random stream, on the game's thread, when the request is
// made: how a load will be answered and when, whether a showing fails and whether the
// simulated viewer leaves early. A seeded run therefore gets every answer on the same frame,
// whether it is drawn in a window or not. Times are the game's real time
// (Time::unscaledTime()), so ads answer while the game is paused as well.

#include <optional>
#include <string>

#include "engine/platform/AdSettings.h"
#include "engine/platform/AdShowing.h"
#include "engine/platform/AdThread.h"

namespace engine {

class LocalAdNetwork {
public:
    struct LoadAnswer {
        enum class Kind { Loaded, Failed, NoFill, Silent };
        Kind kind = Kind::Loaded;
        double at = 0.0;      // when it comes (never, for Silent)
        std::string message;  // the failure's words
    };
    struct ShowAnswer {
        bool fails = false;
        std::string message;
        AdShowing::Plan plan;
    };

    static constexpr const char* kNoFill = "No fill";
    static constexpr const char* kNetworkError = "Network error";
    static constexpr const char* kShowFailed = "The ad could not be shown";

    static LocalAdNetwork& First();
    static LocalAdNetwork& Second();
    // Both networks back to their start: not initialised, every answer not yet given dropped,
    // their threads ended, the settings and the screen back to the defaults (tests, shut-down).
    static void ResetAll();

    const std::string& name() const { return mName; }
    const AdBehaviour& behaviour() const;
    AdThread& thread() { return mThread; }
    double Now() const;
    // Raises what is due by now; once a frame, on the game's thread.
    void Pump();

    // How a load asked for now will be answered (`banner`: a banner request, filled by the
    // banner chance instead of fill).
    LoadAnswer DrawLoad(bool banner = false);
    // How a showing asked for now goes.
    ShowAnswer DrawShow(AdShowing::Kind kind);

    // Counts the requests the network has taken since its start (tests, --verbose).
    int loads() const { return mLoads; }
    int shows() const { return mShows; }

private:
    explicit LocalAdNetwork(std::string name, bool first) : mName(std::move(name)), mFirst(first) {}
    std::string mName;
    bool mFirst;
    AdThread mThread;
    int mLoads = 0;
    int mShows = 0;
};

}  // namespace engine
