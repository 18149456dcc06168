/*
 * Serves the score board over HTTP, with JSON answers. The constructor sets up the server; Bind,
 * then Listen, run it, and Stop ends it from another thread. A request first meets the pre-routing
 * handler, which refuses unknown paths, wrong methods and oversized bodies, and then its route's
 * handler, which works on the Store. A submitted run is only queued: its handler wakes the worker
 * pool, and the client asks for the verdict later, if it likes with a wait on the shared Stats.
 * Exceptions from handlers become 500 or 503 answers.
 */
#include "server/Api.h"

#include <httplib.h>
#include <strings.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <thread>

#include "server/Crypto.h"
#include "server/Log.h"
#include "server/ReplayText.h"

namespace loglark_server {

namespace {

using json = nlohmann::json;
using Clock = std::chrono::steady_clock;

// Counted in random bytes. The text has two digits for each, which is why the checks use twice
// this number.
constexpr std::size_t kIdHexBytes = 12;      // 24 hexadecimal digits
constexpr std::size_t kSecretHexBytes = 32;  // 64 hexadecimal digits
constexpr std::size_t kSmallBody = 4096;     // everything but a submission
constexpr std::int64_t kMaxScore = 1000000000;

// When the request came, for its log line (written on the same thread).
struct RequestScratch {
    Clock::time_point start{};
    // False when httplib answers a request before the pre-routing handler has seen it; the log
    // then shows "-" for the time.
    bool timed = false;
};
thread_local RequestScratch tRequest;

void Reply(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json; charset=utf-8");
}

void Error(httplib::Response& res, int status, const std::string& message) { Reply(res, status, {{"error", message}}); }

// Takes lowercase digits only, so an id has a single spelling in the store and in comparisons.
bool IsHex(const std::string& s, std::size_t digits) {
    if (s.size() != digits) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Cuts to `cap` bytes and puts a question mark for each control character, so a line break in a
// path does not split a log line. The cast matters where char is signed: bytes from 0x80 up would
// otherwise compare as negative and be replaced too.
std::string Printable(const std::string& s, std::size_t cap) {
    std::string out;
    for (const char c : s.substr(0, cap)) out += static_cast<unsigned char>(c) >= 0x20 && c != 0x7F ? c : '?';
    return out;
}

// Words for the statuses httplib sets by itself with no body; the error handler asks for them.
std::string DefaultMessage(int status) {
    switch (status) {
        case 400: return "the request is malformed";
        case 404: return "no such resource";
        case 405: return "this method is not allowed here";
        case 413: return "the request body is too large";
        case 414: return "the address is too long";
        case 431: return "the request headers are too large";
        default: return status >= 500 ? "the server failed to answer" : "the request failed";
    }
}

struct Route {
    const char* method;
    std::regex path;
};

// Kept apart from the handlers so that the pre-routing handler can tell an unknown path (404) from
// a wrong method (405). A new route needs an entry here as well as its handler, or it is answered
// 404 before the handler is reached. The expressions are compiled once, on first use.
const std::vector<Route>& Routes() {
    static const std::vector<Route> kRoutes = {
        {"POST", std::regex("/v1/players")}, {"POST", std::regex("/v1/runs")},    {"GET", std::regex("/v1/runs/[^/]+")},
        {"GET", std::regex("/v1/board")},    {"GET", std::regex("/v1/board/me")}, {"GET", std::regex("/v1/health")},
        {"GET", std::regex("/v1/stats")},
    };
    return kRoutes;
}

bool JsonBody(const httplib::Request& req, httplib::Response& res) {
    // Only the start is compared, so "application/json; charset=utf-8" passes too. On false the
    // answer is already written and the caller just returns.
    if (req.get_header_value("Content-Type").rfind("application/json", 0) == 0) return true;
    Error(res, 415, "the body is JSON: send it with Content-Type: application/json");
    return false;
}

json EntryJson(const BoardEntry& e) {
    return {{"rank", e.rank}, {"name", e.name}, {"score", e.score}, {"player", e.playerId}};
}

// `period` and its board: all time unless ?period=week.
bool PeriodOf(const httplib::Request& req, httplib::Response& res, std::int64_t& period, std::string& name) {
    // A missing parameter means all time, but an empty one (?period=) is neither word and gets
    // 400.
    name = req.has_param("period") ? req.get_param_value("period") : "all";
    if (name == "all")
        period = 0;
    else if (name == "week")
        period = Store::WeekOf(NowMs());
    else {
        Error(res, 400, "period is 'all' or 'week'");
        return false;
    }
    return true;
}

// A missing parameter succeeds and leaves `out` at the caller's default. The whole text must be a
// number in range: with limits 1 to 100, "10" is taken, while "10x", "0", an empty value and a
// number too large for an int get 400.
bool IntParam(const httplib::Request& req, httplib::Response& res, const char* key, int min, int max, int& out) {
    if (!req.has_param(key)) return true;
    const std::string v = req.get_param_value(key);
    int n = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (ec != std::errc() || p != v.data() + v.size() || n < min || n > max) {
        Error(res, 400,
              std::string(key) + " is a whole number from " + std::to_string(min) + " to " + std::to_string(max));
        return false;
    }
    out = n;
    return true;
}

}  // namespace

Api::Api(const Options& options, Store& store, WorkerPool& pool, Stats& stats, GameIdentity game, std::string isolation)
    : mOptions(options),
      mStore(store),
      mPool(pool),
      mStats(stats),
      mGame(std::move(game)),
      mIsolation(std::move(isolation)),
      mRegister(options.registerPerAddress),
      mSubmitPlayer(options.submitPerPlayer),
      mSubmitAddress(options.submitPerAddress),
      mServer(std::make_unique<httplib::Server>()) {
    // This is the member function; the list of the same name is reached with its namespace spelled
    // out. The handlers it registers capture `this`, so the Api must stay in place while the
    // server runs.
    Routes();
}

// Defined here because deleting the server needs the full type from httplib.h.
Api::~Api() = default;

// Port 0 lets the system choose, and the chosen port is returned; any other port comes back as
// given. Must come before Listen, which accepts connections on the socket bound here.
int Api::Bind() {
    const int port = mOptions.port == 0 ? mServer->bind_to_any_port(mOptions.host)
                                        : (mServer->bind_to_port(mOptions.host, mOptions.port) ? mOptions.port : -1);
    if (port <= 0) throw std::runtime_error("cannot listen on " + mOptions.host + ":" + std::to_string(mOptions.port));
    return port;
}

// Blocks until the server stops. The flag is set on failure too, or a Stop still waiting for the
// loop to start would wait for good.
bool Api::Listen() {
    const bool ok = mServer->listen_after_bind();
    mListenEnded = true;
    return ok;
}

// Waits without a time limit, so call it only when Listen has been or will be called, and from a
// different thread.
void Api::Stop() {
    // httplib drops a stop that comes before its loop is running (a SIGTERM just after the start
    // line): wait until it runs, or has ended without running.
    while (!mServer->is_running() && !mListenEnded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    mServer->stop();
}

// Sets the limits, then the handlers that requests share, then the routes. The helpers `address`
// and `authorize` are locals, so the handlers that need them hold copies.
void Api::Routes() {
    httplib::Server& s = *mServer;
    const int threads = mOptions.httpThreads;
    // httplib owns and deletes the pool. A connection keeps its thread while it is open, so this
    // number also bounds the connections served at once.
    s.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    // Headers and body go out in separate writes: without this each answer waits for the
    // client's delayed acknowledgement (40 ms).
    s.set_tcp_nodelay(true);
    s.set_read_timeout(10, 0);
    s.set_write_timeout(10, 0);
    s.set_keep_alive_max_count(1000);
    // An idle connection holds a thread, so it is let go after five seconds.
    s.set_keep_alive_timeout(5);
    // A body is capped before it is read: a replay as large as the largest taken, in JSON.
    const std::size_t maxBody = mOptions.maxReplayBytes + mOptions.maxReplayBytes / 8 + 1024;
    // Refused from its headers alone, a body too large is never read: the connection closes.
    s.set_payload_max_length(maxBody);

    // The result is the key of the rate limits. A client can send X-Real-IP itself, so the header
    // counts only when the options say that a proxy sets it.
    auto address = [this](const httplib::Request& req) {
        if (mOptions.trustProxy && req.has_header("X-Real-IP")) return Printable(req.get_header_value("X-Real-IP"), 64);
        return req.remote_addr;
    };

    // Who is asking, from "Authorization: Bearer ID.SECRET". The secret's hash is compared in
    // constant time; an unknown id costs the same hashing as a known one.
    auto authorize = [this](const httplib::Request& req, httplib::Response& res) -> std::optional<PlayerRecord> {
        auto refuse = [&](const std::string& why) {
            res.set_header("WWW-Authenticate", "Bearer");
            Error(res, 401, why);
            return std::nullopt;
        };
        const std::string header = req.get_header_value("Authorization");
        if (header.empty()) return refuse("this call needs an Authorization: Bearer TOKEN header");
        // "Bearer " is 7 characters long, and the scheme's name is matched in either case, as HTTP
        // has it.
        if (header.size() < 7 || strncasecmp(header.c_str(), "Bearer ", 7) != 0)
            return refuse("the Authorization header is not a Bearer token");
        const std::string token = header.substr(7);
        const auto dot = token.find('.');
        // Without a dot both parts stay empty and fail the length check below.
        const std::string id = dot == std::string::npos ? "" : token.substr(0, dot);
        const std::string secret = dot == std::string::npos ? "" : token.substr(dot + 1);
        // The form is checked before the store is asked: 24 digits, a dot and 64 digits, 89
        // characters in all.
        if (!IsHex(id, kIdHexBytes * 2) || !IsHex(secret, kSecretHexBytes * 2)) return refuse("the token is not valid");
        const std::string given = Sha256Hex(secret);
        const auto player = mStore.FindPlayer(id);
        const std::string stored = player ? player->tokenHash : std::string(given.size(), '0');
        // The comparison stands first so that it also runs for an unknown id; the other order
        // would skip it. A wrong secret and an unknown id get the same words, so the answer does
        // not tell which ids exist.
        if (!ConstantTimeEqual(given, stored) || !player) return refuse("the token is not valid");
        return player;
    };

    // Runs before the body is read. Handled ends the request with the answer in `res`; Unhandled
    // lets it go on to its route.
    s.set_pre_routing_handler([=, this](const httplib::Request& req, httplib::Response& res) {
        tRequest = RequestScratch{Clock::now(), true};
        bool known = false, allowed = false;
        for (const Route& r : ::loglark_server::Routes()) {
            // The whole path has to match, so "/v1/board" does not cover "/v1/board/me". The loop
            // goes on after a match, so a path could be listed under several methods.
            if (!std::regex_match(req.path, r.path)) continue;
            known = true;
            // Compared exactly, so HEAD on a GET route is refused with 405.
            if (req.method == r.method) allowed = true;
        }
        if (!known) {
            Error(res, 404, "no such resource: " + Printable(req.path, 100));
            return httplib::Server::HandlerResponse::Handled;
        }
        if (!allowed) {
            Error(res, 405, req.method + " is not allowed on " + req.path);
            return httplib::Server::HandlerResponse::Handled;
        }
        const bool submission = req.method == "POST" && req.path == "/v1/runs";
        // maxBody leaves an eighth more than the largest replay, plus 1024 bytes, for JSON escapes
        // and the other fields: 80000 bytes of replay allow a body of 80000 + 10000 + 1024 =
        // 91024.
        const std::size_t cap = submission ? maxBody : kSmallBody;
        if (req.has_header("Content-Length")) {
            const std::string v = req.get_header_value("Content-Length");
            unsigned long long n = 0;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            if (ec != std::errc() || p != v.data() + v.size()) {
                Error(res, 400, "the Content-Length is not a number");
                return httplib::Server::HandlerResponse::Handled;
            }
            if (n > cap) {
                Error(res, 413,
                      submission ? "the body is larger than a run's replay can be (at most " +
                                       std::to_string(mOptions.maxReplayBytes) + " bytes of replay)"
                                 : "the body is larger than " + std::to_string(cap) + " bytes");
                // The unread body is still on its way, and on a kept connection its bytes would be
                // taken for the next request.
                res.set_header("Connection", "close");
                return httplib::Server::HandlerResponse::Handled;
            }
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });

    s.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
        // Also called for errors the handlers wrote themselves; those have a body and are left as
        // they are.
        if (res.body.empty()) Error(res, res.status, DefaultMessage(res.status));
        return httplib::Server::HandlerResponse::Handled;
    }));

    s.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
        std::string what = "unknown";
        bool database = false;
        try {
            // Throwing again is the way to learn the type. SqlError is caught ahead of the general
            // case because it gets its own answer, 503, which tells the client that a later try
            // can succeed. The detail goes to the log, not to the client.
            std::rethrow_exception(ep);
        } catch (const SqlError& e) {
            what = e.what();
            database = true;
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        LogLine("error in " + req.method + " " + Printable(req.path, 100) + ": " + what);
        if (database)
            Error(res, 503, "the board's database is not available; try again later");
        else
            Error(res, 500, "the server failed to answer");
    });

    if (!mOptions.quiet) {
        s.set_logger([](const httplib::Request& req, const httplib::Response& res) {
            char took[32] = "-";
            if (tRequest.timed) {
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - tRequest.start).count();
                std::snprintf(took, sizeof took, "%.1fms", ms);
            }
            // Cleared so that a later request on this thread that skips the pre-routing handler
            // does not show the time since this one.
            tRequest.timed = false;
            LogLine(Printable(req.method, 16) + " " + Printable(req.path, 200) + " " + std::to_string(res.status) +
                    " " + took + " " + req.remote_addr);
        });
    }

    s.Post("/v1/players", [this, address](const httplib::Request& req, httplib::Response& res) {
        if (!JsonBody(req, res)) return;
        int retry = 0;
        // Counted before the body is parsed, so malformed registrations use up the allowance too.
        if (!mRegister.Take(address(req), Clock::now(), retry)) {
            res.set_header("Retry-After", std::to_string(retry));
            Error(res, 429, "too many registrations from this address; try again in " + std::to_string(retry) + " s");
            return;
        }
        // The last argument turns exceptions off: bad text gives a discarded value and a 400,
        // where a throw would end as a 500.
        const json body = json::parse(req.body, nullptr, false);
        if (body.is_discarded() || !body.is_object()) return Error(res, 400, "the body is not a JSON object");
        if (!body.contains("name") || !body["name"].is_string()) return Error(res, 400, "name is a string");
        const std::string name = body["name"].get<std::string>();
        std::string why;
        if (!ValidName(name, why)) return Error(res, 400, why);
        const std::string id = RandomHex(kIdHexBytes), secret = RandomHex(kSecretHexBytes);
        mStore.AddPlayer(PlayerRecord{id, name, Sha256Hex(secret)}, NowMs());
        // The one time the token is given out. The store gets only the secret's hash, so a lost
        // token cannot be read back from it.
        Reply(res, 201, {{"id", id}, {"name", name}, {"token", id + "." + secret}});
    });

    s.Post("/v1/runs", [this, address, authorize](const httplib::Request& req, httplib::Response& res) {
        // The body is read whole (its size was checked from the headers) before any answer, so
        // the connection stays in step for the client's next request.
        if (!JsonBody(req, res)) return;
        int retry = 0;
        // The limit by address comes before the token check, so submissions with a bad token count
        // as well.
        if (!mSubmitAddress.Take(address(req), Clock::now(), retry)) {
            res.set_header("Retry-After", std::to_string(retry));
            return Error(res, 429,
                         "too many submissions from this address; try again in " + std::to_string(retry) + " s");
        }
        const auto authorized = authorize(req, res);
        if (!authorized) return;
        const PlayerRecord player = *authorized;
        // Keyed by the player, so it has to wait until the token has shown who that is. It also
        // holds for a player who changes address.
        if (!mSubmitPlayer.Take(player.id, Clock::now(), retry)) {
            res.set_header("Retry-After", std::to_string(retry));
            return Error(res, 429,
                         "too many submissions from this player; try again in " + std::to_string(retry) + " s");
        }
        const json body = json::parse(req.body, nullptr, false);
        if (body.is_discarded() || !body.is_object()) return Error(res, 400, "the body is not a JSON object");
        // A number written with a fraction, even 12.0, is not an integer to the parser and is
        // refused.
        if (!body.contains("score") || !body["score"].is_number_integer())
            return Error(res, 400, "score is a whole number");
        const std::int64_t score = body["score"].get<std::int64_t>();
        // This also stops numbers beyond the signed 64-bit range: 18446744073709551615 converts to
        // -1, and anything larger is parsed as floating point and fails the check above.
        if (score < 0 || score > kMaxScore) return Error(res, 400, "score is out of range");
        if (!body.contains("replay") || !body["replay"].is_string())
            return Error(res, 400, "replay is the text of a replay file");
        // A reference into `body`, which spares a copy of a long text and stays valid until the
        // handler returns.
        const std::string& replay = body["replay"].get_ref<const std::string&>();
        // The exact limit on the replay, measured once the JSON escapes are undone; the check on
        // the headers could only bound the whole body.
        if (replay.size() > mOptions.maxReplayBytes)
            return Error(res, 413,
                         "the replay is larger than a run's can be (at most " +
                             std::to_string(mOptions.maxReplayBytes) + " bytes)");
        std::string why;
        const auto summary = ReadReplay(replay, why);
        // A replay that cannot be read gets its reason at once and never enters the queue.
        if (!summary) return Error(res, 400, why);
        RunRecord run;
        run.id = RandomHex(kIdHexBytes);
        run.playerId = player.id;
        // Kept as the client's claim. The score from the replay is a separate field, which the
        // run's own route reports as "replayed".
        run.claimed = score;
        run.submittedAt = NowMs();
        RunRecord existing;
        // The same run is the same text once comments and spacing are set aside.
        switch (mStore.AddRun(run, Sha256Hex(summary->canonical), replay, existing)) {
            // 202 because the run is taken but not yet judged. Only a new run wakes the pool.
            case Store::Submitted::New: mPool.Wake(); return Reply(res, 202, {{"id", run.id}, {"status", "queued"}});
            // A client that lost the first answer can send the run again: it gets the first id and
            // its present status, and no second run is queued.
            case Store::Submitted::SameRunAgain:
                return Reply(res, 200,
                             {{"id", existing.id},
                              {"status", existing.status == "verifying" ? "queued" : existing.status},
                              {"duplicate", true}});
            case Store::Submitted::AnotherPlayersRun:
                return Error(res, 409, "this replay was already submitted by another player");
        }
    });

    s.Get(R"(/v1/runs/([^/]+))", [this, authorize](const httplib::Request& req, httplib::Response& res) {
        const auto player = authorize(req, res);
        if (!player) return;
        const std::string id = req.matches[1];
        int wait = 0;
        if (!IntParam(req, res, "wait", 0, 30, wait)) return;
        // A malformed id skips the store and gets the same 404 as an unknown one.
        auto run = IsHex(id, kIdHexBytes * 2) ? mStore.FindRun(id) : std::nullopt;
        // Another player's run is as unknown as one that does not exist.
        if (!run || run->playerId != player->id) return Error(res, 404, "no such run of yours");
        // ?wait=S: answer when the run has its verdict, or after S seconds. Verdicts of this
        // server wake the wait; another server's are seen within a second. At most half the
        // threads wait at once, so that waiting clients never keep the others from an answer.
        struct Waiter {
            std::atomic<int>& n;
            bool in;
            // Counts and tests in one atomic step, so two requests cannot both take the last
            // place. With 8 threads the cap is 4, and a fifth request is not `in`. It is still
            // counted until its destructor runs, as is a request without ?wait.
            Waiter(std::atomic<int>& count, int cap) : n(count), in(++count <= cap) {}
            ~Waiter() { --n; }
        } waiter(mWaiting, std::max(1, mOptions.httpThreads / 2));
        // A full house is no error: the request is answered at once with the present status, and
        // the client can ask again.
        if (!waiter.in) wait = 0;
        const auto until = Clock::now() + std::chrono::seconds(wait);
        while ((run->status == "queued" || run->status == "verifying") && Clock::now() < until) {
            // Read before the run is looked up, so that a verdict landing between the lookup and
            // the wait shows as a changed count and is not slept through.
            const std::uint64_t seen = mStats.Verdicts();
            run = mStore.FindRun(id);
            if (!run || (run->status != "queued" && run->status != "verifying")) break;
            // Any run's verdict can end this wait, so the run is looked up again and the loop
            // decides whether to go on. The deadline cuts the last round short.
            mStats.WaitForVerdict(seen, std::min(until, Clock::now() + std::chrono::seconds(1)));
            run = mStore.FindRun(id);
        }
        // The loop replaces `run` with fresh lookups, and the last one may have found nothing.
        if (!run) return Error(res, 404, "no such run of yours");
        // A run under verification is reported as "queued", with the "verifying" flag to tell the
        // two apart.
        json body = {{"id", run->id},
                     {"status", run->status == "verifying" ? "queued" : run->status},
                     {"verifying", run->status == "verifying"},
                     {"score", run->claimed},
                     {"reason", run->reason}};
        // Null until there is a replayed score, so that it cannot be mistaken for a score of 0.
        body["replayed"] = run->score ? json(*run->score) : json(nullptr);
        Reply(res, 200, body);
    });

    s.Get("/v1/board", [this](const httplib::Request& req, httplib::Response& res) {
        std::int64_t period = 0;
        std::string name;
        int limit = 10;
        // The test stops at the first bad parameter, so only one error is written.
        if (!PeriodOf(req, res, period, name) || !IntParam(req, res, "limit", 1, 100, limit)) return;
        // Made an array from the start: an empty board then gives [], where a plain json value
        // would give null.
        json entries = json::array();
        for (const BoardEntry& e : mStore.Top(period, limit)) entries.push_back(EntryJson(e));
        Reply(res, 200, {{"period", name}, {"entries", entries}});
    });

    s.Get("/v1/board/me", [this, authorize](const httplib::Request& req, httplib::Response& res) {
        std::int64_t period = 0;
        std::string name;
        int around = 5;
        if (!PeriodOf(req, res, period, name) || !IntParam(req, res, "around", 0, 50, around)) return;
        const auto player = authorize(req, res);
        if (!player) return;
        const auto standing = mStore.Standing(period, player->id, around);
        json body = {{"period", name}, {"name", player->name}, {"rank", nullptr}, {"score", nullptr}};
        json entries = json::array();
        // A player without a place on this board still gets 200, with rank and score null and no
        // entries.
        if (standing) {
            body["rank"] = standing->rank;
            body["score"] = standing->score;
            for (const BoardEntry& e : standing->around) entries.push_back(EntryJson(e));
        }
        body["entries"] = entries;
        Reply(res, 200, body);
    });

    s.Get("/v1/health", [this](const httplib::Request&, httplib::Response& res) {
        // Asks the store, so a database error thrown here makes the health check answer 503
        // instead of "ok".
        const QueueCounts q = mStore.Queue();
        Reply(res, 200,
              {{"status", "ok"},
               {"game", {{"version", mGame.version}, {"data", mGame.dataHash}}},
               {"queue", {{"waiting", q.waiting}, {"verifying", q.verifying}}}});
    });

    s.Get("/v1/stats", [this](const httplib::Request&, httplib::Response& res) {
        const QueueCounts q = mStore.Queue();
        json since = mStats.ToJson();
        // The waiting and verifying counts come from the store, the rest from Stats. The names
        // must match those in ToJson: indexing a missing one gives null, not an error.
        json queue = {{"waiting", q.waiting},        {"verifying", q.verifying},    {"accepted", since["accepted"]},
                      {"refused", since["refused"]}, {"retried", since["retried"]}, {"requeued", since["requeued"]}};
        Reply(res, 200,
              {{"queue", queue},
               {"verifyMs", since["verifyMs"]},
               {"database", mStore.dialect() == SqlDialect::Postgres ? "postgresql" : "sqlite"},
               {"isolation", mIsolation}});
    });
}

}  // namespace loglark_server
