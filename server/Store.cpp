/*
 * Keeps players, runs and best scores in SQL tables behind a pool of connections. A run is
 * inserted as queued by AddRun, taken by ClaimRun, and then leaves the verifying state through
 * Accept, Refuse, Requeue or RequeueStale. Accept also feeds `best` and `score_counts`, which Top,
 * Standing and RankOf read, so those two tables must change in one transaction. The attempt number
 * handed out by ClaimRun ties the later calls to that claim, and a call whose claim has passed on
 * changes nothing.
 */
#include "server/Store.h"

#include <map>
#include <utility>

namespace loglark_server {

namespace {

// One schema for both databases: TEXT and BIGINT mean the same to each, ids are made by the
// server, and times are milliseconds since 1970.
const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS players ("
    " id TEXT PRIMARY KEY,"
    " name TEXT NOT NULL,"
    " token_hash TEXT NOT NULL,"
    " created_at BIGINT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS runs ("
    " id TEXT PRIMARY KEY,"
    " player_id TEXT NOT NULL REFERENCES players(id),"
    " replay_hash TEXT NOT NULL UNIQUE,"
    " replay TEXT NOT NULL,"
    " claimed BIGINT NOT NULL,"
    " status TEXT NOT NULL,"
    " reason TEXT NOT NULL DEFAULT '',"
    " score BIGINT,"
    " frames BIGINT,"
    " death TEXT,"
    " attempts BIGINT NOT NULL DEFAULT 0,"
    " submitted_at BIGINT NOT NULL,"
    " verified_at BIGINT,"
    " verify_ms BIGINT,"
    " lease_until BIGINT,"
    " run_key TEXT)",
    // An accepted run's fingerprint, once: a copy in another file is the same run.
    "CREATE UNIQUE INDEX IF NOT EXISTS runs_key ON runs (run_key)",
    // The queue in order, and the counts of waiting runs, read only the runs of one status.
    "CREATE INDEX IF NOT EXISTS runs_queue ON runs (status, submitted_at, id)",
    "CREATE INDEX IF NOT EXISTS runs_player ON runs (player_id, submitted_at)",
    // Each player's best accepted run: period 0 is all time, any other a week (Store::WeekOf).
    "CREATE TABLE IF NOT EXISTS best ("
    " period BIGINT NOT NULL,"
    " player_id TEXT NOT NULL REFERENCES players(id),"
    " score BIGINT NOT NULL,"
    " run_id TEXT NOT NULL,"
    " achieved_at BIGINT NOT NULL,"
    " PRIMARY KEY (period, player_id))",
    "CREATE INDEX IF NOT EXISTS best_order ON best (period, score DESC, achieved_at, player_id)",
    // How many players have each best score: a rank is one plus the sum above a score, a few
    // hundred rows whatever the number of players.
    "CREATE TABLE IF NOT EXISTS score_counts ("
    " period BIGINT NOT NULL,"
    " score BIGINT NOT NULL,"
    " players BIGINT NOT NULL,"
    " PRIMARY KEY (period, score))",
};

// CreateSchema stores this in an empty `meta` and refuses a database that holds another value.
// CREATE TABLE IF NOT EXISTS leaves an existing table as it is, so a change of columns above does
// not reach old databases by itself.
constexpr const char* kSchemaVersion = "1";

// Reads the cells by position, so the order here and in kRunColumns must change together. A NULL
// score stays empty, because Int would turn it into 0, which is also a possible score.
RunRecord RunFromRow(const SqlRow& r) {
    RunRecord run;
    run.id = r.Text(0);
    run.playerId = r.Text(1);
    run.status = r.Text(2);
    run.claimed = r.Int(3);
    if (!r.Null(4)) run.score = r.Int(4);
    run.reason = r.Text(5);
    run.submittedAt = r.Int(6);
    return run;
}

constexpr const char* kRunColumns = "id, player_id, status, claimed, score, reason, submitted_at";

}  // namespace

// Waits without a time limit until a connection is free. A thread that already holds a lease must
// not take a second one: with a pool of one it would wait for itself forever. Helpers used under a
// lease, such as RankOn and EnterBoard, therefore take the connection as a parameter.
Store::Lease::Lease(Store& s) : mStore(s) {
    std::unique_lock lock(s.mMutex);
    s.mFree.wait(lock, [&] { return !s.mPool.empty(); });
    mConn = std::move(s.mPool.back());
    s.mPool.pop_back();
}

Store::Lease::~Lease() {
    {
        std::lock_guard lock(mStore.mMutex);
        mStore.mPool.push_back(std::move(mConn));
    }
    // Notified after the mutex is released, so the woken thread can take it at once. One
    // connection came back, so one waiter is enough.
    mStore.mFree.notify_one();
}

// The first connection makes the schema before the others open. The pool is filled without the
// mutex, as no other thread can hold this Store yet. A count below 1 becomes 1, since with an
// empty pool every Lease would block.
Store::Store(const std::string& db, int connections) {
    if (connections < 1) connections = 1;
    auto first = OpenSqlConnection(db);
    mDialect = first->dialect();
    CreateSchema(*first);
    mPool.push_back(std::move(first));
    for (int i = 1; i < connections; ++i) mPool.push_back(OpenSqlConnection(db));
}

Store::~Store() = default;

// `fn` may run up to five times, each time in a fresh transaction on the same connection, so it
// must do nothing that a rollback cannot undo. Its result is returned only after the commit has
// succeeded.
template <class F>
auto Store::InTransaction(F&& fn) {
    Lease c(*this);
    for (int attempt = 0;; ++attempt) {
        // Outside the try: when Begin throws, the error goes straight to the caller with no
        // rollback and no further attempt.
        c->Begin();
        try {
            if constexpr (std::is_void_v<decltype(fn(*c))>) {
                fn(*c);
                c->Commit();
                return;
            } else {
                auto result = fn(*c);
                c->Commit();
                return result;
            }
        } catch (const SqlError& e) {
            c->Rollback();
            // Two writers on PostgreSQL: a deadlock, or both adding the same best row.
            const bool race = e.kind() == SqlError::Kind::Retry ||
                              (e.kind() == SqlError::Kind::Unique && mDialect == SqlDialect::Postgres);
            // Attempts count from 0, so the fifth failure is passed on. On SQLite a unique error
            // is passed on at once: writers take turns there, and a rerun would meet the same row.
            if (!race || attempt >= 4) throw;
        } catch (...) {
            c->Rollback();
            throw;
        }
    }
}

void Store::CreateSchema(SqlConnection& c) {
    c.Begin();
    try {
        // Each statement does nothing when its table or index exists, so this runs at every start.
        for (const char* sql : kSchema) c.Exec(sql);
        const SqlResult v = c.Exec("SELECT value FROM meta WHERE key = 'schema'");
        if (v.rows.empty()) {
            c.Exec("INSERT INTO meta (key, value) VALUES ('schema', $1)", {std::string(kSchemaVersion)});
        } else if (v.rows[0].Text(0) != kSchemaVersion) {
            // Thrown inside the try, so the rollback also takes back any table just created in a
            // database of another schema.
            throw SqlError("the database holds schema " + v.rows[0].Text(0) + ", this server knows schema " +
                           kSchemaVersion);
        }
        c.Commit();
    } catch (...) {
        c.Rollback();
        throw;
    }
}

void Store::AddPlayer(const PlayerRecord& p, std::int64_t now) {
    Lease c(*this);
    c->Exec("INSERT INTO players (id, name, token_hash, created_at) VALUES ($1, $2, $3, $4)",
            {p.id, p.name, p.tokenHash, now});
}

std::optional<PlayerRecord> Store::FindPlayer(const std::string& id) {
    Lease c(*this);
    const SqlResult r = c->Exec("SELECT id, name, token_hash FROM players WHERE id = $1", {id});
    if (r.rows.empty()) return std::nullopt;
    return PlayerRecord{r.rows[0].Text(0), r.rows[0].Text(1), r.rows[0].Text(2)};
}

// Inserts first and lets the unique constraint on replay_hash decide, so two equal replays sent at
// the same moment cannot both get in. Only on a clash is the kept run read, and its owner tells a
// repeat from another player's copy. `existing` is left untouched for a new run.
Store::Submitted Store::AddRun(const RunRecord& run, const std::string& replayHash, const std::string& replay,
                               RunRecord& existing) {
    Lease c(*this);
    try {
        c->Exec(
            "INSERT INTO runs (id, player_id, replay_hash, replay, claimed, status, submitted_at)"
            " VALUES ($1, $2, $3, $4, $5, 'queued', $6)",
            {run.id, run.playerId, replayHash, replay, run.claimed, run.submittedAt});
        return Submitted::New;
    } catch (const SqlError& e) {
        if (e.kind() != SqlError::Kind::Unique) throw;
    }
    const SqlResult r =
        c->Exec(std::string("SELECT ") + kRunColumns + " FROM runs WHERE replay_hash = $1", {replayHash});
    // No row matches when ForgetRefused deleted the run between the two statements, or when the
    // clash was on the id and not on the replay.
    if (r.rows.empty()) throw SqlError("a run with the same replay vanished while being compared");
    existing = RunFromRow(r.rows[0]);
    return existing.playerId == run.playerId ? Submitted::SameRunAgain : Submitted::AnotherPlayersRun;
}

std::optional<RunRecord> Store::FindRun(const std::string& id) {
    Lease c(*this);
    const SqlResult r = c->Exec(std::string("SELECT ") + kRunColumns + " FROM runs WHERE id = $1", {id});
    if (r.rows.empty()) return std::nullopt;
    return RunFromRow(r.rows[0]);
}

// Picks and marks the run in one statement, so no second worker can take it in between. The raised
// `attempts` comes back as ClaimedRun::attempt. Say a run is claimed as attempt 1, its lease runs
// out, and it is claimed again as attempt 2: an Accept or Refuse from the first worker still
// carries 1 and matches no row.
std::optional<ClaimedRun> Store::ClaimRun(std::int64_t /*now*/, std::int64_t leaseUntil) {
    // PostgreSQL: several servers may share the queue, and each skips the runs another is
    // taking. SQLite: the statement holds the write lock.
    const std::string sql = std::string(
                                "UPDATE runs SET status = 'verifying', attempts = attempts + 1, lease_until = $1"
                                " WHERE id = (SELECT id FROM runs WHERE status = 'queued'"
                                " ORDER BY submitted_at, id LIMIT 1") +
                            (mDialect == SqlDialect::Postgres ? " FOR UPDATE SKIP LOCKED" : "") +
                            ") AND status = 'queued'"
                            " RETURNING id, player_id, replay, claimed, attempts, submitted_at";
    Lease c(*this);
    const SqlResult r = c->Exec(sql, {leaseUntil});
    if (r.rows.empty()) return std::nullopt;
    const SqlRow& row = r.rows[0];
    return ClaimedRun{row.Text(0), row.Text(1), row.Text(2), row.Int(3), row.Int(4), row.Int(5)};
}

std::int64_t Store::WeekOf(std::int64_t ms) {
    // Weeks start on Monday 00:00 UTC; 1970-01-01 was a Thursday.
    constexpr std::int64_t kWeek = 7LL * 86400 * 1000, kShift = 3LL * 86400 * 1000;
    // Moves the zero point back to Monday 1969-12-29, so that whole weeks divide evenly.
    const std::int64_t t = ms + kShift;
    // Division in C++ cuts towards zero, so negative times need the second form to round down. The
    // final + 1 keeps 0 free for the all-time board from that Monday on: ms = 0 gives 3 days / 7 +
    // 1 = 1, and Monday 1970-01-05 gives 7 / 7 + 1 = 2.
    return (t >= 0 ? t / kWeek : (t - kWeek + 1) / kWeek) + 1;
}

// Must run inside a transaction: `best` holds one row per player and period, and `score_counts`
// must add up to the same players. When a best goes from 500 to 700, the count at 500 drops by one
// and the count at 700 rises by one.
void Store::EnterBoard(SqlConnection& c, std::int64_t period, const std::string& playerId, std::int64_t score,
                       const std::string& runId, std::int64_t at) {
    const bool pg = c.dialect() == SqlDialect::Postgres;
    // FOR UPDATE holds the player's row until the commit, so two accepted runs cannot both replace
    // the same old score. A first entry has no row to lock; there the primary key makes the second
    // insert fail, and InTransaction runs it again.
    const SqlResult old =
        c.Exec(std::string("SELECT score FROM best WHERE period = $1 AND player_id = $2") + (pg ? " FOR UPDATE" : ""),
               {period, playerId});
    if (!old.rows.empty()) {
        const std::int64_t before = old.rows[0].Int(0);
        // An equal score does not replace the entry, so the row keeps its run and its time, which
        // decides the order among ties.
        if (score <= before) return;
        c.Exec("UPDATE best SET score = $3, run_id = $4, achieved_at = $5 WHERE period = $1 AND player_id = $2",
               {period, playerId, score, runId, at});
        c.Exec("UPDATE score_counts SET players = players - 1 WHERE period = $1 AND score = $2", {period, before});
        // Drops counts that reached zero, so the table holds only scores that a rank has to sum.
        c.Exec("DELETE FROM score_counts WHERE period = $1 AND score = $2 AND players <= 0", {period, before});
    } else {
        c.Exec("INSERT INTO best (period, player_id, score, run_id, achieved_at) VALUES ($1, $2, $3, $4, $5)",
               {period, playerId, score, runId, at});
    }
    c.Exec(
        "INSERT INTO score_counts (period, score, players) VALUES ($1, $2, 1)"
        " ON CONFLICT (period, score) DO UPDATE SET players = score_counts.players + 1",
        {period, score});
}

// The run's new status and both board entries are committed together or not at all. Yes is the
// only outcome that writes; after SameRun the run is still 'verifying', and the caller has to end
// the claim in another way.
Store::Accepted Store::Accept(const ClaimedRun& run, const VerifiedRun& result, std::int64_t now,
                              std::int64_t verifyMs) {
    return InTransaction([&](SqlConnection& c) {
        // Two servers on PostgreSQL can both pass this check with the same key. The unique index
        // then stops the later update, and the rerun finds the other run here and returns SameRun.
        const SqlResult same = c.Exec("SELECT id FROM runs WHERE run_key = $1 AND id <> $2", {result.key, run.id});
        if (!same.rows.empty()) return Accepted::SameRun;
        const SqlResult done = c.Exec(
            "UPDATE runs SET status = 'accepted', score = $3, frames = $4, death = $5, reason = '',"
            " verified_at = $6, verify_ms = $7, lease_until = NULL, run_key = $8"
            " WHERE id = $1 AND status = 'verifying' AND attempts = $2",
            {run.id, run.attempt, result.score, result.frames, result.death, now, verifyMs, result.key});
        // Checked before the boards are touched, so a claim that has passed on cannot enter a
        // score.
        if (done.changed != 1) return Accepted::Lost;
        // Both entries use the submission time, not `now`: a run sent on Sunday and verified on
        // Monday counts for the week that ended.
        EnterBoard(c, 0, run.playerId, result.score, run.id, run.submittedAt);
        EnterBoard(c, WeekOf(run.submittedAt), run.playerId, result.score, run.id, run.submittedAt);
        return Accepted::Yes;
    });
}

// Returns false when the claim is no longer this one; the row then stays as it is.
bool Store::Refuse(const ClaimedRun& run, const std::string& reason, std::optional<std::int64_t> score,
                   std::int64_t now, std::int64_t verifyMs) {
    Lease c(*this);
    // The score the replay reached, when it got that far.
    const std::string sql = std::string(
                                "UPDATE runs SET status = 'refused', reason = $3, verified_at = $4,"
                                " verify_ms = $5, lease_until = NULL") +
                            (score ? ", score = $6" : "") + " WHERE id = $1 AND status = 'verifying' AND attempts = $2";
    std::vector<SqlValue> params{run.id, run.attempt, reason, now, verifyMs};
    // $6 stands in the statement only when there is a score, so the value is added under the same
    // condition and last.
    if (score) params.emplace_back(*score);
    const SqlResult done = c->Exec(sql, params);
    return done.changed == 1;
}

// Taking one off undoes the step made by ClaimRun: a run claimed as attempt 3 goes back to 2, and
// its next claim is 3 again. With `countAttempt` it stays at 3 and the next is 4.
void Store::Requeue(const ClaimedRun& run, bool countAttempt) {
    Lease c(*this);
    c->Exec(
        "UPDATE runs SET status = 'queued', lease_until = NULL, attempts = attempts - $3"
        " WHERE id = $1 AND status = 'verifying' AND attempts = $2",
        {run.id, run.attempt, std::int64_t{countAttempt ? 0 : 1}});
}

// `attempts` is kept, so a lease that ran out counts as a try. `all` ignores the leases and also
// takes runs still being worked on; their Accept then finds no 'verifying' row and returns Lost.
std::int64_t Store::RequeueStale(std::int64_t now, bool all) {
    Lease c(*this);
    if (all) return c->Exec("UPDATE runs SET status = 'queued', lease_until = NULL WHERE status = 'verifying'").changed;
    return c
        ->Exec(
            "UPDATE runs SET status = 'queued', lease_until = NULL WHERE status = 'verifying'"
            " AND lease_until < $1",
            {now})
        .changed;
}

// Deleting the row also frees its replay_hash, so the same replay can be submitted again
// afterwards.
std::int64_t Store::ForgetRefused(std::int64_t before) {
    Lease c(*this);
    return c->Exec("DELETE FROM runs WHERE status = 'refused' AND verified_at < $1", {before}).changed;
}

QueueCounts Store::Queue() {
    Lease c(*this);
    QueueCounts q;
    const SqlResult r =
        c->Exec("SELECT status, COUNT(*) FROM runs WHERE status = 'queued' OR status = 'verifying' GROUP BY status");
    // A status without runs gives no row, and its count keeps the default 0.
    for (const SqlRow& row : r.rows) (row.Text(0) == "queued" ? q.waiting : q.verifying) = row.Int(1);
    return q;
}

// With one player at 900 and two at 800, a score of 700 ranks 1 + 3 = 4, and both players at 800
// rank 1 + 1 = 2. The score itself need not be on the board. COALESCE turns the NULL sum of no
// rows into 0.
std::int64_t Store::RankOn(SqlConnection& c, std::int64_t period, std::int64_t score) {
    const SqlResult r =
        c.Exec("SELECT COALESCE(SUM(players), 0) FROM score_counts WHERE period = $1 AND score > $2", {period, score});
    return 1 + (r.rows.empty() ? 0 : r.rows[0].Int(0));
}

std::int64_t Store::RankOf(std::int64_t period, std::int64_t score) {
    Lease c(*this);
    return RankOn(*c, period, score);
}

// Only the first entry's rank is queried; the rest follow from their places. Scores 900, 800, 800,
// 700 get ranks 1, 2, 2 and 4: the last is at index 3, plus the first rank 1.
std::vector<BoardEntry> Store::Top(std::int64_t period, int limit) {
    Lease c(*this);
    const SqlResult r = c->Exec(
        "SELECT b.player_id, p.name, b.score FROM best b JOIN players p ON p.id = b.player_id"
        " WHERE b.period = $1 ORDER BY b.score DESC, b.achieved_at, b.player_id LIMIT $2",
        {period, std::int64_t{limit}});
    std::vector<BoardEntry> out;
    out.reserve(r.rows.size());
    for (std::size_t i = 0; i < r.rows.size(); ++i) {
        BoardEntry e{0, r.rows[i].Text(0), r.rows[i].Text(1), r.rows[i].Int(2)};
        // Equal scores share a rank; the list starts at the top, so the next score's rank is
        // its place.
        if (i == 0)
            e.rank = RankOn(*c, period, e.score);
        else
            e.rank = e.score == out.back().score ? out.back().rank : static_cast<std::int64_t>(i) + out.front().rank;
        out.push_back(std::move(e));
    }
    return out;
}

// Gives the player with up to `around` neighbours on each side, or nothing when the player has no
// entry in the period. The neighbours come from range queries starting at the player's own place,
// so the board is not read from the top.
std::optional<PlayerStanding> Store::Standing(std::int64_t period, const std::string& playerId, int around) {
    Lease c(*this);
    const SqlResult me = c->Exec(
        "SELECT b.score, b.achieved_at, p.name FROM best b JOIN players p ON p.id = b.player_id"
        " WHERE b.period = $1 AND b.player_id = $2",
        {period, playerId});
    if (me.rows.empty()) return std::nullopt;
    const std::int64_t score = me.rows[0].Int(0), at = me.rows[0].Int(1);
    const std::int64_t k = around;
    const char* kSelect = "SELECT b.player_id, p.name, b.score FROM best b JOIN players p ON p.id = b.player_id";
    // The limit goes in as the last parameter and its placeholder number is the new count: four
    // parameters make it LIMIT $5. `where` must therefore number its own from $1 without gaps.
    auto take = [&](const std::string& where, const std::string& order, const std::vector<SqlValue>& params,
                    std::int64_t limit) {
        std::vector<SqlValue> all = params;
        all.emplace_back(limit);
        const std::string sql =
            std::string(kSelect) + " WHERE " + where + " ORDER BY " + order + " LIMIT $" + std::to_string(all.size());
        return c->Exec(sql, all).rows;
    };
    // Nearest first on each side: the same score reached earlier, then higher scores.
    std::vector<SqlRow> above, below;
    if (k > 0) {
        // Compares time and id as a pair, the tie order that Top uses. Sorting backwards makes
        // LIMIT keep the ties closest to the player.
        above = take("b.period = $1 AND b.score = $2 AND (b.achieved_at, b.player_id) < ($3, $4)",
                     "b.achieved_at DESC, b.player_id DESC", {period, score, at, playerId}, k);
        if (static_cast<std::int64_t>(above.size()) < k) {
            // Fills the remaining places from higher scores: the lowest of them first, and among
            // equals the latest, which stands lowest on the board.
            auto more = take("b.period = $1 AND b.score > $2", "b.score, b.achieved_at DESC, b.player_id DESC",
                             {period, score}, k - static_cast<std::int64_t>(above.size()));
            above.insert(above.end(), more.begin(), more.end());
        }
        below = take("b.period = $1 AND b.score = $2 AND (b.achieved_at, b.player_id) > ($3, $4)",
                     "b.achieved_at, b.player_id", {period, score, at, playerId}, k);
        if (static_cast<std::int64_t>(below.size()) < k) {
            auto more = take("b.period = $1 AND b.score < $2", "b.score DESC, b.achieved_at, b.player_id",
                             {period, score}, k - static_cast<std::int64_t>(below.size()));
            below.insert(below.end(), more.begin(), more.end());
        }
    }
    std::map<std::int64_t, std::int64_t> ranks;
    // Neighbours often share a score, so each rank is queried once per distinct score and kept in
    // `ranks`.
    auto rank = [&](std::int64_t s) {
        auto it = ranks.find(s);
        if (it == ranks.end()) it = ranks.emplace(s, RankOn(*c, period, s)).first;
        return it->second;
    };
    PlayerStanding st;
    st.score = score;
    st.rank = rank(score);
    auto entry = [&](const SqlRow& r) { return BoardEntry{rank(r.Int(2)), r.Text(0), r.Text(1), r.Int(2)}; };
    // `above` runs from the player upwards, so it is read backwards to give board order: with two
    // on each side and the player in place 5, the list reads 3, 4, 5, 6, 7.
    for (auto it = above.rbegin(); it != above.rend(); ++it) st.around.push_back(entry(*it));
    st.around.push_back(BoardEntry{st.rank, playerId, me.rows[0].Text(2), score});
    for (const SqlRow& r : below) st.around.push_back(entry(r));
    return st;
}

}  // namespace loglark_server
