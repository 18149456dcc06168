#pragma once
// SoundPaths: where the game's clips are registered as resources. The content that makes them
// registers the same paths.

#include <string>
#include <string_view>

namespace loglark {

struct SoundPaths {
    // Effects of SoundManager's named sounds.
    static constexpr std::string_view button = "Sound/button";
    static constexpr std::string_view coin = "Sound/coin";
    static constexpr std::string_view rotateTrunk = "Sound/rotateTrunk";
    static constexpr std::string_view hitTrunk = "Sound/hitTrunk";
    static constexpr std::string_view screenOut = "Sound/screenOut";
    static constexpr std::string_view gameOver = "Sound/gameOver";
    static constexpr std::string_view tick = "Sound/tick";
    static constexpr std::string_view rewarded = "Sound/rewarded";
    static constexpr std::string_view dash_run = "Sound/dash_run";
    static constexpr std::string_view objectOut = "Sound/objectOut";
    // Tunes of the title screen and of the shop scenes.
    static constexpr std::string_view title = "BGM/title";
    static constexpr std::string_view shop = "BGM/shop";
    // Interface clips of the window manager.
    static constexpr std::string_view uiClick = "Audio_Ui/click";
    static constexpr std::string_view uiWindowClose = "Audio_Ui/window_close";

    // "BGM/BG01" ... "BGM/BG10": the tune of a map concept (a BGMPrefab resource, and the clip
    // it holds under the same path).
    static std::string ConceptBgm(int concept_);
};

}  // namespace loglark
