#pragma once
// The object templates of the main scene's screens, registered as prefabs "PUI/<ClassName>":
//
//   switcher UIManager (finds the score panel, the menu and the reward panel when it starts)
//   HUD      UiInputCheck (under every window, whatever its place), UiMainHeader, UiMainScore,
//            UiMainCoin, UiCoinGet, UiBtnPause, UiMapTitle, UiDistVier
//   title    UiLoadingBlind, UiTitle, UiMenuButtons, UiRewardBox, UiBtnAchievements,
//            UiBtnCharacter, UiBtnItem, UiGuideBgm
//   run      UiContinue, UiMapSkip, UiShop, UiPause, UiOption, UiResultRewardBox, UiRewardUI
//   logo     UiLogo
//
// RunScreenPaths and RunModalPaths list them in the order to create them under the UI root:
// what comes later is drawn (and takes taps) over what comes before, so the continue screen's
// tap area lies under the ask dialogs made after it, and the modal windows come last. The
// message box and the ask dialogs (RegisterUiPrefabs) belong between the two lists.
//
//   for (const char* path : RunScreenPaths()) PUtil::InstanceGameObject(path, uiRoot);

#include <span>

namespace loglark {

// Registers every template above (again after Resources::Clear).
void RegisterRunWindowPrefabs();

// The HUD and screens, in creation order (under the dialogs of RegisterUiPrefabs).
std::span<const char* const> RunScreenPaths();
// The modal windows, in creation order (over the dialogs).
std::span<const char* const> RunModalPaths();

}  // namespace loglark
