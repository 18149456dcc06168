#pragma once
// The scene "windows": every window and dialog of the window framework in turn, over a plain
// backdrop, so that a person can look at them (and take screenshots).
//
// Pages change every few seconds; the arrow keys (or space) step through them by hand, P
// pauses the game clock (windows must animate on), Escape is the phone's back key.
//   loglark --scene windows
//   loglark --scene windows --frames 200 --screenshot out.png      (page 2, animations done)

#include <string>
#include <vector>

namespace loglark {

// Registers the scene "windows".
void RegisterWindowGallery();

// The answers the gallery's dialogs gave since the scene was last built ("Yes", "No", ...).
const std::vector<std::string>& WindowGalleryAnswers();

}  // namespace loglark
