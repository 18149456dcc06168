// server_rank_bench: rank queries on a board of a million players, in SQLite and in
// PostgreSQL (a cluster of its own). Loads the players and their best scores straight into the
// store's tables, then times the store's own queries: a rank, the top ten, a player's standing
// with five entries either side; and, for comparison, a rank counted over the best scores
// themselves instead of the per-score counts.
//
//   build/server/bench/server_rank_bench [--rows N] [--queries Q]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "server/Store.h"
#include "server/support/ProcessSupport.h"

using namespace loglark_server;
using Clock = std::chrono::steady_clock;

namespace {

struct Timing {
    double p50 = 0, p99 = 0, mean = 0;
};

Timing Time(int n, const std::function<void(int)>& fn) {
    std::vector<double> us;
    us.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const auto t0 = Clock::now();
        fn(i);
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    std::sort(us.begin(), us.end());
    Timing t;
    t.p50 = us[us.size() / 2];
    t.p99 = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    for (double v : us) t.mean += v / static_cast<double>(us.size());
    return t;
}

void Bench(const char* name, const std::string& url, std::int64_t rows, int queries) {
    Store store(url, 2);
    const auto t0 = Clock::now();
    // Scores from 0 to 2999, spread as a permutation of the players; earlier players reached
    // theirs first. The same statements in both databases.
    store.WithConnection([&](SqlConnection& c) {
        c.Begin();
        c.Exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $1)"
            " INSERT INTO players (id, name, token_hash, created_at) SELECT 'p' || i, 'Player ' || i, '', i FROM n",
            {rows});
        c.Exec(
            "INSERT INTO best (period, player_id, score, run_id, achieved_at)"
            " SELECT 0, id, ((created_at % 9973) * 7919 % 9973) % 3000, id, created_at FROM players");
        c.Exec(
            "INSERT INTO score_counts (period, score, players) SELECT period, score, COUNT(*) FROM best"
            " GROUP BY period, score");
        c.Commit();
        c.Exec("ANALYZE");
    });
    const double load = std::chrono::duration<double>(Clock::now() - t0).count();
    std::mt19937_64 rng(42);
    std::uniform_int_distribution<std::int64_t> player(1, rows), score(0, 2999);
    std::int64_t sink = 0;
    const Timing rank = Time(queries, [&](int) { sink += store.RankOf(0, score(rng)); });
    const Timing top = Time(queries, [&](int) { sink += static_cast<std::int64_t>(store.Top(0, 10).size()); });
    const Timing me = Time(queries, [&](int) {
        const auto st = store.Standing(0, "p" + std::to_string(player(rng)), 5);
        sink += st ? st->rank : 0;
    });
    const Timing naive = Time(std::max(1, queries / 20), [&](int) {
        store.WithConnection([&](SqlConnection& c) {
            sink += c.Exec("SELECT COUNT(*) FROM best WHERE period = 0 AND score > $1", {score(rng)}).rows[0].Int(0);
        });
    });
    std::printf("%-10s %lld players loaded in %.1f s\n", name, static_cast<long long>(rows), load);
    auto line = [](const char* what, const Timing& t) {
        std::printf("  %-44s p50 %8.1f us   p99 %8.1f us   mean %8.1f us\n", what, t.p50, t.p99, t.mean);
    };
    line("rank of a score (per-score counts)", rank);
    line("top 10 with ranks", top);
    line("a player's rank and 5 entries either side", me);
    line("rank by COUNT(*) over the best scores", naive);
    if (sink == -1) std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::int64_t rows = 1000000;
    int queries = 2000;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--rows")
            rows = std::atoll(argv[i + 1]);
        else if (a == "--queries")
            queries = std::atoi(argv[i + 1]);
    }
    if (rows < 1 || queries < 1) {
        std::fprintf(stderr, "usage: server_rank_bench [--rows N] [--queries Q]\n");
        return 2;
    }
    try {
        server_support::TempDir dir;
        Bench("SQLite", dir.path() + "/board.sqlite3", rows, queries);
        if (auto pg = server_support::PgCluster::Start())
            Bench("PostgreSQL", pg->NewDatabase(), rows, queries);
        else
            std::printf("PostgreSQL is not installed: not measured\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "server_rank_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
