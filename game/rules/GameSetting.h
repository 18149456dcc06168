#pragma once
// Fixed game constants.

#include <string_view>

namespace loglark {

struct GameSetting {
    static constexpr int MAX_BGM = 16;
    // Highest map concept; concept numbers stop growing here.
    static constexpr int ConceptMax = 10;
    // Continue price floor after a reset.
    static constexpr int ContinueCoin_First = 8;
    // Length of a dash, game-seconds.
    static constexpr float DASH_TIME = 9.0f;
    // Best map from which the map-skip offer is shown.
    static constexpr int SkipMapFrom = 2;
    // Best map of a new player.
    static constexpr int BestMap_Base = 1;
    // Score points that must pass before the next dash coin may appear.
    static constexpr int Score_Interval_MakeDashCoin = 15;
    static constexpr int MAP_1 = 1;
    // The map a skip by rewarded ad starts on.
    static constexpr int MAP_2_MOAI = 2;
    static constexpr std::string_view URL_Pipplo = "market://details?id=quorvel.games.pipplo";
};

}  // namespace loglark
