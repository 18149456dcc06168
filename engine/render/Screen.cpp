/*
 * Holds the surface size and raises the version when a caller sets a different size.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

void Screen::SetResolution(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    // Compared after clamping, so repeating 0 x 0 changes nothing the second time.
    if (width == sWidth && height == sHeight) return;
    sWidth = width;
    sHeight = height;
    ++sVersion;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    SetResolution(width, height);
    sFullScreen = fullScreen;
}

void Screen::Reset() {
    sWidth = 1280;
    sHeight = 720;
    sDpi = 0.0f;
    sFullScreen = false;
    // Bumped even if the size was already the default.
    ++sVersion;
}

}  // namespace engine
