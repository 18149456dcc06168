#pragma once
// PGoogleGame: sign-in to the online game service, leaderboard and achievement reports. A
// report made while signed out does nothing here (the local result stands).
//
// Until the local game service is in, sign-in never succeeds: the player stays signed out.

#include <functional>
#include <string>

#include "game/Common.h"

namespace loglark {

class PResult;

class PGoogleGame : public Component {
public:
    using OnResult = std::function<void(const PResult&)>;
    static inline Ref<PGoogleGame> ins;

    static PGoogleGame* Ready();
    static bool IsSignedIn();
    void Login(OnResult onResult = nullptr);
    void ReportScore(const std::string& leaderboard, long long score);
    void UpdateAchievement(const std::string& achievementId);
    void ShowLeaderboard();
    void ShowAchievements();

    void OnDestroy() override;
};

}  // namespace loglark
