#include "server/tests/ServerHarness.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <libpq-fe.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

extern char** environ;

namespace server_test {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

std::vector<char*> Argv(std::vector<std::string>& args) {
    std::vector<char*> v;
    for (auto& a : args) v.push_back(a.data());
    v.push_back(nullptr);
    return v;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buf;
    buf << in.rdbuf();
    return buf.str();
}

// A PostgreSQL cluster of this process, on a Unix socket in its own folder, with no TCP port;
// stopped when the tests end.
class PgCluster {
public:
    static PgCluster* Get() {
        static std::once_flag once;
        static PgCluster* cluster = nullptr;
        std::call_once(once, [] {
            const std::string bin = FindBin();
            if (bin.empty()) return;
            cluster = new PgCluster(bin);
            ::testing::AddGlobalTestEnvironment(new Stopper(cluster));
        });
        return cluster;
    }

    std::string NewDatabase() {
        const std::string name = "t" + std::to_string(++mDatabases);
        PGconn* c = PQconnectdb(Url("postgres").c_str());
        EXPECT_EQ(PQstatus(c), CONNECTION_OK) << PQerrorMessage(c);
        PGresult* r = PQexec(c, ("CREATE DATABASE " + name).c_str());
        EXPECT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQerrorMessage(c);
        PQclear(r);
        PQfinish(c);
        return Url(name);
    }

private:
    struct Stopper : ::testing::Environment {
        explicit Stopper(PgCluster* c) : cluster(c) {}
        void TearDown() override { cluster->Stop(); }
        PgCluster* cluster;
    };

    static std::string FindBin() {
        std::error_code ec;
        std::string best;
        for (const auto& e : fs::directory_iterator("/usr/lib/postgresql", ec))
            if (fs::exists(e.path() / "bin" / "initdb", ec) && e.path().string() > best) best = e.path().string();
        return best.empty() ? "" : best + "/bin";
    }

    explicit PgCluster(std::string bin) : mBin(std::move(bin)) {
        // Short: the socket's path has a limit of about a hundred bytes.
        char templ[] = "/tmp/lgpg-XXXXXX";
        if (!mkdtemp(templ)) throw std::runtime_error("mkdtemp");
        mDir = templ;
        // initdb refuses to run as root: the cluster then belongs to the postgres user.
        if (geteuid() == 0) {
            const passwd* pw = getpwnam("postgres");
            if (!pw || chown(mDir.c_str(), pw->pw_uid, pw->pw_gid) != 0) throw std::runtime_error("chown postgres");
        }
        const ProgramResult init = RunAs({mBin + "/initdb", "-D", mDir + "/data", "-A", "trust", "-U", "loglark", "-E",
                                          "UTF8", "--locale=C", "--no-sync"});
        if (init.status != 0) throw std::runtime_error("initdb failed: " + init.out);
        const ProgramResult start =
            RunAs({mBin + "/pg_ctl", "-D", mDir + "/data", "-l", mDir + "/log", "-w", "-o",
                   "-k " + mDir + " -c listen_addresses= -c fsync=off -c max_connections=200", "start"});
        if (start.status != 0) throw std::runtime_error("pg_ctl start failed: " + start.out + ReadFile(mDir + "/log"));
    }

    void Stop() {
        RunAs({mBin + "/pg_ctl", "-D", mDir + "/data", "-m", "immediate", "-w", "stop"});
        std::error_code ec;
        fs::remove_all(mDir, ec);
    }

    ProgramResult RunAs(std::vector<std::string> args) {
        if (geteuid() == 0) args.insert(args.begin(), {"/usr/sbin/runuser", "-u", "postgres", "--"});
        return RunProgram(args);
    }

    std::string Url(const std::string& db) const { return "postgresql://loglark@/" + db + "?host=" + mDir; }

    std::string mBin, mDir;
    int mDatabases = 0;
};

}  // namespace

TempDir::TempDir() {
    const char* tmp = std::getenv("TMPDIR");
    std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/loglark-server-test-XXXXXX";
    if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp");
    mPath = templ;
}

TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(mPath, ec);
}

ProgramResult RunProgram(const std::vector<std::string>& argsIn) {
    std::vector<std::string> args = argsIn;
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_adddup2(&fa, out[1], 2);
    pid_t pid = -1;
    auto argv = Argv(args);
    const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(out[1]);
    ProgramResult r;
    if (rc != 0) {
        close(out[0]);
        r.out = "cannot start " + args[0];
        return r;
    }
    char buf[65536];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        r.out.append(buf, static_cast<std::size_t>(n));
    }
    close(out[0]);
    int st = 0;
    while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

namespace {

// The report's JSON out of the game's output (the bot's progress lines go to standard error,
// which RunProgram mixes in: the report is the part from its first brace).
json ReportOf(const std::string& out) {
    const auto at = out.find("{\n");
    if (at == std::string::npos) return json();
    const auto end = out.find("\n}\n", at);
    return json::parse(out.substr(at, end == std::string::npos ? std::string::npos : end + 3 - at), nullptr, false);
}

}  // namespace

const Recorded& BotRun(int seed, int runs) {
    static std::mutex m;
    static std::map<std::pair<int, int>, Recorded> cache;
    static TempDir dir;
    std::lock_guard lock(m);
    auto it = cache.find({seed, runs});
    if (it != cache.end()) return it->second;
    const std::string file = dir.path() + "/seed" + std::to_string(seed) + "x" + std::to_string(runs) + ".replay";
    const ProgramResult r = RunProgram({LOGLARK_EXE, "--headless", "--autoplay=" + std::to_string(runs), "--seed",
                                        std::to_string(seed), "--record", file, "--report", "--data-dir",
                                        dir.path() + "/data" + std::to_string(seed)});
    EXPECT_EQ(r.status, 0) << r.out;
    const json report = ReportOf(r.out);
    Recorded rec;
    rec.replay = ReadFile(file);
    if (report.is_object() && !report["runs"].empty()) {
        rec.score = report["runs"][0]["score"].get<std::int64_t>();
        rec.frames = report["runs"][0]["frames"].get<std::int64_t>();
    }
    return cache.emplace(std::make_pair(seed, runs), rec).first->second;
}

json ReplayReport(const std::string& replay) {
    TempDir dir;
    const std::string file = dir.path() + "/run.replay";
    std::ofstream(file, std::ios::binary) << replay;
    const ProgramResult r =
        RunProgram({LOGLARK_EXE, "--headless", "--replay", file, "--report", "--data-dir", dir.path() + "/data"});
    return r.status == 0 ? ReportOf(r.out) : json();
}

TestDatabase::TestDatabase(const std::string& kind) {
    if (kind == "sqlite") {
        mDir = std::make_unique<TempDir>();
        mUrl = mDir->path() + "/board.sqlite3";
        return;
    }
    if (PgCluster* pg = PgCluster::Get()) mUrl = pg->NewDatabase();
}

std::unique_ptr<ServerProcess> ServerProcess::Start(const std::vector<std::string>& extra) {
    auto s = std::unique_ptr<ServerProcess>(new ServerProcess);
    s->mDir = std::make_unique<TempDir>();
    std::vector<std::string> args = {LOGLARK_SERVER_EXE, "--port", "0", "--scratch", s->mDir->path()};
    args.insert(args.end(), extra.begin(), extra.end());
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return nullptr;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    const std::string log = s->mDir->path() + "/server.log";
    posix_spawn_file_actions_addopen(&fa, 2, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    auto argv = Argv(args);
    const int rc = posix_spawn(&s->mPid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        ADD_FAILURE() << "cannot start " << args[0];
        return nullptr;
    }
    // The first line says where it listens.
    std::string line;
    const auto deadline = Clock::now() + std::chrono::minutes(2);
    while (line.find('\n') == std::string::npos && Clock::now() < deadline) {
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, 1000) <= 0) continue;
        char buf[256];
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        line.append(buf, static_cast<std::size_t>(n));
    }
    close(out[0]);
    const auto colon = line.rfind(':');
    if (line.find("listening on http://127.0.0.1:") == std::string::npos || colon == std::string::npos) {
        ADD_FAILURE() << "the server did not start: " << line << "\n" << s->Log();
        s->Kill();
        return nullptr;
    }
    s->mPort = std::atoi(line.c_str() + colon + 1);
    return s;
}

ServerProcess::~ServerProcess() {
    if (mPid > 0) Kill();
}

httplib::Client ServerProcess::Client() const {
    httplib::Client c("127.0.0.1", mPort);
    c.set_read_timeout(120, 0);
    c.set_write_timeout(30, 0);
    c.set_connection_timeout(30, 0);
    return c;
}

int ServerProcess::Terminate() {
    if (mPid <= 0) return -1;
    kill(mPid, SIGTERM);
    int st = 0;
    while (waitpid(mPid, &st, 0) < 0 && errno == EINTR) {
    }
    mPid = -1;
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

void ServerProcess::Kill() {
    if (mPid <= 0) return;
    kill(mPid, SIGKILL);
    int st = 0;
    while (waitpid(mPid, &st, 0) < 0 && errno == EINTR) {
    }
    mPid = -1;
}

std::string ServerProcess::Log() const { return ReadFile(mDir->path() + "/server.log"); }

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

std::pair<int, json> Api::Submit(const Player& p, std::int64_t score, const std::string& replay) {
    const auto r = Post("/v1/runs", json{{"score", score}, {"replay", replay}}.dump(), p.token);
    if (!r) return {-1, json()};
    return {r->status, json::parse(r->body, nullptr, false)};
}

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
    return {std::atoi(answer.c_str() + 9), body == std::string::npos ? "" : answer.substr(body + 4)};
}

std::string WithComment(const std::string& replay, const std::string& comment) {
    const auto nl = replay.find("loglark-replay");
    const auto end = replay.find('\n', nl);
    return replay.substr(0, end + 1) + "# " + comment + "\n" + replay.substr(end + 1);
}

std::string WithHeader(const std::string& replay, const std::string& key, const std::string& value) {
    const auto at = replay.find("\n" + key + " ");
    if (at == std::string::npos) return replay;
    const auto end = replay.find('\n', at + 1);
    return replay.substr(0, at + 1) + key + " " + value + replay.substr(end);
}

}  // namespace server_test
