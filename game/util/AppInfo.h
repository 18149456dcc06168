#pragma once
// AppInfo: the app-information settings the main screen's links read: the game's store pages
// and its community pages. The layout may set other values; an empty address opens nothing.

#include <string>

namespace loglark {

struct AppInfo {
    // The game's own page in the Android store application.
    static constexpr const char* kGameStorePage = "market://details?id=quorvel.games.loglark";

    std::string PLAYSTORE_LINK = kGameStorePage;
    std::string APPSTORE_LINK;
    std::string FACEBOOK_LINK;
    // The community page (the "twitter" button).
    std::string COMMUNITY_LINK;

    // The settings in force.
    static AppInfo& Current();
    // Back to the values above (tests).
    static void Reset();
};

}  // namespace loglark
