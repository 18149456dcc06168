#pragma once
// AppUpdate: a newer version of the program that the platform holds ready to start. A web page's
// service worker fetches a new site whole while the old one plays on, and says so here; the game
// offers it to the player at a calm moment, and starting it is the platform's (the page loads
// again into the new version). A platform that updates otherwise (a phone's store) never has
// one ready.
//
//   platform:  AppUpdate::SetStarter([] { page.startUpdate(); });  ...  AppUpdate::SetReady(true);
//   game:      if (AppUpdate::ready() && calm) ask; on yes AppUpdate::Start();

#include <functional>

namespace engine {

class AppUpdate {
public:
    AppUpdate() = delete;

    // Whether a new version waits to be started.
    static bool ready() { return sReady; }
    static void SetReady(bool ready) { sReady = ready; }

    // What starting it means on this platform.
    static void SetStarter(std::function<void()> starter);
    // Starts the new version: false (nothing done) when none is ready or the platform cannot.
    static bool Start();

    // None ready, no starter (tests).
    static void Reset();

private:
    static inline bool sReady = false;
};

}  // namespace engine
