/*
 * Starts child programs for the tests and benchmarks and turns their output into results.
 * RunProgram collects everything a child prints and waits for its end, while SpawnServer reads
 * only up to the first line and leaves the running process to the caller, who must kill and reap
 * it. PgCluster builds a throwaway database server from RunProgram calls, and RecordBotRun plays a
 * game with it and reads the score from the printed report. Folders and clusters that cannot be
 * made throw; a failed server start or recording is normally told in the result's error field.
 */
#include "server/support/ProcessSupport.h"

#include <fcntl.h>
#include <libpq-fe.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

// POSIX leaves this declaration to the program. Passing it to posix_spawn gives children the
// caller's environment.
extern char** environ;

namespace server_support {

namespace fs = std::filesystem;

namespace {

// The pointers lead into the strings of `args`, which must stay alive and unchanged until the
// spawn has returned. The closing null marks the end of the list.
std::vector<char*> Argv(std::vector<std::string>& args) {
    std::vector<char*> v;
    for (auto& a : args) v.push_back(a.data());
    v.push_back(nullptr);
    return v;
}

}  // namespace

TempDir::TempDir() {
    const char* tmp = std::getenv("TMPDIR");
    std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/loglark-server-test-XXXXXX";
    if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp");
    mPath = templ;
}

// The error_code form keeps a failed removal from throwing out of a destructor.
TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(mPath, ec);
}

// A file that cannot be opened gives an empty string, so callers can append a log that may not
// exist to an error message.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buf;
    buf << in.rdbuf();
    return buf.str();
}

ProgramResult RunProgram(const std::vector<std::string>& argsIn) {
    std::vector<std::string> args = argsIn;
    ProgramResult r;
    int out[2];
    // Close-on-exec keeps this pipe out of children that other threads start at the same moment,
    // as the load test's recorders do. One holding the write end would delay end of file here
    // until it ended. The copies made by dup2 lack the flag, so the intended child keeps its
    // output.
    if (pipe2(out, O_CLOEXEC) != 0) return r;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_adddup2(&fa, out[1], 2);
    pid_t pid = -1;
    auto argv = Argv(args);
    const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    // The parent's copy of the write end has to go, or read would never report end of file.
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        r.out = "cannot start " + args[0];
        return r;
    }
    // Every program run here ends within seconds (minutes under a sanitizer on a busy machine);
    // one that does not is killed, and says so, rather than holding its caller for ever.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(10);
    bool late = false;
    char buf[65536];
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        pollfd p{out[0], POLLIN, 0};
        // Waits at most for what is left of the ten minutes; a passed deadline yields 0 as well,
        // so both cases end as late.
        const int ready = left > 0 ? poll(&p, 1, static_cast<int>(left)) : 0;
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) {
            late = true;
            break;
        }
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        // End of file comes when the last holder of the write end closes it, which includes any
        // process the child left running with that output.
        if (n <= 0) break;
        r.out.append(buf, static_cast<std::size_t>(n));
    }
    close(out[0]);
    if (late) kill(pid, SIGKILL);
    int st = 0;
    while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal has no exit code and is reported as -1.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    if (late) {
        // Set again because the child may have exited by itself just before the kill.
        r.status = -1;
        r.out += "\n" + args[0] + " was still running after ten minutes; killed\n";
    }
    return r;
}

std::unique_ptr<PgCluster> PgCluster::Start() {
    std::error_code ec;
    std::string best;
    // Takes the greatest path, compared as text, that has an initdb: 16 wins over 15. A missing
    // folder only sets ec and leaves the loop empty, which gives null.
    for (const auto& e : fs::directory_iterator("/usr/lib/postgresql", ec))
        if (fs::exists(e.path() / "bin" / "initdb", ec) && e.path().string() > best) best = e.path().string();
    if (best.empty()) return nullptr;
    return std::unique_ptr<PgCluster>(new PgCluster(best + "/bin"));
}

PgCluster::PgCluster(std::string bin) : mBin(std::move(bin)) {
    // Short: a socket's path has a limit of about a hundred bytes.
    char templ[] = "/tmp/lgpg-XXXXXX";
    if (!mkdtemp(templ)) throw std::runtime_error("mkdtemp");
    mDir = templ;
    // mkdtemp made the folder for root alone, and RunAs switches to postgres in this case, so that
    // user must own it before initdb runs.
    if (geteuid() == 0) {
        const passwd* pw = getpwnam("postgres");
        if (!pw || chown(mDir.c_str(), pw->pw_uid, pw->pw_gid) != 0)
            throw std::runtime_error("cannot give " + mDir + " to the postgres user");
    }
    const ProgramResult init = RunAs({mBin + "/initdb", "-D", mDir + "/data", "-A", "trust", "-U", "loglark", "-E",
                                      "UTF8", "--locale=C", "--no-sync"});
    if (init.status != 0) throw std::runtime_error("initdb failed: " + init.out);
    // With -w the call returns once the server accepts connections, so NewDatabase can connect at
    // once. With -l the server writes to the log file instead of holding RunProgram's pipe, which
    // would keep that call waiting. Durability is switched off because the data is thrown away.
    const ProgramResult start =
        RunAs({mBin + "/pg_ctl", "-D", mDir + "/data", "-l", mDir + "/log", "-w", "-o",
               "-k " + mDir + " -c listen_addresses= -c fsync=off -c max_connections=200", "start"});
    if (start.status != 0) throw std::runtime_error("pg_ctl start failed: " + start.out + ReadFile(mDir + "/log"));
}

PgCluster::~PgCluster() {
    // Immediate mode skips the orderly shutdown, which discarded data does not need; -w waits for
    // the end so the folder is not removed under a live server.
    RunAs({mBin + "/pg_ctl", "-D", mDir + "/data", "-m", "immediate", "-w", "stop"});
    std::error_code ec;
    fs::remove_all(mDir, ec);
}

ProgramResult PgCluster::RunAs(std::vector<std::string> args) {
    // The double dash ends runuser's own options, so -D and the rest reach the PostgreSQL program.
    if (geteuid() == 0) args.insert(args.begin(), {"/usr/sbin/runuser", "-u", "postgres", "--"});
    return RunProgram(args);
}

// The host part is left empty, and a host parameter that starts with a slash makes libpq use the
// Unix socket in that folder.
std::string PgCluster::Url(const std::string& db) const { return "postgresql://loglark@/" + db + "?host=" + mDir; }

std::string PgCluster::NewDatabase() {
    const std::string name = "t" + std::to_string(++mDatabases);
    // CREATE DATABASE needs a connection to a database that exists, and initdb makes "postgres".
    // Names run t1, t2 and so on within the cluster.
    PGconn* c = PQconnectdb(Url("postgres").c_str());
    std::string error;
    if (PQstatus(c) != CONNECTION_OK) {
        // Copied into a string because the message belongs to the connection, which PQfinish frees
        // even after a failed connect.
        error = PQerrorMessage(c);
    } else {
        PGresult* r = PQexec(c, ("CREATE DATABASE " + name).c_str());
        if (PQresultStatus(r) != PGRES_COMMAND_OK) error = PQerrorMessage(c);
        PQclear(r);
    }
    PQfinish(c);
    if (!error.empty()) throw std::runtime_error("cannot make a database: " + error);
    return Url(name);
}

ServerHandle SpawnServer(const std::string& exe, const std::vector<std::string>& extra, const std::string& log) {
    ServerHandle h;
    std::vector<std::string> args = {exe, "--port", "0"};
    args.insert(args.end(), extra.begin(), extra.end());
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        h.error = "pipe";
        return h;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    // Standard error goes to a file, not a pipe: nobody reads a pipe while the server runs, and a
    // full one would block it.
    posix_spawn_file_actions_addopen(&fa, 2, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    auto argv = Argv(args);
    const int rc = posix_spawn(&h.pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        h.pid = -1;
        h.error = "cannot start " + exe;
        return h;
    }
    // Its first line says where it listens.
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd p{out[0], POLLIN, 0};
        // Waits in slices of a second so that a silent server still meets the two-minute deadline.
        if (poll(&p, 1, 1000) <= 0) continue;
        char buf[256];
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        line.append(buf, static_cast<std::size_t>(n));
    }
    // Nobody reads standard output after this; the server ignores SIGPIPE, so a later write there
    // does not end it.
    close(out[0]);
    const auto colon = line.rfind(':');
    if (line.find("listening on http://127.0.0.1:") == std::string::npos || colon == std::string::npos) {
        h.error = "the server did not start: " + line + ReadFile(log);
        return h;
    }
    // atoi stops at the newline, so ":40123\n" gives 40123.
    h.port = std::atoi(line.c_str() + colon + 1);
    return h;
}

std::string ReportText(const std::string& out) {
    // Takes the text from the first brace that ends its line to the first closing brace alone at
    // the start of a line, so nested, indented braces do not end it. The 3 keeps "\n}\n" itself.
    // Without such an end the rest is returned, and parsing decides.
    const auto at = out.find("{\n");
    if (at == std::string::npos) return "";
    const auto end = out.find("\n}\n", at);
    return out.substr(at, end == std::string::npos ? std::string::npos : end + 3 - at);
}

Recorded RecordBotRun(const std::string& game, const std::string& dir, int seed, int runs) {
    Recorded rec;
    // Names the replay and data folder after both numbers, such as seed100x1.replay, so recordings
    // with different seeds can run at once in one folder.
    const std::string tag = std::to_string(seed) + "x" + std::to_string(runs);
    const std::string file = dir + "/seed" + tag + ".replay";
    const ProgramResult r =
        RunProgram({game, "--headless", "--autoplay=" + std::to_string(runs), "--seed", std::to_string(seed),
                    "--record", file, "--report", "--data-dir", dir + "/data" + tag});
    if (r.status != 0) {
        rec.error = r.out;
        return rec;
    }
    // Parsing without exceptions turns bad or empty text into a value that is not an object, which
    // lands in the error branch below.
    const auto report = nlohmann::json::parse(ReportText(r.out), nullptr, false);
    rec.replay = ReadFile(file);
    if (report.is_object() && report.contains("runs") && !report["runs"].empty()) {
        // Only the first run's figures are kept, even when `runs` asks for more.
        rec.score = report["runs"][0]["score"].get<std::int64_t>();
        rec.frames = report["runs"][0]["frames"].get<std::int64_t>();
    } else {
        rec.error = "no report: " + r.out;
    }
    return rec;
}

}  // namespace server_support
