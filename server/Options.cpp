/*
 * Turns the argument list into an Options value, starting from the defaults in the struct.
 * ParseOptions walks the arguments once: an option that takes a value has it fetched first, then
 * the branch for its name checks and stores it. Number and Rate::Parse leave their target alone
 * when they refuse a value. The first bad argument ends the parse with a message in `error` and no
 * Options, while an option given twice keeps its last value.
 */
#include "server/Options.h"

#include <charconv>
#include <set>

namespace loglark_server {

namespace {

// Reads the whole of `s` as a decimal number from `min` to `max`, both included. Empty text, a
// plus sign, spaces, trailing characters such as the k of "8k" and values too large for T all
// fail, and `out` then stays as it was. For an unsigned T a minus sign fails too.
template <class T>
bool Number(const std::string& s, T& out, T min, T max) {
    T v{};
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v < min || v > max) return false;
    out = v;
    return true;
}

}  // namespace

// The defaults and ranges quoted here are plain text, not derived from Options, so a changed
// default has to be changed in both places.
std::string Usage() {
    return R"(loglark-server [options]: the shared leaderboard; every run is replayed before it counts
  --port P                  port to listen on (default 8080; 0: any free port, printed at start)
  --host ADDR               address to bind (default 127.0.0.1; put TLS in a proxy in front)
  --db PATH|URL             SQLite file (default board.sqlite3) or postgresql://... (libpq)
  --game PATH               the game that verifies runs (default: loglark built beside the server)
  --workers N               games verifying at once (default: half the cores)
  --http-threads N          threads answering requests (default 8)
  --worker-cpu S            processor seconds a replay may take (default 20)
  --worker-memory MB        address space of a replaying game in MiB (default 2048; 0: no limit)
  --worker-timeout MS       wall-clock cap of a replay in milliseconds (default 60000)
  --max-frames N            the longest run verified, in frames (default 216000: an hour)
  --max-replay-bytes N      the largest replay taken (default 262144)
  --worker-user NAME        run the games as this user (the server runs as root)
  --scratch DIR             folder for the games' scratch folders (default: one under $TMPDIR)
  --rate-register R         registrations per address, e.g. 20/h (default 20/h; 0/h: no limit)
  --rate-submit-player R    submissions per player (default 60/h)
  --rate-submit-address R   submissions per address (default 600/h)
  --trust-proxy             take the client's address from X-Real-IP (set by the proxy in front)
  --keep-refused DAYS       how long refused runs are kept with their reason (default 30)
  --stop-grace MS           on SIGTERM, how long runs in hand may take to finish (default 10000)
  --quiet                   no log line per request
  --help                    show this text
)";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error, bool& help) {
    // Options that need a value. A new one must be named both here and in the chain below: missing
    // here it is refused as unknown, and missing there it falls to the last branch, which refuses
    // it too.
    static const std::set<std::string> kValued = {"--port",
                                                  "--host",
                                                  "--db",
                                                  "--game",
                                                  "--scratch",
                                                  "--worker-user",
                                                  "--workers",
                                                  "--http-threads",
                                                  "--worker-cpu",
                                                  "--worker-memory",
                                                  "--worker-timeout",
                                                  "--max-frames",
                                                  "--max-replay-bytes",
                                                  "--rate-register",
                                                  "--rate-submit-player",
                                                  "--rate-submit-address",
                                                  "--keep-refused",
                                                  "--stop-grace"};
    Options o;
    help = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as it stands, even one that starts with dashes, and moves `i`
        // past it so that the loop does not read it as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        auto bad = [&](const char* what) {
            error = a + ": " + what + " (got '" + v + "')";
            return std::nullopt;
        };
        // Help ends the parse at once: what follows it is not checked, though an error before it
        // has already been returned.
        if (a == "--help" || a == "-h") {
            help = true;
            return o;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--trust-proxy") {
            o.trustProxy = true;
        } else if (!kValued.count(a)) {
            // Tested before a value is fetched, so an unknown option at the end is reported as
            // unknown and not as lacking a value.
            error = (a.rfind("--", 0) == 0 ? "unknown option " : "unknown argument ") + a;
            return std::nullopt;
        } else if (!value(v)) {
            return std::nullopt;
        } else if (a == "--port") {
            if (!Number(v, o.port, 0, 65535)) return bad("a port is 0 to 65535");
        } else if (a == "--host") {
            o.host = v;
        } else if (a == "--db") {
            if (v.empty()) return bad("a file or a postgresql:// address");
            o.db = v;
        } else if (a == "--game") {
            o.game = v;
        } else if (a == "--scratch") {
            o.scratch = v;
        } else if (a == "--worker-user") {
            o.workerUser = v;
        } else if (a == "--workers") {
            if (!Number(v, o.workers, 1, 256)) return bad("1 to 256");
        } else if (a == "--http-threads") {
            if (!Number(v, o.httpThreads, 1, 1024)) return bad("1 to 1024");
        } else if (a == "--worker-cpu") {
            if (!Number(v, o.limits.cpuSeconds, 1, 3600)) return bad("1 to 3600 seconds");
        } else if (a == "--worker-memory") {
            std::uint64_t mb = 0;
            // The count is in MiB and becomes bytes below: 2048 gives 2147483648. The cap of 1 <<
            // 20 MiB keeps the shifted value at 2^40 at most, and 0 stays 0.
            if (!Number<std::uint64_t>(v, mb, 0, 1 << 20)) return bad("MiB, 0 for no limit");
            o.limits.memoryBytes = mb << 20;
        } else if (a == "--worker-timeout") {
            // T is spelled out because the bounds are int literals while the target is 64 bits
            // wide: deduction would find two types for T.
            if (!Number<std::int64_t>(v, o.limits.wallMs, 1, 3600000)) return bad("1 to 3600000 milliseconds");
        } else if (a == "--max-frames") {
            if (!Number<std::int64_t>(v, o.limits.maxFrames, 1, 100000000)) return bad("a number of frames");
        } else if (a == "--max-replay-bytes") {
            if (!Number<std::size_t>(v, o.maxReplayBytes, 64, 64 << 20)) return bad("64 to 67108864");
        } else if (a == "--rate-register") {
            if (!Rate::Parse(v, o.registerPerAddress)) return bad("N/s, N/min, N/h or N/day");
        } else if (a == "--rate-submit-player") {
            if (!Rate::Parse(v, o.submitPerPlayer)) return bad("N/s, N/min, N/h or N/day");
        } else if (a == "--rate-submit-address") {
            if (!Rate::Parse(v, o.submitPerAddress)) return bad("N/s, N/min, N/h or N/day");
        } else if (a == "--keep-refused") {
            if (!Number<std::int64_t>(v, o.keepRefusedDays, 0, 36500)) return bad("days");
        } else if (a == "--stop-grace") {
            if (!Number<std::int64_t>(v, o.stopGraceMs, 0, 3600000)) return bad("milliseconds");
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace loglark_server
