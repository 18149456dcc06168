#pragma once
// The few words of the game service's own screens (its leaderboard and achievement lists).
// They belong to the service, not to the game's language tables: like a phone's service
// screens they follow the player's language with texts of their own.

#include <string>

namespace loglark {

class UiServiceText {
public:
    enum class Id { LeaderboardTitle, BestScore, NoScores, AchievementsTitle, Unlocked, Locked };

    // The text in the current language (LocalLanguage); English for a language it lacks.
    static std::string Get(Id id);
    static std::string Get(Id id, const std::string& suffix);
};

}  // namespace loglark
