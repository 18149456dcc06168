#pragma once
// Screen: the size of the drawing surface in pixels, kept up to date by the backend.
// Cameras take their aspect ratio and pixel rectangles from here.

#include <cstdint>

namespace engine {

class Screen {
public:
    static int width() { return sWidth; }
    static int height() { return sHeight; }
    // Dots per inch of the display; 0 when the platform does not say.
    static float dpi() { return sDpi; }
    static bool fullScreen() { return sFullScreen; }
    // width / height.
    static float aspect() { return static_cast<float>(sWidth) / static_cast<float>(sHeight); }

    // Called by the backend when the surface is made or resized. Sizes below 1 are taken as 1,
    // so that aspect ratios and pixel conversions never divide by zero.
    static void SetResolution(int width, int height);
    static void SetResolution(int width, int height, bool fullScreen);
    static void SetDpi(float dpi) { sDpi = dpi < 0.0f ? 0.0f : dpi; }
    static void SetFullScreen(bool fullScreen) { sFullScreen = fullScreen; }

    // Bumped on every change of the size (for caches kept by cameras and layouts).
    static std::uint32_t version() { return sVersion; }

    // Back to 1280 x 720, windowed (tests).
    static void Reset();

private:
    static inline int sWidth = 1280;
    static inline int sHeight = 720;
    static inline float sDpi = 0.0f;
    static inline bool sFullScreen = false;
    static inline std::uint32_t sVersion = 0;
};

}  // namespace engine
