/*
 * Keeps one settings object, made on first use; Reset assigns into it, so references stay valid.
 */
#include "game/util/AppInfo.h"

namespace loglark {

AppInfo& AppInfo::Current() {
    static AppInfo info;
    return info;
}

void AppInfo::Reset() { Current() = AppInfo{}; }

}  // namespace loglark
