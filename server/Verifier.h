#pragma once
// Verifier: plays a submitted replay in the game itself, a child process per run
// (`loglark --headless --replay FILE --report`), and compares what the replay reaches with
// what was claimed. The child runs in a scratch folder of its own, without a network (a new
// network namespace), under limits of processor time, memory, file size and open files, and is
// killed when it outlasts its wall-clock cap. It is started from an argument vector, never
// through a shell.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "server/Store.h"

namespace loglark_server {

struct GameIdentity {
    std::string version;   // the game's version, as its replays' headers give it
    std::string dataHash;  // the hash of the data tables the game plays with
};

struct VerifyLimits {
    int cpuSeconds = 20;                     // processor time of one replay
    std::uint64_t memoryBytes = 2ULL << 30;  // address space; 0: no limit (sanitizer builds)
    std::int64_t wallMs = 60000;             // wall-clock cap
    std::int64_t maxFrames = 216000;         // the longest run verified: an hour at 60 frames a second
};

struct Verdict {
    enum class Kind { Accepted, Refused, Retry };
    Kind kind = Kind::Retry;
    std::string reason;                    // why refused, or why it should be tried again
    bool countAttempt = true;              // Retry: false when the server, not the run, stopped it
    VerifiedRun run;                       // Accepted
    std::optional<std::int64_t> replayed;  // the score the replay reached, when it got that far
};

class Verifier {
public:
    // `scratchRoot`: a folder of the server's own, where each run gets a folder that is removed
    // after it. `workerUser`: when not empty (and the server runs as root), the game runs as
    // this user.
    Verifier(std::string gamePath, std::string scratchRoot, VerifyLimits limits, std::string workerUser);

    // The game's version and data hash, read from the header of a one-frame recording the game
    // makes. Throws with the game's own message when it cannot.
    GameIdentity Probe();

    Verdict Verify(const std::string& replay, std::int64_t claimed, const GameIdentity& known);

    // Kills every game being run and makes Verify answer Retry (not counted) from now on.
    void CancelAll();

    // How the children are kept off the network, for the start-up log.
    const std::string& isolation() const { return mIsolationText; }
    const VerifyLimits& limits() const { return mLimits; }

private:
    struct ChildResult {
        bool started = false;
        std::string startError;
        bool exited = false;
        int status = 0;  // exit status, or the signal
        bool timedOut = false;
        bool cancelled = false;
        std::string out, err;
    };
    enum class Isolation { None, NetNamespace, UserAndNetNamespace };

    ChildResult Run(const std::string& dir, const std::vector<std::string>& args);
    std::string MakeScratch();
    void DetectIsolation();

    std::string mGame;
    std::string mScratchRoot;
    VerifyLimits mLimits;
    Isolation mIsolation = Isolation::None;
    std::string mIsolationText;
    int mUid = -1, mGid = -1;  // the worker user's, when set

    std::mutex mMutex;
    std::set<int> mRunning;  // process groups of the games running
    bool mCancelled = false;
    std::atomic<std::uint64_t> mSerial{0};
};

}  // namespace loglark_server
