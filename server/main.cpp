// loglark-server: the shared leaderboard. See Usage() and the README.

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>

#include "server/Api.h"
#include "server/Log.h"
#include "server/Options.h"
#include "server/Stats.h"
#include "server/Store.h"
#include "server/Verifier.h"
#include "server/WorkerPool.h"

namespace fs = std::filesystem;
using namespace loglark_server;

namespace {

// Looks beside the running executable rather than in the working directory, and returns the first
// candidate that exists. When neither does, the build tree's path comes back anyway; when the link
// cannot be read, the bare name does.
std::string DefaultGame() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "loglark";
    // build/server/loglark-server beside build/app/loglark; installed, both in one folder.
    for (const fs::path& p : {self.parent_path().parent_path() / "app" / "loglark", self.parent_path() / "loglark"})
        if (fs::exists(p, ec)) return p.string();
    return (self.parent_path().parent_path() / "app" / "loglark").string();
}

std::string MakeScratchRoot(const std::string& wanted) {
    std::string base = wanted;
    if (base.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        base = tmp && *tmp ? tmp : "/tmp";
    } else {
        // The error is dropped on purpose: if the folder is still missing, mkdtemp below fails and
        // throws.
        std::error_code ec;
        fs::create_directories(base, ec);
    }
    // mkdtemp writes the chosen name over the X's in place, so afterwards templ is the real path.
    // The folder starts with mode 0700.
    std::string templ = base + "/loglark-server-XXXXXX";
    if (!mkdtemp(templ.data())) throw std::runtime_error("cannot make a scratch folder in " + base);
    // Only the server lists it; a worker user may pass through to its own run folder.
    chmod(templ.c_str(), 0711);
    return templ;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    bool help = false;
    const auto options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error, help);
    if (help) {
        std::cout << Usage();
        return 0;
    }
    if (!options) {
        std::cerr << "loglark-server: " << error << "\n" << Usage();
        return 2;
    }
    Options o = *options;
    if (o.game.empty()) o.game = DefaultGame();
    // Zero means choose: half the hardware threads, 8 giving 4. hardware_concurrency may return 0,
    // and max then still leaves one worker.
    if (o.workers == 0) o.workers = std::max(1u, std::thread::hardware_concurrency() / 2);

    // Signals are taken by one thread; every other thread (and so every game started) has
    // them blocked until the game unblocks them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // Must come before the first thread is made, because a thread inherits its creator's mask. A
    // signal that arrives during startup stays pending until sigwait takes it.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A write to a connection the other side has closed then fails with an error instead of ending
    // the process.
    signal(SIGPIPE, SIG_IGN);

    // Declared outside the try so that the handler can remove the folder; it is still empty if
    // making the folder was what failed.
    std::string scratch;
    try {
        scratch = MakeScratchRoot(o.scratch);
        Store store(o.db, o.httpThreads + o.workers + 2);
        Verifier verifier(o.game, scratch, o.limits, o.workerUser);
        const GameIdentity game = verifier.Probe();
        Stats stats;
        WorkerPool::Settings ws;
        ws.workers = o.workers;
        // 30 days become 2592000000 ms, the same as the default in WorkerPool::Settings.
        ws.keepRefusedMs = o.keepRefusedDays * 86400 * 1000;
        // The pool keeps references to the store, verifier and stats, so it must be declared after
        // them: destruction runs in reverse order.
        WorkerPool pool(store, verifier, game, stats, ws);
        Api api(o, store, pool, stats, game, verifier.isolation());
        const int port = api.Bind();
        LogLine("verifying runs of Loglark " + game.version + " (data " + game.dataHash + ") with " + o.game + ", " +
                std::to_string(o.workers) + " at a time; " + verifier.isolation());
        LogLine(std::string("board in ") + (IsPostgresUrl(o.db) ? "PostgreSQL" : o.db));
        pool.Start();

        std::thread signals([&] {
            int sig = 0;
            sigwait(&stopSignals, &sig);
            LogLine(std::string("stopping (") + (sig == SIGINT ? "SIGINT" : "SIGTERM") + ")");
            api.Stop();
        });
        // The flush matters: SpawnServer reads this line through a pipe, where output would
        // otherwise sit in the buffer. It takes the port from after the last colon, so keep the
        // two in step.
        std::cout << "loglark-server: listening on http://" << o.host << ":" << port << std::endl;
        const bool listened = api.Listen();
        if (!listened) {
            LogLine("the listening socket failed");
            // SIGTERM is blocked everywhere, so it goes to the sigwait above; without it the join
            // below would wait for ever.
            kill(getpid(), SIGTERM);  // ends the signal thread
        }
        signals.join();
        // Comes after the API has stopped, so no request is still adding runs while the workers
        // finish or give back theirs.
        pool.Stop(o.stopGraceMs);
        LogLine("stopped");
    } catch (const std::exception& e) {
        std::cerr << "loglark-server: " << e.what() << "\n";
        if (!scratch.empty()) {
            std::error_code ec;
            fs::remove_all(scratch, ec);
        }
        return 1;
    }
    // The objects of the try block are gone by now, so the pool and verifier no longer use the
    // folder being removed.
    std::error_code ec;
    fs::remove_all(scratch, ec);
    return 0;
}
