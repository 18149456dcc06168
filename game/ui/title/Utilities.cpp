/*
 * Plays the click sound and opens the outside pages, reading each address from AppInfo at the
 * press, so that a value set after start still counts.
 */
#include "game/ui/title/Utilities.h"

#include <string>

#include "engine/platform/AddressOpener.h"
#include "game/sound/SoundManager.h"
#include "game/util/AppInfo.h"

namespace loglark {

namespace {
void OpenIfSet(const std::string& address) {
    if (!address.empty()) engine::AddressOpener::Open(address);
}
}  // namespace

void Utilities::ButtonClickSound() { SoundManager::Click(); }

void Utilities::RateApp() { OpenIfSet(AppInfo::Current().PLAYSTORE_LINK); }

void Utilities::OpenFacebookPage() { OpenIfSet(AppInfo::Current().FACEBOOK_LINK); }

void Utilities::OpenTwitterPage() { OpenIfSet(AppInfo::Current().COMMUNITY_LINK); }

}  // namespace loglark
