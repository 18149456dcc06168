#pragma once
// LocalGameService: the desktop's stand-in for the phone's online game service: sign-in of the
// local player, leaderboards of best scores and unlocked achievements, kept on disk as a
// server would keep them (GameServiceStore), with the service's work and its disk on a thread
// of its own.
//
//   LocalGameService service(LocalGameService::FromSettings(Random::seed()));
//   service.SignIn([](const LocalGameService::SignInAnswer& a) { ... });
//   service.SubmitScore("leaderboard_best_score", 120);
//   service.Pump();   // once a frame, on the main thread: the answers arrive here
//
// Answers reach the caller only on the main thread, inside Pump, on a frame fixed when the
// request is made: its frame plus a delay drawn from a stream of the seed. A seeded run (a
// replay) therefore gets every answer on the same frame. When that frame comes before the
// thread has done the work, Pump waits for it (a few small files); should the disk stall for
// seconds, the answer comes on a later frame instead and a warning says so.
//
// Sign-in answers as configured: ok (signed in), fail (refused, with the service's message) or
// hang (taken, never answered). Scores and achievements reported while signed out are kept,
// on disk too, and sent at the next sign-in. The service's problems (a file that cannot be
// read or written) become log lines on the main thread; none of them stops the game.
//
// Configuration: SetDataFolder (the player's data folder: the settings file game-service.txt
// with "signin = ok|fail|hang" and "player = <name>", and the service's data in
// game-service/) and SetSignInOverride (--game-service). Without a data folder (tests,
// replays) nothing is read or written and sign-in is ok unless overridden.
//
// One instance per owner, used from the main thread; the destructor finishes the work
// already asked for (a score reported just before quitting is written) and drops the answers.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Random.h"
#include "engine/platform/GameServiceStore.h"

namespace engine {

class LocalGameService {
public:
    enum class SignInMode { Ok, Fail, Hang };
    using Player = GameServiceStore::Player;
    using Score = GameServiceStore::Score;
    using Achievement = GameServiceStore::Achievement;

    struct Options {
        std::filesystem::path folder;  // the service's data; empty: memory only
        SignInMode signIn = SignInMode::Ok;
        std::string playerName = "Player";
        std::uint64_t seed = 0;
        // Frames from a request to its answer: sign-ins take longer than reports.
        int signInFramesMin = 20;
        int signInFramesMax = 90;
        int reportFramesMin = 2;
        int reportFramesMax = 12;
        // Problems of the settings, logged when the service starts.
        std::vector<std::string> warnings;
    };

    struct SignInAnswer {
        bool signedIn = false;
        std::string message;  // the service's words on a refusal
        Player player;
    };
    using OnSignIn = std::function<void(const SignInAnswer&)>;

    static constexpr const char* kSettingsFile = "game-service.txt";
    static constexpr const char* kDataFolder = "game-service";

    // ---- configuration (main thread) ----
    static void SetDataFolder(std::filesystem::path folder);
    static void SetSignInOverride(std::optional<SignInMode> mode);
    // "ok", "fail" or "hang" (any case); nullopt for anything else.
    static std::optional<SignInMode> ParseSignInMode(std::string_view text);
    static const char* Name(SignInMode mode);
    // The options the configuration gives, reading the settings file now.
    static Options FromSettings(std::uint64_t seed);
    static void ResetSettings();

    explicit LocalGameService(Options options);
    ~LocalGameService();
    LocalGameService(const LocalGameService&) = delete;
    LocalGameService& operator=(const LocalGameService&) = delete;

    // ---- requests (main thread) ----
    // A new sign-in attempt; `onAnswer` is called from Pump when (and if) the service answers.
    void SignIn(OnSignIn onAnswer);
    void SignOut();
    void SubmitScore(const std::string& board, long long score);
    void UnlockAchievement(const std::string& id);

    // Delivers the answers due by this frame (Time::frameCount()), in the order asked.
    void Pump();

    // ---- what the service last answered (main thread) ----
    bool IsSignedIn() const { return mView.signedIn; }
    const Player& player() const { return mView.player; }
    std::vector<Score> Leaderboard(const std::string& board) const;
    const std::vector<Achievement>& Achievements() const { return mView.achievements; }
    // Reports kept for the next sign-in.
    int keptReports() const { return mView.kept; }
    // Requests whose answer has not come yet (a hung sign-in leaves when its frame has come).
    std::size_t outstanding() const { return mOutstanding.size(); }
    const Options& options() const { return mOptions; }

private:
    enum class Kind { SignIn, SignOut, Score, Achievement };
    struct Job {
        std::uint64_t seq = 0;
        Kind kind = Kind::SignIn;
        std::string id;
        long long value = 0;
        std::int64_t time = 0;
        std::string newPlayerId;
    };
    struct View {
        bool signedIn = false;
        Player player;
        std::map<std::string, std::vector<Score>> boards;
        std::vector<Achievement> achievements;
        int kept = 0;
    };
    struct Reply {
        bool answered = true;  // false: a sign-in the service took and will never answer
        bool signedIn = false;
        std::string message;
        View view;
        GameServiceStore::Notes notes;
    };
    struct Outstanding {
        std::uint64_t seq = 0;
        std::int64_t due = 0;
        Kind kind = Kind::SignIn;
        OnSignIn onSignIn;
    };

    std::uint64_t Post(Job job, int minFrames, int maxFrames, OnSignIn onSignIn = nullptr);
    void Run();
    Reply Work(const Job& job);
    void Apply(Reply& reply);
    static void WriteNotes(const GameServiceStore::Notes& notes);

    Options mOptions;
    RandomStream mRandom;
    View mView;
    std::deque<Outstanding> mOutstanding;
    std::uint64_t mNextSeq = 1;
    std::int64_t mLastDue = 0;
    bool mStallWarned = false;

    // Shared with the service's thread, under mMutex.
    std::mutex mMutex;
    std::condition_variable mWake;      // a job, or the end
    std::condition_variable mAnswered;  // a reply
    std::deque<Job> mJobs;
    std::map<std::uint64_t, Reply> mReplies;
    bool mStop = false;

    // The service's own, on its thread only.
    GameServiceStore mStore;
    bool mSignedIn = false;

    std::thread mThread;
};

}  // namespace engine
