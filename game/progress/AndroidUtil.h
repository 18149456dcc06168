#pragma once
// AndroidUtil: the bridge to the phone's other apps. On the desktop the installed apps are the
// ones listed in installed-apps.txt of the data folder (engine::InstalledApps).
//
//   if (AndroidUtil::DownLoad_Open(achieveId)) UnlockButton();   // the carousel's button

#include <string_view>

namespace loglark {

class AndroidUtil {
public:
    AndroidUtil() = delete;

    // True when the package has a launcher here; any failure of the question counts as not
    // installed, which sends the player to the store rather than granting a reward.
    static bool IsAppInstalled(std::string_view bundleID);

    // The download-open action of an achievement that asks for another game: with that game
    // installed, raises Event_AppInstalled_AchieveId(achieveId) (the achievement completes and
    // hands out its character) and answers true; otherwise opens the game's store page and
    // answers false. An achievement that names no other game opens nothing and answers false.
    static bool DownLoad_Open(int achieveId);
};

}  // namespace loglark
