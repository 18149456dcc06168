#pragma once
// PGoogleGame: the game's wrapper of the online game service: the player's sign-in, the
// best-score leaderboard and the service's achievements (mirrors of the game's own), and the
// service's screens of both. On the desktop the service is engine::LocalGameService.
//
//   PGoogleGame::Ready()->Login();                       // at start: in the background
//   PGoogleGame::ins->ReportScore(board, highScore);     // a new record at death
//   if (PGoogleGame::IsSignedIn()) PGoogleGame::ins->ShowLeaderboard();
//
// Nothing here waits: sign-in runs in the background and its answer comes on a later frame
// (inside Update, on the main thread). A sign-in the service never answers is given up after
// kSignInTimeout seconds of real time (the waiting callers hear a failure, a later Login tries
// again). Screens and the sign-out need a signed-in player and are skipped otherwise; scores
// and achievements reported while signed out are kept by the service and sent at the next
// sign-in, so a record set offline still reaches the leaderboard.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/Common.h"

namespace engine {
class LocalGameService;
}

namespace loglark {

class PResult;

class PGoogleGame : public Component {
public:
    using OnResult = std::function<void(const PResult&)>;
    static inline Ref<PGoogleGame> ins;

    // Seconds a sign-in may go unanswered before it counts as failed.
    static constexpr double kSignInTimeout = 30.0;

    // Makes the wrapper (an object "PGoogleGame" kept across scene loads) and its service.
    static PGoogleGame* Ready();
    // Starts the service from its settings (the data folder, --game-service).
    void InitGooglePlay();

    // The service says the player is signed in.
    static bool IsSignedIn();
    bool IsLogin() const;
    // Signed in: success at once. Otherwise a sign-in (joining the one under way, if any),
    // answered through PResult::Toss: success with "success", or a failure with code 0 and
    // the service's words.
    void Login(OnResult onResult = nullptr);
    void SignOut();
    std::string PlayerId() const;
    // No server of ours takes a code: always empty.
    std::string GetServerAuthCode() const { return {}; }

    void ReportScore(const std::string& leaderboard, long long score);
    // An empty id is no service achievement: nothing is sent.
    void UpdateAchievement(const std::string& achievementId);
    void UpdateGoogleLeaderBoard() {}

    // The service's screens (UiLeaderboard, UiAchievementsList), only when signed in.
    void ShowLeaderBoardUI();
    void ShowLeaderboard() { ShowLeaderBoardUI(); }
    // The button click first, as the achievements button always sounds.
    void ShowAchievements();

    // The service, for its screens and tests; null before InitGooglePlay.
    engine::LocalGameService* service() const { return mService.get(); }

    void Update() override;
    void OnDestroy() override;

private:
    void OnSignInAnswer(bool signedIn, const std::string& message, int attempt);
    void FinishLogin(const PResult& result);

    std::unique_ptr<engine::LocalGameService> mService;
    std::vector<OnResult> mWaiting;  // callers of the sign-in under way
    bool mSigningIn = false;
    int mAttempt = 0;
    double mSignInStarted = 0.0;
};

}  // namespace loglark
