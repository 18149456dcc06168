#pragma once
// MapIconLook: one round badge per map for the map-skip and title screens and the HUD's
// progress bar: the map's motif (a tree, a moai, dunes under the sun, bamboo, a snowy peak, a
// volcano, reeds in the mist, a pagoda on a cloud, crystals, a falling star) on its colours.
// Registered as UI sprites "UI/MapIcon01" .. "UI/MapIcon10", 128 pixels at 200 pixels per unit.

#include <string>

namespace loglark_content {

class MapIconLook {
public:
    MapIconLook() = delete;

    // Registers the ten sprites (again after Resources::Clear); each is drawn on first load.
    static void Register();
    // The registered name of map `conceptId`'s icon (registering them first if need be).
    // std::invalid_argument for a concept outside 1..10.
    static std::string IconSprite(int conceptId);
};

}  // namespace loglark_content
