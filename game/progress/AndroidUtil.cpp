/*
 * Turns the button of an achievement that asks for another game into either a completion message
 * or a visit to the store page, depending on whether that game's package is installed.
 */
#include "game/progress/AndroidUtil.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/platform/AddressOpener.h"
#include "engine/platform/InstalledApps.h"
#include "game/data/Chart_Achievements.h"
#include "game/rules/Const.h"
#include "game/rules/GameMessage.h"

namespace loglark {

bool AndroidUtil::IsAppInstalled(std::string_view bundleID) {
    try {
        return engine::InstalledApps::IsInstalled(bundleID);
    } catch (const std::exception& e) {
        engine::Log::Warning("cannot tell whether " + std::string(bundleID) + " is installed: " + e.what());
        return false;
    }
}

bool AndroidUtil::DownLoad_Open(int achieveId) {
    const ChartData_Achievements* row = Chart_Achievements::dic().Find(achieveId);
    // The row's condition is read as a package only for this achievement code. An unknown id or
    // another code leaves the text empty, so both end in the same warning and false.
    const bool asksForApp = row && row->code == Const::AchievementCode_4_DownloadApp;
    const std::string package = asksForApp ? Chart_Achievements::GetPackageName(row->condition) : std::string();
    if (package.empty()) {
        engine::Log::Warning("achievement " + std::to_string(achieveId) + " names no other game to install");
        return false;
    }
    if (!IsAppInstalled(package)) {
        engine::AddressOpener::Open(Const::GetGoogleStoreUrl(package));
        return false;
    }
    GameMessage::Event_AppInstalled_AchieveId(achieveId);
    return true;
}

}  // namespace loglark
