#pragma once
// Store: the board's data in one database (SQLite or PostgreSQL, the same schema and the same
// statements): players with the hash of their token, runs with their replay and where they
// stand in the verification queue, and each player's best accepted score of all time and of
// each week, with a count of players per score so that a rank is a short sum at any size.
//
// Safe to use from many threads: each call borrows a connection of its own from a pool.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/Sql.h"

namespace loglark_server {

struct PlayerRecord {
    std::string id;
    std::string name;
    std::string tokenHash;
};

struct RunRecord {
    std::string id;
    std::string playerId;
    std::string status;  // queued, verifying, accepted, refused
    std::int64_t claimed = 0;
    std::optional<std::int64_t> score;  // what the replay reached, once verified
    std::string reason;
    std::int64_t submittedAt = 0;  // milliseconds since 1970
};

// A run taken from the queue by a worker; `attempt` tells this claim from a later one.
struct ClaimedRun {
    std::string id;
    std::string playerId;
    std::string replay;
    std::int64_t claimed = 0;
    std::int64_t attempt = 0;
    std::int64_t submittedAt = 0;
};

struct VerifiedRun {
    std::int64_t score = 0;
    std::int64_t frames = 0;
    std::string death;
    // What the run came to (seed, score, frames, coins, ...) as one fingerprint: the same run
    // sent in another file (a copy with its clock line changed) has the same one.
    std::string key;
};

struct BoardEntry {
    std::int64_t rank = 0;
    std::string playerId;
    std::string name;
    std::int64_t score = 0;
};

struct PlayerStanding {
    std::int64_t rank = 0;
    std::int64_t score = 0;
    std::vector<BoardEntry> around;  // the entries just above, the player, those just below
};

struct QueueCounts {
    std::int64_t waiting = 0;
    std::int64_t verifying = 0;
};

class Store {
public:
    // Opens `connections` connections to `db` and makes the schema where it is missing.
    Store(const std::string& db, int connections);
    ~Store();

    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    SqlDialect dialect() const { return mDialect; }

    void AddPlayer(const PlayerRecord& p, std::int64_t now);
    std::optional<PlayerRecord> FindPlayer(const std::string& id);

    enum class Submitted { New, SameRunAgain, AnotherPlayersRun };
    // Queues a run unless a replay with the same fingerprint is already kept; then `existing`
    // is that run.
    Submitted AddRun(const RunRecord& run, const std::string& replayHash, const std::string& replay,
                     RunRecord& existing);
    std::optional<RunRecord> FindRun(const std::string& id);

    // The oldest waiting run, marked as being verified until `leaseUntil`; none when the queue
    // is empty.
    std::optional<ClaimedRun> ClaimRun(std::int64_t now, std::int64_t leaseUntil);
    // Ends a claim. An accepted run enters the all-time board and the board of the week it was
    // submitted in. Lost: the claim was no longer this one (another took the run over).
    // SameRun: a run with the same fingerprint was accepted before; nothing changed.
    enum class Accepted { Yes, SameRun, Lost };
    Accepted Accept(const ClaimedRun& run, const VerifiedRun& result, std::int64_t now, std::int64_t verifyMs);
    bool Refuse(const ClaimedRun& run, const std::string& reason, std::optional<std::int64_t> score, std::int64_t now,
                std::int64_t verifyMs);
    // Puts a claimed run back in the queue. `countAttempt` false: the attempt was not the run's
    // fault (the server stopped), so it does not count towards giving up.
    void Requeue(const ClaimedRun& run, bool countAttempt);
    // Runs being verified whose lease ran out, or (`all`) every one of them, go back to the
    // queue; the number moved.
    std::int64_t RequeueStale(std::int64_t now, bool all);
    // Deletes refused runs verified before `before`; the number deleted.
    std::int64_t ForgetRefused(std::int64_t before);

    QueueCounts Queue();

    // Period 0 is all time; a week is WeekOf(milliseconds).
    static std::int64_t WeekOf(std::int64_t ms);
    std::vector<BoardEntry> Top(std::int64_t period, int limit);
    std::optional<PlayerStanding> Standing(std::int64_t period, const std::string& playerId, int around);
    // 1 + the number of players with a higher best score in the period.
    std::int64_t RankOf(std::int64_t period, std::int64_t score);

    // A connection for the benchmark's bulk loading and the tests' inspection.
    void WithConnection(const std::function<void(SqlConnection&)>& fn) {
        Lease c(*this);
        fn(*c);
    }

private:
    class Lease {
    public:
        explicit Lease(Store& s);
        ~Lease();
        SqlConnection* operator->() { return mConn.get(); }
        SqlConnection& operator*() { return *mConn; }

    private:
        Store& mStore;
        std::unique_ptr<SqlConnection> mConn;
    };
    // Runs `fn` in a write transaction, again once when a PostgreSQL serialization or unique
    // race makes it fail; commits when it returns.
    template <class F>
    auto InTransaction(F&& fn);

    void CreateSchema(SqlConnection& c);
    static void EnterBoard(SqlConnection& c, std::int64_t period, const std::string& playerId, std::int64_t score,
                           const std::string& runId, std::int64_t at);
    static std::int64_t RankOn(SqlConnection& c, std::int64_t period, std::int64_t score);

    SqlDialect mDialect = SqlDialect::Sqlite;
    std::mutex mMutex;
    std::condition_variable mFree;
    std::vector<std::unique_ptr<SqlConnection>> mPool;
};

}  // namespace loglark_server
