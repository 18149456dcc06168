#pragma once
// The server's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/RateLimiter.h"
#include "server/Verifier.h"

namespace loglark_server {

struct Options {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string db = "board.sqlite3";
    std::string game;     // "": the loglark built beside the server
    std::string scratch;  // "": a folder of its own under $TMPDIR, removed at exit
    std::string workerUser;
    int workers = 0;  // 0: half the cores
    int httpThreads = 8;
    VerifyLimits limits;
    std::size_t maxReplayBytes = 256 * 1024;
    Rate registerPerAddress{20, 3600};
    Rate submitPerPlayer{60, 3600};
    Rate submitPerAddress{600, 3600};
    bool trustProxy = false;
    std::int64_t keepRefusedDays = 30;
    std::int64_t stopGraceMs = 10000;
    bool quiet = false;  // no line per request
};

// Empty with `error` set on a bad command line; `help` is set for --help.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error, bool& help);
std::string Usage();

}  // namespace loglark_server
