#pragma once
// SafeArea: the part of the screen that no notch, rounded corner or system bar covers, kept as
// insets in pixels from each edge of the drawing surface. A phone build takes them from the
// platform (its display cutout); the desktop takes them from the command line (--safe-area),
// so that a layout can be checked against a phone's notch on any machine.
//
// Buttons and the HUD belong inside it (SafeAreaFitter); backgrounds and dimming go edge to
// edge. A CanvasScaler can fit its reference resolution inside it.
//
// The program can also dock strips of its own to the screen's edges (an ad banner, as a phone
// docks one): each stands inside the notch's inset of its edge, and the windows' screen ends
// where it begins (ScreenIn), so the safe area shrinks by it while it is there.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Math.h"

namespace engine {

struct SafeAreaInsets {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const SafeAreaInsets&) const = default;
};

class SafeArea {
public:
    SafeArea() = delete;

    static SafeAreaInsets insets() { return sInsets; }
    // Negative insets count as 0.
    static void SetInsets(const SafeAreaInsets& insets);

    // The strips docked at each edge, in pixels (0: none); negative counts as 0.
    static SafeAreaInsets docked() { return sDocked; }
    static void SetDocked(const SafeAreaInsets& strips);

    // The safe part of a surface of the given size in pixels, origin bottom-left: less the
    // notch's insets and the docked strips. Insets that leave less than a pixel are shrunk in
    // proportion, so the rect is never empty.
    static Rect RectIn(float width, float height);
    // The windows' screen on such a surface: all of it but the docked strips, each with the
    // notch's inset beyond it on its edge. The whole surface when nothing is docked; RectIn
    // always lies inside it.
    static Rect ScreenIn(float width, float height);
    // The same for the screen (Screen::width() x Screen::height()).
    static Rect rect();

    // "L,T,R,B" in pixels ("0,0,0,0": none). False, with a message for the player, when the
    // text is not four whole numbers from 0 to 10000.
    static bool Parse(std::string_view text, SafeAreaInsets& out, std::string& error);

    // Bumped on every change (for layouts that follow it).
    static std::uint32_t version() { return sVersion; }

    // No insets, nothing docked (tests).
    static void Reset();

private:
    static inline SafeAreaInsets sInsets;
    static inline SafeAreaInsets sDocked;
    static inline std::uint32_t sVersion = 0;
};

}  // namespace engine
