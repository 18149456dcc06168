#pragma once
// The window framework's object templates, registered as prefabs under their resource paths:
//
//   "PUI/UiRoot"          the UI: an orthographic UI camera (PUiCam) and the canvas that is
//                         the parent of every window (PUiRoot), at the 1280 x 720 reference
//   "PUI/PUiBackBlind"    the dimming back blind (loaded by PUiBackBlind::Ready)
//   "PUI/PUiSuperBlind"   the input-blocking blind (loaded by PUiSuperBlind::Ready)
//   "PUI/UiMsg"           the message box
//   "PUI/UiSimpleAsk_AdsForContinue", "PUI/UiSimpleAsk_CoinForContinue",
//   "PUI/UiSimpleAsk_FreeCoin", "PUI/UiSimpleAsk_FreePresent",
//   "PUI/UiSimpleAsk_FreePresentNext"   the ask dialogs: 680 x 120 bars whose local position
//                         is their lower edge's centre (the game flow places them)
//
// Windows are instantiated under the UI root:
//   PUtil::InstanceGameObject("PUI/UiMsg", PUiRoot::Ins->Transform());

namespace loglark {

// Registers every template above (again after Resources::Clear).
void RegisterUiPrefabs();

}  // namespace loglark
