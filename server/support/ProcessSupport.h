#pragma once
// What the server's tests and benchmarks share: temporary folders, programs run from an
// argument vector, a PostgreSQL cluster of their own, a loglark-server process, and bot runs
// recorded by the real game.

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace server_support {

// A folder removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return mPath; }

private:
    std::string mPath;
};

struct ProgramResult {
    int status = -1;  // exit status; -1 when it did not exit normally
    std::string out;  // standard output and standard error together
};
// Runs `args` to its end; one still running after ten minutes is killed (status -1, and the
// output says so).
ProgramResult RunProgram(const std::vector<std::string>& args);

std::string ReadFile(const std::string& path);

// A PostgreSQL cluster on a Unix socket in a folder of its own (no TCP port), from Debian's
// postgresql package; as root it runs as the postgres user, since initdb refuses root.
class PgCluster {
public:
    // Null when PostgreSQL is not installed; throws when it is but cannot start.
    static std::unique_ptr<PgCluster> Start();
    ~PgCluster();
    // A new empty database; its libpq address.
    std::string NewDatabase();

private:
    explicit PgCluster(std::string bin);
    ProgramResult RunAs(std::vector<std::string> args);
    std::string Url(const std::string& db) const;

    std::string mBin, mDir;
    int mDatabases = 0;
};

// A loglark-server started with --port 0 and `args`; its standard error goes to `log`.
struct ServerHandle {
    pid_t pid = -1;
    int port = 0;
    std::string error;  // why it did not start
};
ServerHandle SpawnServer(const std::string& exe, const std::vector<std::string>& args, const std::string& log);

// A bot run recorded by the real game (`game`), with the report's score and frames of its run.
struct Recorded {
    std::string replay;
    std::int64_t score = 0;
    std::int64_t frames = 0;
    std::string error;
};
Recorded RecordBotRun(const std::string& game, const std::string& dir, int seed, int runs = 1);

// The report's JSON text in a game's output (the bot's progress lines come first).
std::string ReportText(const std::string& out);

}  // namespace server_support
