#pragma once
// What the server's tests stand on: a real loglark-server process on 127.0.0.1 (a port the
// system chooses), its database (an SQLite file, or a database in a PostgreSQL cluster the
// tests start themselves), bot runs recorded by the real game, and an HTTP client.

#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "server/support/ProcessSupport.h"

namespace server_test {

using json = nlohmann::json;

using server_support::ProgramResult;
using server_support::RunProgram;
using server_support::TempDir;

using server_support::Recorded;
// Recorded once a process per (seed, runs).
const Recorded& BotRun(int seed, int runs = 1);
// What the real game makes of a replay: its report, parsed.
json ReplayReport(const std::string& replay);

// A database for one server: "sqlite" (a file in a fresh folder) or "postgres" (a fresh
// database in this process's cluster). `available` false when PostgreSQL is not installed.
class TestDatabase {
public:
    explicit TestDatabase(const std::string& kind);
    bool available() const { return !mUrl.empty(); }
    const std::string& url() const { return mUrl; }

private:
    std::unique_ptr<TempDir> mDir;
    std::string mUrl;
};

class ServerProcess {
public:
    // Starts loglark-server with `args` after --port 0 and waits until it listens; fails the
    // test (and returns null) when it does not.
    static std::unique_ptr<ServerProcess> Start(const std::vector<std::string>& args);
    ~ServerProcess();

    int port() const { return mPort; }
    httplib::Client Client() const;
    // SIGTERM, then the exit status; a server still running two minutes later fails the test
    // and is killed (-1).
    int Terminate();
    void Kill();
    std::string Log() const;

private:
    pid_t mPid = -1;
    int mPort = 0;
    std::unique_ptr<TempDir> mDir;
};

// A player of the board: registered on `server`, with its token.
struct Player {
    std::string id, token, name;
};

class Api {
public:
    explicit Api(const ServerProcess& s) : mClient(s.Client()) {}
    httplib::Client& client() { return mClient; }

    Player Register(const std::string& name);
    httplib::Result Post(const std::string& path, const std::string& body, const std::string& token = "",
                         const std::string& type = "application/json");
    httplib::Result Get(const std::string& path, const std::string& token = "");
    // POST /v1/runs; the answer's status and body.
    std::pair<int, json> Submit(const Player& p, std::int64_t score, const std::string& replay);
    // GET /v1/runs/ID until it has a verdict (a few minutes at most, for sanitizer builds).
    json Verdict(const Player& p, const std::string& runId);
    json Board(const std::string& query = "");
    json Stats();

private:
    httplib::Client mClient;
};

// Sends `request` as it is over a new connection to 127.0.0.1:`port` and reads the answer
// until the server closes; the status (0 when none came) and the body.
std::pair<int, std::string> RawRequest(int port, const std::string& request);

// The replay with `comment` as a line of its own after the header's first line.
std::string WithComment(const std::string& replay, const std::string& comment);
// The replay with the line starting `key ` given `value`.
std::string WithHeader(const std::string& replay, const std::string& key, const std::string& value);

}  // namespace server_test
