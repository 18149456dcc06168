#pragma once
// Tunes: the game's music. One loop per map concept, each in the mood of the place its title
// names, and the title and shop tunes. Every tune is a whole number of bars.

#include "content/audio/Song.h"

namespace loglark_content {

class Tunes {
public:
    static Song Title();
    static Song Shop();
    // 1 Whispering Woods, 2 Moai Island, 3 Golden Dunes, 4 Bamboo Valley, 5 Frozen Fjord,
    // 6 Ember Volcano, 7 Misty Marsh, 8 Cloud Temple, 9 Crystal Caverns, 10 Starfall Ruins.
    // std::out_of_range outside 1..10.
    static Song Concept(int concept_);

    static Song WhisperingWoods();
    static Song MoaiIsland();
    static Song GoldenDunes();
    static Song BambooValley();
    static Song FrozenFjord();
    static Song EmberVolcano();
    static Song MistyMarsh();
    static Song CloudTemple();
    static Song CrystalCaverns();
    static Song StarfallRuins();
};

}  // namespace loglark_content
