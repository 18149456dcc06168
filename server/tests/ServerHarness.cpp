/*
 * Gives the server suites what they run on: databases, real server processes, recorded replays and
 * a client for the HTTP interface. A test makes a TestDatabase, hands its url to
 * ServerProcess::Start, and then talks to the port through Api, or through RawRequest when the
 * exact bytes matter. Helpers that expect success report a failure to googletest and return an
 * empty value. The PostgreSQL cluster and the replay cache are shared by the whole test process,
 * while each server has its own folder and log and is killed with its ServerProcess if it still
 * runs.
 */
#include "server/tests/ServerHarness.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>

namespace server_test {

using Clock = std::chrono::steady_clock;

namespace {

// This process's cluster, started at the first PostgreSQL test and stopped after the last.
server_support::PgCluster* Cluster() {
    static std::once_flag once;
    static server_support::PgCluster* cluster = nullptr;
    struct Stopper : ::testing::Environment {
        void TearDown() override {
            delete cluster;
            cluster = nullptr;
        }
    };
    std::call_once(once, [] {
        // A start that gives no cluster is not tried again: the pointer stays null for all later
        // callers. release() leaves the deletion to Stopper, which does it before the process
        // begins to exit.
        cluster = server_support::PgCluster::Start().release();
        // googletest takes ownership of the object and calls its TearDown after the last test.
        if (cluster) ::testing::AddGlobalTestEnvironment(new Stopper);
    });
    return cluster;
}

}  // namespace

// Records each (seed, runs) pair once and hands out the cached result afterwards. Elements of a
// std::map do not move, so the reference stays good while others are added. The lock is held
// during the recording, so a second caller for the same pair waits and then finds it.
const Recorded& BotRun(int seed, int runs) {
    static std::mutex m;
    static std::map<std::pair<int, int>, Recorded> cache;
    static TempDir dir;
    std::lock_guard lock(m);
    auto it = cache.find({seed, runs});
    if (it != cache.end()) return it->second;
    Recorded rec = server_support::RecordBotRun(LOGLARK_EXE, dir.path(), seed, runs);
    EXPECT_TRUE(rec.error.empty()) << rec.error;
    return cache.emplace(std::make_pair(seed, runs), std::move(rec)).first->second;
}

json ReplayReport(const std::string& replay) {
    TempDir dir;
    const std::string file = dir.path() + "/run.replay";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the game opens it.
    std::ofstream(file, std::ios::binary) << replay;
    const ProgramResult r =
        RunProgram({LOGLARK_EXE, "--headless", "--replay", file, "--report", "--data-dir", dir.path() + "/data"});
    // A null value means that the game exited with an error, a discarded one that its report was
    // not JSON.
    return r.status == 0 ? json::parse(server_support::ReportText(r.out), nullptr, false) : json();
}

TestDatabase::TestDatabase(const std::string& kind) {
    if (kind == "sqlite") {
        mDir = std::make_unique<TempDir>();
        mUrl = mDir->path() + "/board.sqlite3";
        return;
    }
    // Without a cluster mUrl stays empty.
    if (server_support::PgCluster* pg = Cluster()) mUrl = pg->NewDatabase();
}

std::unique_ptr<ServerProcess> ServerProcess::Start(const std::vector<std::string>& extra) {
    auto s = std::unique_ptr<ServerProcess>(new ServerProcess);
    s->mDir = std::make_unique<TempDir>();
    std::vector<std::string> args = {"--scratch", s->mDir->path()};
    args.insert(args.end(), extra.begin(), extra.end());
    const auto h = server_support::SpawnServer(LOGLARK_SERVER_EXE, args, s->mDir->path() + "/server.log");
    // Stored before the error is looked at, so that on failure the destructor still kills a
    // process that was started.
    s->mPid = h.pid;
    if (!h.error.empty()) {
        ADD_FAILURE() << h.error;
        return nullptr;
    }
    s->mPort = h.port;
    return s;
}

ServerProcess::~ServerProcess() {
    if (mPid > 0) Kill();
}

httplib::Client ServerProcess::Client() const {
    httplib::Client c("127.0.0.1", mPort);
    // Has to be longer than any long poll, such as the ?wait=10 in Verdict, or the client would
    // give up while the server is still holding the request.
    c.set_read_timeout(120, 0);
    c.set_write_timeout(30, 0);
    c.set_connection_timeout(30, 0);
    c.set_tcp_nodelay(true);
    return c;
}

namespace {

// The raw wait status of `pid` once it has ended, or nothing when it is still running after
// `limit`.
std::optional<int> WaitExit(pid_t pid, std::chrono::milliseconds limit) {
    // A pidfd becomes readable when its process ends, so poll can wait for the exit with a time
    // limit, which waitpid does not offer.
    const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (fd >= 0) {
        pollfd p{fd, POLLIN, 0};
        int ready;
        const auto deadline = Clock::now() + limit;
        do {
            // The time left is worked out anew after each interruption, so signals do not stretch
            // the limit. It is kept from going below 0 because poll takes a negative timeout as
            // forever.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            ready = poll(&p, 1, static_cast<int>(std::max<std::int64_t>(0, left.count())));
        } while (ready < 0 && errno == EINTR);
        close(fd);
        if (ready == 0) return std::nullopt;
    }
    int st = 0;
    while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
    return st;
}

}  // namespace

// Returns the server's exit code, or -1 if there was no process, it did not stop in time, or a
// signal ended it.
int ServerProcess::Terminate() {
    if (mPid <= 0) return -1;
    kill(mPid, SIGTERM);
    // Runs in hand get their grace (ten seconds unless told), then the server ends: a sanitizer
    // build on a busy machine takes a while, a server that ignores the signal never does.
    const auto st = WaitExit(mPid, std::chrono::minutes(2));
    if (!st) {
        ADD_FAILURE() << "the server did not stop within two minutes of SIGTERM; killed. Its log:\n" << Log();
        Kill();
        return -1;
    }
    // The process has been reaped and its pid may be given to another, so it must not be signalled
    // again by the destructor.
    mPid = -1;
    return WIFEXITED(*st) ? WEXITSTATUS(*st) : -1;
}

// SIGKILL cannot be caught, so the server gets no chance to put its work in order, which is what
// the restart tests need. The process is reaped before this returns, and a second call does
// nothing.
void ServerProcess::Kill() {
    if (mPid <= 0) return;
    kill(mPid, SIGKILL);
    int st = 0;
    while (waitpid(mPid, &st, 0) < 0 && errno == EINTR) {
    }
    mPid = -1;
}

std::string ServerProcess::Log() const { return server_support::ReadFile(mDir->path() + "/server.log"); }

Player Api::Register(const std::string& name) {
    const auto r = Post("/v1/players", json{{"name", name}}.dump());
    Player p;
    if (!r || r->status != 201) {
        ADD_FAILURE() << "registration of " << name << " failed: " << (r ? r->body : httplib::to_string(r.error()));
        return p;
    }
    const json body = json::parse(r->body);
    p.id = body["id"];
    p.token = body["token"];
    p.name = name;
    return p;
}

httplib::Result Api::Post(const std::string& path, const std::string& body, const std::string& token,
                          const std::string& type) {
    httplib::Headers h;
    if (!token.empty()) h.emplace("Authorization", "Bearer " + token);
    return mClient.Post(path.c_str(), h, body, type.c_str());
}

httplib::Result Api::Get(const std::string& path, const std::string& token) {
    httplib::Headers h;
    if (!token.empty()) h.emplace("Authorization", "Bearer " + token);
    return mClient.Get(path.c_str(), h);
}

// Leaves the judgement to the caller, since many tests expect a refusal. -1 means that no HTTP
// answer came at all.
std::pair<int, json> Api::Submit(const Player& p, std::int64_t score, const std::string& replay) {
    const auto r = Post("/v1/runs", json{{"score", score}, {"replay", replay}}.dump(), p.token);
    if (!r) return {-1, json()};
    return {r->status, json::parse(r->body, nullptr, false)};
}

// Each request asks the server to hold it for a while, so the loop does not spin while the status
// is still "queued". Any other status is returned as the verdict.
json Api::Verdict(const Player& p, const std::string& runId) {
    const auto deadline = Clock::now() + std::chrono::minutes(5);
    while (Clock::now() < deadline) {
        const auto r = Get("/v1/runs/" + runId + "?wait=10", p.token);
        if (!r || r->status != 200) {
            ADD_FAILURE() << "GET /v1/runs/" << runId << ": " << (r ? r->body : httplib::to_string(r.error()));
            return json();
        }
        json body = json::parse(r->body);
        if (body["status"] != "queued") return body;
    }
    ADD_FAILURE() << "run " << runId << " has no verdict after five minutes";
    return json();
}

json Api::Board(const std::string& query) {
    const auto r = Get("/v1/board" + query);
    if (!r || r->status != 200) {
        ADD_FAILURE() << "GET /v1/board" << query << " failed";
        return json();
    }
    return json::parse(r->body);
}

json Api::Stats() {
    const auto r = Get("/v1/stats");
    if (!r || r->status != 200) {
        ADD_FAILURE() << "GET /v1/stats failed";
        return json();
    }
    return json::parse(r->body);
}

std::pair<int, std::string> RawRequest(int port, const std::string& request) {
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<unsigned short>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (s < 0 || connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        if (s >= 0) close(s);
        return {0, ""};
    }
    timeval tv{60, 0};
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    std::size_t sent = 0;
    while (sent < request.size()) {
        // send may take only part of the data, hence the loop. The server may answer and close
        // early; MSG_NOSIGNAL turns the SIGPIPE that would end the test process into an error, and
        // the answer is still read below.
        const ssize_t n = send(s, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    std::string answer;
    char buf[4096];
    for (ssize_t n; (n = recv(s, buf, sizeof buf, 0)) > 0;) answer.append(buf, static_cast<std::size_t>(n));
    close(s);
    if (answer.rfind("HTTP/1.1 ", 0) != 0) return {0, answer};
    const auto body = answer.find("\r\n\r\n");
    // "HTTP/1.1 " is nine characters long, so the status begins at index 9: "HTTP/1.1 413 ..."
    // gives 413, as atoi stops at the space.
    return {std::atoi(answer.c_str() + 9), body == std::string::npos ? "" : answer.substr(body + 4)};
}

// Puts the comment on a line of its own right after the line that holds "loglark-replay". If there
// is no such line, `end + 1` wraps to 0 and the comment goes to the very front.
std::string WithComment(const std::string& replay, const std::string& comment) {
    const auto nl = replay.find("loglark-replay");
    const auto end = replay.find('\n', nl);
    return replay.substr(0, end + 1) + "# " + comment + "\n" + replay.substr(end + 1);
}

std::string WithHeader(const std::string& replay, const std::string& key, const std::string& value) {
    // The newline in front ties the key to the start of a line, so the first line of a replay is
    // never matched. With key "version" and value "9", "\nversion 3\n" becomes "\nversion 9\n".
    const auto at = replay.find("\n" + key + " ");
    if (at == std::string::npos) return replay;
    const auto end = replay.find('\n', at + 1);
    return replay.substr(0, at + 1) + key + " " + value + replay.substr(end);
}

}  // namespace server_test
