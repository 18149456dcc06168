// server_load: a bounded load test of loglark-server on 127.0.0.1, on SQLite and on a
// PostgreSQL of its own. New players register and submit real recorded bot runs at a steady
// rate while readers ask for the board and their standing; then the queue drains. It reports
// the submissions the API took per second, the p50/p99 of every call while the workers verify,
// the verifications per worker (core) per second, and stops by itself: at most --seconds of
// submitting and --max-submissions, then at most two minutes of draining.
//
//   build/server/bench/server_load [--seconds 20] [--rate 10] [--workers 3] [--seeds 40]
//                                  [--readers 2] [--max-submissions 2000] [--db sqlite|postgres|both]

#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "server/support/ProcessSupport.h"

using json = nlohmann::json;
using Clock = std::chrono::steady_clock;
using namespace server_support;

namespace {

// With these defaults 20 s at 10 a second asks for 200 submissions, well under the cap of 2000;
// --rate 200 would ask for 4000 and be cut to 2000.
struct Settings {
    double seconds = 20, rate = 10;
    int workers = 3, seeds = 40, readers = 2, maxSubmissions = 2000;
    std::string db = "both";
};

// Collects raw samples from the reader and submitter threads at once, so both methods hold the
// mutex. Keeping every sample, rather than buckets, makes the percentiles exact at the cost of
// memory that grows with the calls.
class Latencies {
public:
    void Add(const std::string& call, double ms) {
        std::lock_guard lock(mMutex);
        mMs[call].push_back(ms);
    }
    void Print() {
        std::lock_guard lock(mMutex);
        // A name enters the map together with its first sample, so v is not empty here and
        // v.size() - 1 cannot wrap. With 200 samples p50 is index 100 and p99 index 198; with one
        // sample both are index 0.
        for (auto& [call, v] : mMs) {
            std::sort(v.begin(), v.end());
            std::printf("  %-22s %6zu calls   p50 %7.2f ms   p99 %7.2f ms\n", call.c_str(), v.size(), v[v.size() / 2],
                        v[std::min(v.size() - 1, v.size() * 99 / 100)]);
        }
    }

private:
    std::mutex mMutex;
    std::map<std::string, std::vector<double>> mMs;
};

// A distinct file of the same run: another wall clock at the start (the run does not change,
// so the second copy is refused as the same run, after a full verification).
std::string Variant(const std::string& replay, int n) {
    // The replay must hold a clock line with a newline on both sides. `at` is the newline before
    // it, hence the search for its end from at + 1.
    const auto at = replay.find("\nclock ");
    const auto end = replay.find('\n', at + 1);
    char clock[64];
    // Counts n as seconds through January: 90061 gives day 02, 01:01:01. The day wraps after 28,
    // so clocks stay distinct for n below 28 * 86400 = 2419200, far beyond the default cap.
    std::snprintf(clock, sizeof clock, "\nclock 2026-01-%02dT%02d:%02d:%02d+00:00", 1 + n / 86400 % 28, n / 3600 % 24,
                  n / 60 % 60, n % 60);
    // The clock text brings its own leading newline, and the tail starts with the one that ended
    // the old line, so the line structure is kept.
    return replay.substr(0, at) + clock + replay.substr(end);
}

// Each thread makes one of these and keeps its connection, so the times measured are mostly
// requests, not connects. Without the no-delay option small packets could be held back and inflate
// the latencies.
httplib::Client Client(int port) {
    httplib::Client c("127.0.0.1", port);
    c.set_read_timeout(60, 0);
    c.set_keep_alive(true);
    c.set_tcp_nodelay(true);
    return c;
}

// Measures one database from start to finish with a server process of its own. The temporary
// folder is declared first and the server is reaped before each return, so its log and scratch
// folder are not removed under it.
void Run(const char* name, const std::string& url, const Settings& s, const std::vector<Recorded>& runs) {
    TempDir dir;
    const ServerHandle h =
        SpawnServer(LOGLARK_SERVER_EXE,
                    {"--db", url, "--workers", std::to_string(s.workers), "--quiet", "--scratch", dir.path(),
                     "--rate-register", "0/h", "--rate-submit-player", "0/h", "--rate-submit-address", "0/h"},
                    dir.path() + "/server.log");
    if (!h.error.empty()) {
        std::fprintf(stderr, "%s\n", h.error.c_str());
        // SpawnServer can report an error for a process that did start but never said where it
        // listens; that one has to be killed and reaped. The pid test matters: kill with -1 would
        // signal every process this user may signal.
        if (h.pid > 0) kill(h.pid, SIGKILL), waitpid(h.pid, nullptr, 0);
        return;
    }
    Latencies lat;
    std::atomic<bool> submitting{true};
    std::mutex tokensMutex;
    std::vector<std::string> tokens;
    std::atomic<int> taken{0}, turnedAway{0};

    std::vector<std::thread> readers;
    for (int r = 0; r < s.readers; ++r) {
        // The reader number is captured by value because the loop variable changes while the
        // thread starts; as the seed it gives each reader its own repeatable picks.
        readers.emplace_back([&, r] {
            auto c = Client(h.port);
            std::mt19937 rng(static_cast<unsigned>(r));
            auto next = Clock::now();
            while (submitting) {
                // Due times advance from the previous due time, not from the end of the call.
                // After a 50 ms answer the next two reads are already due and go out without
                // sleeping, so slow answers do not quietly lower the load.
                next += std::chrono::milliseconds(20);  // 50 reads a second each
                std::this_thread::sleep_until(next);
                auto t0 = Clock::now();
                c.Get("/v1/board?limit=10");
                lat.Add("GET /v1/board", std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                std::string token;
                {
                    std::lock_guard lock(tokensMutex);
                    // The token is copied under the lock, since a submitter's push_back may move
                    // the strings. The lock is released before the request, so a slow answer does
                    // not hold up the submitters.
                    if (!tokens.empty()) token = tokens[rng() % tokens.size()];
                }
                if (token.empty()) continue;
                t0 = Clock::now();
                c.Get("/v1/board/me", {{"Authorization", "Bearer " + token}});
                lat.Add("GET /v1/board/me", std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            }
        });
    }

    // Submitters: four clients share the steady rate.
    const auto start = Clock::now();
    const int total = std::min<int>(s.maxSubmissions, static_cast<int>(s.seconds * s.rate));
    std::atomic<int> nextIndex{0};
    std::vector<std::thread> submitters;
    for (int t = 0; t < 4; ++t) {
        submitters.emplace_back([&] {
            auto c = Client(h.port);
            // The atomic increment gives each index to one thread. The index also picks the
            // player's name, the recorded run and the clock variant; a thread that draws total or
            // more is done.
            for (int i; (i = nextIndex++) < total;) {
                // Due times count from the common start: at 10 a second, index 25 goes out at 2.5
                // s. A late thread sends at once without shifting the later ones, but at most four
                // submissions are in flight, so a slow server shows as a lower measured rate.
                std::this_thread::sleep_until(start + std::chrono::duration<double>(i / s.rate));
                auto t0 = Clock::now();
                auto reg =
                    c.Post("/v1/players", json{{"name", "Load " + std::to_string(i)}}.dump(), "application/json");
                lat.Add("POST /v1/players", std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                if (!reg || reg->status != 201) {
                    ++turnedAway;
                    continue;
                }
                const std::string token = json::parse(reg->body)["token"];
                // Runs are reused in turn: with 40 seeds, index 40 sends run 0 again under another
                // clock.
                const Recorded& run = runs[static_cast<std::size_t>(i) % runs.size()];
                const std::string body = json{{"score", run.score}, {"replay", Variant(run.replay, i)}}.dump();
                t0 = Clock::now();
                auto sub = c.Post("/v1/runs", {{"Authorization", "Bearer " + token}}, body, "application/json");
                lat.Add("POST /v1/runs", std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                // 202 only means the run was accepted for verification; the verdict comes later
                // and is read from the stats.
                if (sub && sub->status == 202)
                    ++taken;
                else
                    ++turnedAway;
                // Published after the run is posted, whatever the answer, so readers ask for the
                // standing of players who have already submitted.
                std::lock_guard lock(tokensMutex);
                tokens.push_back(token);
            }
        });
    }
    // Submitters are joined before the flag drops, so the readers keep up their load for the whole
    // submitting period.
    for (auto& t : submitters) t.join();
    const double submitSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    submitting = false;
    for (auto& t : readers) t.join();

    // Drain: until the queue is empty, two minutes at most.
    auto c = Client(h.port);
    json stats;
    const auto drainDeadline = Clock::now() + std::chrono::minutes(2);
    for (;;) {
        auto r = c.Get("/v1/stats");
        if (r && r->status == 200) stats = json::parse(r->body);
        // Both counts must be zero: with nothing waiting, a worker may still hold a run. The
        // is_object test covers the time before the first good answer; after a failed call the
        // last good stats stay in use.
        if (stats.is_object() && stats["queue"]["waiting"] == 0 && stats["queue"]["verifying"] == 0) break;
        if (Clock::now() > drainDeadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // Counted from the first submission, so the verification rate covers submitting and draining
    // together, to within the 100 ms polling step.
    const double allSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    kill(h.pid, SIGTERM);
    waitpid(h.pid, nullptr, 0);

    const auto& q = stats["queue"];
    const int verified = q["accepted"].get<int>() + q["refused"].get<int>();
    std::printf("%s: %d submissions at %.1f/s over %.1f s (%d turned away), %d workers\n", name, taken.load(),
                taken / submitSeconds, submitSeconds, turnedAway.load(), s.workers);
    // For example, 200 verdicts in 25 s with 3 workers print as 8.00 runs/s and 2.67 per worker.
    std::printf(
        "  verified %d (accepted %d, refused %d as copies of a run already counted) in %.1f s: %.2f runs/s,"
        " %.2f per worker per second\n",
        verified, q["accepted"].get<int>(), q["refused"].get<int>(), allSeconds, verified / allSeconds,
        verified / allSeconds / s.workers);
    std::printf("  a verification: mean %lld ms, p50 %lld ms, p99 %lld ms, max %lld ms\n",
                static_cast<long long>(stats["verifyMs"]["mean"]), static_cast<long long>(stats["verifyMs"]["p50"]),
                static_cast<long long>(stats["verifyMs"]["p99"]), static_cast<long long>(stats["verifyMs"]["max"]));
    std::printf("  the API's answers while the workers verify:\n");
    lat.Print();
}

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--seconds")
            s.seconds = std::min(600.0, std::atof(v.c_str()));
        else if (a == "--rate")
            s.rate = std::atof(v.c_str());
        else if (a == "--workers")
            s.workers = std::atoi(v.c_str());
        else if (a == "--seeds")
            s.seeds = std::atoi(v.c_str());
        else if (a == "--readers")
            s.readers = std::atoi(v.c_str());
        else if (a == "--max-submissions")
            s.maxSubmissions = std::atoi(v.c_str());
        else if (a == "--db")
            s.db = v;
    }
    if (s.seconds <= 0 || s.rate <= 0 || s.workers < 1 || s.seeds < 1 || s.readers < 0) {
        std::fprintf(stderr, "server_load: bad settings\n");
        return 2;
    }
    try {
        TempDir dir;
        std::printf("recording %d bot runs...\n", s.seeds);
        std::vector<Recorded> runs(static_cast<std::size_t>(s.seeds));
        // Each recorder draws an index and writes only that slot of the presized vector, so the
        // results need no lock. Failures travel in the error field and are thrown from this thread
        // after the joins.
        std::atomic<int> next{0};
        std::vector<std::thread> recorders;
        for (int t = 0; t < 3; ++t)
            recorders.emplace_back([&] {
                for (int i; (i = next++) < s.seeds;)
                    runs[static_cast<std::size_t>(i)] = RecordBotRun(LOGLARK_EXE, dir.path(), 100 + i);
            });
        for (auto& t : recorders) t.join();
        for (const auto& r : runs)
            if (!r.error.empty()) throw std::runtime_error("recording failed: " + r.error);
        if (s.db == "sqlite" || s.db == "both") Run("SQLite", dir.path() + "/board.sqlite3", s, runs);
        if (s.db == "postgres" || s.db == "both") {
            // The cluster outlives the call to Run, so the server has ended before its database is
            // stopped and deleted.
            auto pg = PgCluster::Start();
            if (pg)
                Run("PostgreSQL", pg->NewDatabase(), s, runs);
            else
                std::printf("PostgreSQL is not installed: not measured\n");
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "server_load: %s\n", e.what());
        return 1;
    }
    return 0;
}
