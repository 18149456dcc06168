#pragma once
// What the page's game shows, as one JSON object, for the browser tests and whoever looks at a
// page through its console (Module.loglarkInspect()):
//
//   {"state": "PLAY", "frame": 5120, "timeScale": 0, "windows": ["UiBtnPause", "UiPause", ...],
//    "message": "", "coins": 12, "screen": [1830, 824], "safe": [x, y, w, h],
//    "buttons": [{"name": "Btn", "window": "UiBtnPause", "rect": [x, y, w, h]}, ...]}
//
// Rectangles are in drawing pixels from the bottom-left corner; windows are those brought in and
// active; buttons those active, interactable and drawn by the windows' camera; the message is
// the text of the message box while it is up.

#include <string>

namespace loglark_web {

std::string InspectJson();

}  // namespace loglark_web
