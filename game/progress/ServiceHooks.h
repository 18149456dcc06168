#pragma once
// ServiceHooks: what the player's progress hands to parts that sit above it. A completed
// achievement and a new best score go to the game service, a free present just taken asks for
// the notice of the next one, and coins from an ad play the reward's sound. The game service,
// the notices and the sound put their entries here as the program starts (their sources are
// linked whole for it); an entry left empty does nothing.

#include <string>

namespace loglark {

struct ServiceHooks {
    // Unlocks an achievement by its service id (the service is made when the scene has none).
    static inline void (*updateAchievement)(const std::string& achievementId) = nullptr;
    // Sends a score to a leaderboard (the service is made when the scene has none).
    static inline void (*reportScore)(const std::string& board, int score) = nullptr;
    // Schedules the notice that the next free present is ready.
    static inline void (*registPresentNotice)() = nullptr;
    // Plays the sound of coins rewarded, where the scene has its sound.
    static inline void (*playRewardedSound)() = nullptr;

    // Calls an entry that is set.
    template <class... Args, class... Given>
    static void Call(void (*entry)(Args...), Given&&... args) {
        if (entry) entry(std::forward<Given>(args)...);
    }
};

}  // namespace loglark
