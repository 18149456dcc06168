#pragma once
// The templates of the platform services' windows, registered as prefabs:
//
//   "PUI/UiLeaderboard"        the game service's leaderboard screen
//   "PUI/UiAchievementsList"   the game service's achievement screen
//   "PUI/UiDescDownloadOpen"   the panel that explains the install reward of another game
//   "PUI/UiVideoPromotion"     the promotion window of the game Pipplo
//
// The service screens are made on demand by their Ready() under the scene's UI root; the other
// two are placed by the scenes that show them.

namespace loglark {

// Registers every template above that is not registered yet (again after Resources::Clear).
void RegisterServiceWindowPrefabs();

}  // namespace loglark
