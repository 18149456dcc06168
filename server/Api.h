#pragma once
// Api: the server's HTTP/1.1 interface (JSON bodies), on cpp-httplib.
//
//   POST /v1/players        {"name": "..."}                      -> 201 {"id", "name", "token"}
//   POST /v1/runs           Bearer; {"score": N, "replay": "..."} -> 202 {"id", "status": "queued"}
//   GET  /v1/runs/ID        Bearer                               -> {"id", "status", "score", "reason", ...}
//   GET  /v1/board?limit=N[&period=week]                         -> {"period", "entries": [...]}
//   GET  /v1/board/me[?period=week&around=N]  Bearer            -> {"rank", "score", "entries": [...]}
//   GET  /v1/health, GET /v1/stats
//
// Every error is {"error": "..."} with its status. A body larger than its call takes (a
// submission: the largest replay taken) is refused from its headers, before it is read.

#include <atomic>
#include <memory>
#include <string>

#include "server/Options.h"
#include "server/RateLimiter.h"
#include "server/Stats.h"
#include "server/Store.h"
#include "server/Verifier.h"
#include "server/WorkerPool.h"

namespace httplib {
class Server;
}

namespace loglark_server {

class Api {
public:
    Api(const Options& options, Store& store, WorkerPool& pool, Stats& stats, GameIdentity game, std::string isolation);
    ~Api();

    // Binds the listening socket; the port (the one the system chose for port 0). Throws.
    int Bind();
    // Answers requests until Stop.
    bool Listen();
    // Any thread, even before Listen has begun: it then ends as soon as it begins.
    void Stop();

private:
    void Routes();

    const Options& mOptions;
    Store& mStore;
    WorkerPool& mPool;
    Stats& mStats;
    GameIdentity mGame;
    std::string mIsolation;
    RateLimiter mRegister, mSubmitPlayer, mSubmitAddress;
    std::atomic<int> mWaiting{0};  // requests in a ?wait= poll
    std::atomic<bool> mListenEnded{false};
    std::unique_ptr<httplib::Server> mServer;
};

}  // namespace loglark_server
