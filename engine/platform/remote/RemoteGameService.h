#pragma once
// RemoteGameService: the game service of a loglark-server board, the shared counterpart of
// LocalGameService. Sign-in registers the player once and keeps the token in the player's folder
// (0600); a finished run is sent as its replay with its score and kept on disk until the server
// has taken it, so that runs made offline or while the server is down go out later; the server
// replays each run and its verdict comes back; boards are asked for as they are shown.
//
//   RemoteGameService service({"http://127.0.0.1:8080", dataFolder, "Ann"});
//   service.SignIn([](bool ok, const std::string& why) { ... });
//   service.SubmitRun(score, replayText);
//   service.RequestBoard(10, false, [](const RemoteGameService::Board& b) { ... });
//   service.Pump();   // once a frame, on the main thread: the answers arrive here
//
// The network and the disk are worked on a thread of the service's own; callbacks and the
// service's view (signed in, runs and their verdicts) change only inside Pump. Answers come
// when the network gives them, so a seeded replay plays with the local service instead.
//
// Files, in <folder>/game-server/: account.json (the server's address, the player's id, name and
// token), outbox.json (runs not yet taken), runs.json (the runs taken and their verdicts, the
// last 50).

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

class RemoteGameService {
public:
    struct Options {
        std::string url;               // http://host:port or https://host
        std::filesystem::path folder;  // the player's data folder
        std::string playerName = "Player";
        int retrySeconds = 30;  // between attempts to send what waits, and to ask verdicts
    };
    struct Entry {
        long long rank = 0;
        std::string name;
        long long score = 0;
        std::string player;  // the player's id
    };
    struct Board {
        bool ok = false;
        std::string error;  // why not, in the server's words or the network's
        std::vector<Entry> entries;
        std::optional<long long> rank, score;  // the player's, for a standing
    };
    // A run sent: "sending" (waits on disk), "queued" (the server verifies it), "accepted",
    // "refused" (with the server's reason).
    struct Run {
        std::string id;  // the server's; empty while sending
        long long score = 0;
        std::string status;
        std::string reason;
    };
    using OnSignIn = std::function<void(bool signedIn, const std::string& message)>;
    using OnBoard = std::function<void(const Board&)>;

    // True for "http://host[:port]" and "https://host[:port]" with nothing after; the reason
    // otherwise.
    static bool ValidUrl(std::string_view url, std::string* error);

    explicit RemoteGameService(Options options);
    ~RemoteGameService();
    RemoteGameService(const RemoteGameService&) = delete;
    RemoteGameService& operator=(const RemoteGameService&) = delete;

    // ---- requests (main thread) ----
    void SignIn(OnSignIn onAnswer);
    // Kept on disk at once; sent when signed in and the server answers.
    void SubmitRun(long long score, std::string replay);
    // The top `limit` (1 to 100) of all time, or of this week.
    void RequestBoard(int limit, bool week, OnBoard onAnswer);
    // The player's rank and score with `around` entries either side.
    void RequestStanding(int around, bool week, OnBoard onAnswer);

    // Delivers what has come, in order.
    void Pump();
    // Blocks until something is there for Pump, at most `max` (tools and tests without frames).
    void WaitForNews(std::chrono::milliseconds max);

    // ---- the service's view (main thread) ----
    bool IsSignedIn() const { return mSignedIn; }
    const std::string& playerId() const { return mPlayerId; }
    const std::vector<Run>& Runs() const { return mRuns; }

private:
    struct Job {
        enum class Kind { SignIn, Submit, Board, Standing } kind = Kind::SignIn;
        long long score = 0;
        std::string replay;
        int count = 0;
        bool week = false;
        OnSignIn onSignIn;
        OnBoard onBoard;
    };
    struct News {
        std::function<void()> deliver;  // on the main thread
    };

    void Loop();
    void Work(Job& job);
    bool EnsureAccount(std::string& why);
    void SendWaiting();
    void AskVerdicts();
    void Publish();
    void Post(std::function<void()> deliver);
    void SaveOutbox();
    void SaveRuns();

    Options mOptions;

    // Main thread.
    bool mSignedIn = false;
    std::string mPlayerId;
    std::vector<Run> mRuns;

    // Shared, under mMutex.
    std::mutex mMutex;
    std::condition_variable mWake, mNews;
    std::deque<Job> mJobs;
    std::deque<News> mMail;
    bool mStop = false;

    // The thread's own.
    struct Account {
        std::string id, token, name;
    };
    std::optional<Account> mAccount;
    struct Waiting {
        long long score = 0;
        std::string replay;
    };
    std::vector<Waiting> mOutbox;
    std::vector<Run> mSent;
    bool mWantsSignIn = false;

    std::thread mThread;
};

}  // namespace engine
