#pragma once
// AntiAliasingChoice: the player's anti-aliasing (off, 2x or 4x), kept in the store. A first start
// with a window has no stored choice: the probe tries the levels on the main scene's first
// frames (the title, then whatever the player goes on to) and the level it keeps is stored, so
// that every later start draws with it from its first frame. The options window cycles it.
// --anti-aliasing stands over the stored choice for one session and stores nothing.

#include <optional>
#include <string>
#include <string_view>

namespace loglark {

class AntiAliasingChoice {
public:
    static constexpr std::string_view kPrefKey = "AntiAliasing";
    // What the backend draws with before the game sets a level.
    static constexpr int kBackendDefault = 4;

    // Before the first frame. `commandLine`: the session's own level; `mayProbe`: frames are
    // drawn and timed on the wall clock, on the player's own store (not headless, not a
    // recording or a replay, which step a fixed clock on a store of their own).
    static void Start(std::optional<int> commandLine, bool mayProbe);
    // After each frame is drawn. While the probe runs, a frame of the main scene (`inMainScene`)
    // is heard; the logo's and the collections' are not. The probe's choice is stored once.
    static void Frame(bool inMainScene);
    // Whether the main scene is loaded now (for Frame).
    static bool MainSceneShown();

    static bool probing();
    // The level frames are drawn with: 0, 2 or 4.
    static int level();
    // The options window's setting: off, 2x, 4x, then off again; applied at the next frame and
    // stored (a probe still running stops: the player chose). The new level.
    static int Cycle();
    // The setting's label in the language in use ("Anti-aliasing: 2x").
    static std::string Label();

    // No probe (tests).
    static void Reset();
};

}  // namespace loglark
