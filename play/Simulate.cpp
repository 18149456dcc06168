/*
 * Plays many bot runs in child processes and boils their reports down to one table. Run checks the
 * request, cuts the runs into chunks, then stays in one polling loop that starts workers, reaps
 * those that ended and reports progress. Each worker's standard output goes to a file of its own,
 * which ParseReport reads once the process has exited with status 0; Summarize and WriteTable then
 * work on the collected runs. There are no threads here: the one thing touched from outside the
 * loop is gInterrupted, set by the signal handler and looked at on each turn. The working folder
 * must outlast the workers, so an early return stops them first.
 */
#include "play/Simulate.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/core/FileText.h"
#include "play/Plot.h"

// POSIX leaves it to the program to declare this; the workers are started with it, so they inherit
// the environment unchanged.
extern char** environ;

namespace loglark_play {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A signal handler may do very little, so it just sets this flag, in the type the language allows
// for that. The killing, waiting and deleting happen in Run's loop.
volatile std::sig_atomic_t gInterrupted = 0;
void OnInterrupt(int) { gInterrupted = 1; }

// While it lives, Ctrl-C and a termination ask the loop to stop (and end the workers) instead of
// ending this process with the workers' folders left behind.
class InterruptGuard {
public:
    // The flag is cleared before the handlers go in, so an interrupt of an earlier Run can't stop
    // this one, and one arriving after that isn't lost. The flag and the handlers belong to the
    // whole process: two guards must not overlap.
    InterruptGuard() {
        gInterrupted = 0;
        struct sigaction sa {};
        sa.sa_handler = OnInterrupt;
        sigemptyset(&sa.sa_mask);
        sigaction(SIGINT, &sa, &mOldInt);
        sigaction(SIGTERM, &sa, &mOldTerm);
    }
    // Puts back whatever handling the caller had, on each way out of Run.
    ~InterruptGuard() {
        sigaction(SIGINT, &mOldInt, nullptr);
        sigaction(SIGTERM, &mOldTerm, nullptr);
    }

private:
    struct sigaction mOldInt {
    }, mOldTerm{};
};

std::string ReadAll(const fs::path& p) {
    std::string text;
    engine::FileText::Read(p, text);  // what could be read; a worker's missing file reads as empty
    return text;
}

// Keeps the end of a long text, where a failing program's last words are, and marks the cut with
// dots.
std::string Tail(const std::string& text, std::size_t n = 1500) {
    return text.size() <= n ? text : "..." + text.substr(text.size() - n);
}

// Rounds to whole seconds before splitting, so 3599.6 becomes 3600 and prints as 1:00:00, not as
// 60 minutes. 75 gives 1:15; negative times count as 0.
std::string Clock_(double seconds) {
    const long s = std::lround(std::max(0.0, seconds));
    char buf[32];
    if (s >= 3600)
        std::snprintf(buf, sizeof buf, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(buf, sizeof buf, "%ld:%02ld", s / 60, s % 60);
    return buf;
}

// Scrambles 64 bits so that neighbouring inputs give unrelated-looking outputs. Each step can be
// undone (an addition, xors with a shifted copy, products with odd constants), so two different
// inputs never give the same result. The arithmetic wraps, which is well defined for unsigned
// values. Changing it changes the seed of each chunk and with it the reports.
std::uint64_t SplitMix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// The unit of work for one process. The index counts from 0 within a start map and goes into both
// the seed and the file names, so the pair of map and index must be unique.
struct Chunk {
    int startMap = 0;
    int index = 0;
    int runs = 0;
};

// The pid is real only once start has spawned the process. The folder is the player folder handed
// to the worker; out and err receive its standard output and error.
struct Worker {
    Chunk chunk;
    pid_t pid = -1;
    fs::path folder, out, err;
};

// A tiny reader for the one JSON shape --report writes.
class JsonCursor {
public:
    // The cursor holds a view, not a copy: the text must outlive it. mAt never passes the end of
    // the text, which the substr calls rely on.
    explicit JsonCursor(std::string_view t) : mText(t) {}
    void Blank() {
        while (mAt < mText.size() &&
               (mText[mAt] == ' ' || mText[mAt] == '\n' || mText[mAt] == '\r' || mText[mAt] == '\t'))
            ++mAt;
    }
    bool Eat(char c) {
        Blank();
        if (mAt < mText.size() && mText[mAt] == c) {
            ++mAt;
            return true;
        }
        return false;
    }
    bool Peek(char c) {
        Blank();
        return mAt < mText.size() && mText[mAt] == c;
    }
    // A backslash is stepped over and the character after it kept, so an escaped quote doesn't end
    // the string. Text that runs out before the closing quote gives nullopt.
    std::optional<std::string> String() {
        if (!Eat('"')) return std::nullopt;
        std::string s;
        while (mAt < mText.size() && mText[mAt] != '"') {
            if (mText[mAt] == '\\' && mAt + 1 < mText.size()) ++mAt;
            s += mText[mAt++];
        }
        if (mAt >= mText.size()) return std::nullopt;
        ++mAt;
        return s;
    }
    // Gathers whatever characters a number may contain and leaves the judging to stod; a lone
    // minus sign makes it throw, which becomes nullopt. The cursor has moved by then, so a failed
    // read can't be retried as another kind.
    std::optional<double> Number() {
        Blank();
        const std::size_t start = mAt;
        while (mAt < mText.size() && (std::isdigit(static_cast<unsigned char>(mText[mAt])) || mText[mAt] == '-' ||
                                      mText[mAt] == '.' || mText[mAt] == 'e' || mText[mAt] == 'E' || mText[mAt] == '+'))
            ++mAt;
        if (mAt == start) return std::nullopt;
        try {
            return std::stod(std::string(mText.substr(start, mAt - start)));
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    // Moves only on a match, so Skip can try this first and still read a number from the same
    // place.
    std::optional<bool> Bool() {
        Blank();
        for (const auto& [word, value] :
             {std::pair{std::string_view("true"), true}, {std::string_view("false"), false}})
            if (mText.substr(mAt, word.size()) == word) {
                mAt += word.size();
                return value;
            }
        return std::nullopt;
    }
    // Skips one value of any kind.
    bool Skip() {
        // Strings, objects and arrays are told apart by their first character; containers come
        // back here through SkipUntil, one level of recursion per nesting. A null is not accepted.
        Blank();
        if (Peek('"')) return String().has_value();
        if (Eat('{')) return SkipUntil('}');
        if (Eat('[')) return SkipUntil(']');
        if (Bool()) return true;
        return Number().has_value();
    }
    std::size_t at() const { return mAt; }

private:
    // Called with the opening bracket already eaten. The first check takes the empty container;
    // after that each value must be followed by the closing bracket or a comma, and in an object
    // each value needs a key and a colon before it.
    bool SkipUntil(char close) {
        if (Eat(close)) return true;
        for (;;) {
            if (close == '}') {
                if (!String() || !Eat(':')) return false;
            }
            if (!Skip()) return false;
            if (Eat(close)) return true;
            if (!Eat(',')) return false;
        }
    }
    std::string_view mText;
    std::size_t mAt = 0;
};

}  // namespace

std::uint64_t Simulate::ChunkSeed(std::uint64_t seed, int startMap, int chunk) {
    // The map sits 40 bits up, clear of the chunk number: map 3, chunk 2 mixes in (3 << 40) ^ 2.
    // Distinct chunks of maps 1 to 10 therefore get distinct seeds. The user's seed is scrambled
    // first, so that seeds 1 and 2 don't lead to overlapping sets.
    return SplitMix(SplitMix(seed) ^ (static_cast<std::uint64_t>(startMap) << 40) ^ static_cast<std::uint64_t>(chunk));
}

double Simulate::Percentile(const std::vector<int>& sorted, double p) {
    if (sorted.empty()) return 0;
    // For 10 values, p = 25 gives ceil(2.5) = 3, the third smallest, at index 2. For p = 0 the
    // rank would be 0, and the clamp lifts it to the first value. The result is always one of the
    // values, never a blend of two.
    const double rank = std::ceil(p / 100.0 * static_cast<double>(sorted.size()));
    const std::size_t i = static_cast<std::size_t>(std::clamp(rank, 1.0, static_cast<double>(sorted.size()))) - 1;
    return sorted[i];
}

// Runs are appended and cut is added to, so the caller passes both in as they should start; after
// a failure they may hold part of the report. Top-level keys other than runs and runInProgress,
// such as totals, are skipped whole.
bool Simulate::ParseReport(std::string_view json, std::vector<SimulatedRun>& runs, int& cut, std::string& error) {
    JsonCursor c(json);
    auto fail = [&](const std::string& what) {
        error = "the worker's report is not readable (" + what + " near character " + std::to_string(c.at()) + ")";
        return false;
    };
    if (!c.Eat('{')) return fail("no object");
    bool sawRuns = false;
    for (;;) {
        const auto key = c.String();
        if (!key || !c.Eat(':')) return fail("no key");
        if (*key == "runs") {
            sawRuns = true;
            if (!c.Eat('[')) return fail("no list of runs");
            while (!c.Eat(']')) {
                if (!c.Eat('{')) return fail("no run");
                SimulatedRun r;
                while (!c.Eat('}')) {
                    const auto field = c.String();
                    if (!field || !c.Eat(':')) return fail("no field");
                    if (*field == "death") {
                        const auto v = c.String();
                        if (!v) return fail("death");
                        r.death = *v;
                    } else {
                        // Apart from death, each field must be a number, even one with an unknown
                        // name, which is read and dropped.
                        const auto v = c.Number();
                        if (!v) return fail(*field);
                        if (*field == "startMap")
                            r.startMap = static_cast<int>(*v);
                        else if (*field == "score")
                            r.score = static_cast<int>(*v);
                        else if (*field == "coins")
                            r.coins = static_cast<int>(*v);
                        else if (*field == "maps")
                            r.maps = static_cast<int>(*v);
                        else if (*field == "frames")
                            r.frames = static_cast<long long>(*v);
                        else if (*field == "seconds")
                            r.seconds = *v;
                    }
                    // Commas inside the runs list are taken when present but not demanded; between
                    // top-level keys they are required.
                    c.Eat(',');
                }
                runs.push_back(r);
                c.Eat(',');
            }
        } else if (*key == "runInProgress") {
            const auto v = c.Bool();
            if (!v) return fail("runInProgress");
            if (*v) ++cut;
        } else if (!c.Skip()) {
            return fail(*key);
        }
        if (c.Eat('}')) break;
        if (!c.Eat(',')) return fail("no comma");
    }
    // An object without a runs key is an error, while an empty list is a valid report of no
    // finished runs.
    if (!sawRuns) return fail("no runs");
    return true;
}

MapSummary Simulate::Summarize(int startMap, const std::vector<SimulatedRun>& runs, int cut) {
    MapSummary s;
    s.startMap = startMap;
    s.cut = cut;
    // All three kinds are present even at zero, because WriteTable looks them up with at(), which
    // throws on a missing key.
    s.deaths = {{"hit", 0}, {"screen", 0}, {"other", 0}};
    std::vector<int> scores, maps;
    double coins = 0, seconds = 0, total = 0;
    for (const auto& r : runs) {
        scores.push_back(r.score);
        maps.push_back(r.maps);
        total += r.score;
        coins += r.coins;
        seconds += r.seconds;
        s.bestScore = std::max(s.bestScore, r.score);
        s.highestMap = std::max(s.highestMap, r.maps);
        ++s.deaths[r.death == "hit" || r.death == "screen" ? r.death : "other"];
    }
    s.runs = static_cast<int>(runs.size());
    std::sort(scores.begin(), scores.end());
    std::sort(maps.begin(), maps.end());
    s.p10 = Percentile(scores, 10);
    s.p25 = Percentile(scores, 25);
    s.p50 = Percentile(scores, 50);
    s.p75 = Percentile(scores, 75);
    s.p90 = Percentile(scores, 90);
    s.medianHighestMap = Percentile(maps, 50);
    // Without runs the means keep their 0 from MapSummary, as the percentiles do from Percentile.
    if (!runs.empty()) {
        const double n = static_cast<double>(runs.size());
        s.meanScore = total / n;
        s.coinsPerRun = coins / n;
        s.secondsPerRun = seconds / n;
    }
    return s;
}

void Simulate::WriteTable(std::ostream& out, const std::vector<MapSummary>& maps) {
    // A stream forgets its width after each value, so it is set anew every time; fixed, precision
    // and alignment stay on until changed, which is why they are switched between columns. The
    // widths here must match the two heading lines.
    auto col = [&](auto v, int w) { out << std::setw(w) << v; };
    out << "                  score                              highest map   deaths                  per run\n";
    out << "start   runs      p10     p50     p90    mean    best  median  max   hit     screen  other   coins  "
           "game-s\n";
    out << std::fixed;
    for (const auto& m : maps) {
        col(m.startMap, 5);
        col(m.runs, 7);
        out << std::setprecision(0);
        col(m.p10, 9);
        col(m.p50, 8);
        col(m.p90, 8);
        out << std::setprecision(1);
        col(m.meanScore, 8);
        col(m.bestScore, 8);
        out << std::setprecision(0);
        col(m.medianHighestMap, 8);
        col(m.highestMap, 5);
        out << "   ";
        // The death counts are left-aligned under their headings; the alignment goes back to right
        // before the last two columns.
        out << std::left;
        col(m.deaths.at("hit"), 8);
        col(m.deaths.at("screen"), 8);
        col(m.deaths.at("other"), 6);
        out << std::right << std::setprecision(1);
        col(m.coinsPerRun, 7);
        col(m.secondsPerRun, 8);
        if (m.cut > 0) out << "   (" << m.cut << " cut at " << kMaxSecondsPerRun / 60 << " min)";
        out << "\n";
    }
    out << std::defaultfloat;
}

int Simulate::Run(const SimulateRequest& request, std::ostream& out, std::ostream& progress, bool progressIsTerminal,
                  std::string& error) {
    if (request.runsPerMap < 1) {
        error = "--simulate wants a number of runs of 1 or more";
        return 1;
    }
    if (!request.plot.empty()) {
        // Found out now, not after the runs.
        const fs::path parent = fs::absolute(request.plot).parent_path();
        if (!fs::is_directory(parent) || ::access(parent.c_str(), W_OK) != 0) {
            error = "cannot write the plot " + request.plot + ": " + parent.string() + " is not a writable folder";
            return 1;
        }
    }
    std::vector<int> startMaps;
    if (request.startMap != 0)
        startMaps.push_back(request.startMap);
    else
        for (int m = 1; m <= 10; ++m) startMaps.push_back(m);

    std::vector<Chunk> chunks;
    for (const int m : startMaps)
        for (int i = 0, left = request.runsPerMap; left > 0; ++i, left -= kRunsPerWorker)
            chunks.push_back({m, i, std::min(left, kRunsPerWorker)});
    const long total = static_cast<long>(request.runsPerMap) * static_cast<long>(startMaps.size());
    const int jobs =
        std::max(1, request.jobs > 0 ? request.jobs : static_cast<int>(std::thread::hardware_concurrency()));

    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    std::string pattern = ((ec ? fs::path("/tmp") : base) / "loglark-simulate-XXXXXX").string();
    // mkdtemp replaces the X characters in the string itself, so the real folder name can be taken
    // from pattern only after this call.
    if (!::mkdtemp(pattern.data())) {
        error = "cannot make a working folder in " + base.string() + ": " + std::strerror(errno);
        return 1;
    }
    const fs::path work = pattern;
    // Removes the folder on every return from here on, errors included. Returns inside the loop
    // must have called stopAll or they would delete files under running workers.
    struct Cleanup {
        fs::path folder;
        ~Cleanup() {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
    } cleanup{work};
    InterruptGuard interrupts;

    std::map<int, std::vector<SimulatedRun>> runsByMap;
    std::map<int, int> cutByMap;
    std::vector<Worker> active;
    std::size_t next = 0;
    long done = 0;
    int lastTenth = -1;
    const auto t0 = Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - t0).count(); };

    auto report = [&](bool last) {
        const double e = elapsed();
        // Rounds down, so 999 of 1000 runs shows 99% and 100% appears only when all are in.
        const int pct = total > 0 ? static_cast<int>(100 * done / total) : 100;
        std::ostringstream line;
        line << "simulating: " << done << " of " << total << " runs (" << pct << "%) on " << jobs << " processes, "
             << Clock_(e) << " elapsed";
        // Assumes the rest goes at the pace so far: 200 of 1000 runs in 20 s leaves about 80 s. It
        // needs at least one finished chunk, hence the test on done.
        if (done > 0 && done < total)
            line << ", about " << Clock_(e * static_cast<double>(total - done) / done) << " left";
        if (progressIsTerminal) {
            // Goes back to the line's start and clears what is left of it, so a shorter text
            // leaves no remains of a longer one.
            progress << "\r" << line.str() << "\033[K" << (last ? "\n" : "") << std::flush;
        } else if (pct / 10 != lastTenth) {
            lastTenth = pct / 10;
            progress << line.str() << "\n" << std::flush;
        }
    };
    // Signals all workers before waiting for the first, so they end together. The waits reap them,
    // and are repeated when a signal interrupts them. Each pid in active must belong to a child
    // not yet reaped: kill with the default -1 would reach every process the user may signal.
    auto stopAll = [&] {
        for (auto& w : active) ::kill(w.pid, SIGKILL);
        for (auto& w : active) {
            int st = 0;
            while (::waitpid(w.pid, &st, 0) < 0 && errno == EINTR) {
            }
        }
        active.clear();
    };
    auto start = [&](const Chunk& ch) -> bool {
        Worker w;
        w.chunk = ch;
        const std::string name = "map" + std::to_string(ch.startMap) + "-" + std::to_string(ch.index);
        w.folder = work / name;
        w.out = work / (name + ".json");
        w.err = work / (name + ".err");
        // One cap for the chunk as a whole, at 60 frames per second: 10 runs get 10 * 1800 * 60 =
        // 1,080,000 frames. A single endless run can use up what the runs after it needed.
        const long long frameCap = static_cast<long long>(ch.runs) * kMaxSecondsPerRun * 60;
        std::vector<std::string> args = {request.executable,
                                         "--headless",
                                         "--data",
                                         request.dataDir,
                                         "--data-dir",
                                         w.folder.string(),
                                         "--autoplay=" + std::to_string(ch.runs),
                                         "--start-map",
                                         std::to_string(ch.startMap),
                                         "--seed",
                                         std::to_string(ChunkSeed(request.seed, ch.startMap, ch.index)),
                                         "--frames",
                                         std::to_string(frameCap),
                                         "--report"};
        // argv points into the strings of args, so args must not change or go away before the
        // spawn. The list has to end in a null pointer.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&fa, STDOUT_FILENO, w.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, w.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // posix_spawn returns the error number itself and doesn't promise to set errno, so the
        // message is made from rc. No search path is used: the executable must be a path that
        // works from the current folder.
        const int rc = posix_spawn(&w.pid, argv[0], &fa, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&fa);
        if (rc != 0) {
            error = "cannot start a worker (" + request.executable + "): " + std::strerror(rc);
            return false;
        }
        // Only a process that really started enters the list, which stopAll relies on.
        active.push_back(std::move(w));
        return true;
    };
    // Reads what an ended worker reported; false with `error` set when it failed.
    auto finish = [&](const Worker& w, int status) -> bool {
        const std::string what = "the worker for start map " + std::to_string(w.chunk.startMap) + " (chunk " +
                                 std::to_string(w.chunk.index) + ", seed " +
                                 std::to_string(ChunkSeed(request.seed, w.chunk.startMap, w.chunk.index)) + ")";
        // The output is looked at only after a clean exit; otherwise the end of the worker's error
        // file goes into the message, along with the seed that lets the chunk be played again.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            error = what +
                    (WIFSIGNALED(status) ? " was ended by signal " + std::to_string(WTERMSIG(status))
                                         : " failed with status " + std::to_string(WEXITSTATUS(status))) +
                    ":\n" + Tail(ReadAll(w.err));
            return false;
        }
        std::vector<SimulatedRun> runs;
        int cut = 0;
        std::string why;
        if (!ParseReport(ReadAll(w.out), runs, cut, why)) {
            error = what + ": " + why;
            return false;
        }
        // Fewer runs than asked for are accepted only when the worker says one was still in
        // progress, which is how a reached frame cap shows.
        if (static_cast<int>(runs.size()) + cut < w.chunk.runs && cut == 0) {
            error = what + " reported " + std::to_string(runs.size()) + " runs of " + std::to_string(w.chunk.runs);
            return false;
        }
        auto& all = runsByMap[w.chunk.startMap];
        all.insert(all.end(), runs.begin(), runs.end());
        // Counts the run in progress and those never begun: a chunk of 10 with 7 finished adds 3.
        // The whole chunk then counts as done, so progress still reaches the total.
        cutByMap[w.chunk.startMap] += w.chunk.runs - static_cast<int>(runs.size());
        done += w.chunk.runs;
        // Cleared as each worker ends, so the disk holds only the files of those still running.
        // Failure to delete is ignored here, as Cleanup tries again at the end.
        std::error_code ignored;
        fs::remove_all(w.folder, ignored);
        fs::remove(w.out, ignored);
        fs::remove(w.err, ignored);
        return true;
    };

    report(false);
    while (next < chunks.size() || !active.empty()) {
        if (gInterrupted) {
            stopAll();
            progress << "\n";
            error = "interrupted: " + std::to_string(done) + " of " + std::to_string(total) + " runs were played";
            // By shell convention 128 plus the signal number, 2 for Ctrl-C; a termination request
            // returns the same value.
            return 130;
        }
        while (next < chunks.size() && static_cast<int>(active.size()) < jobs) {
            if (!start(chunks[next++])) {
                stopAll();
                return 1;
            }
        }
        bool ended = false;
        for (std::size_t i = 0; i < active.size();) {
            int status = 0;
            // Asks about this one child and returns 0 at once while it still runs, so a slow
            // worker doesn't hold up the others.
            const pid_t r = ::waitpid(active[i].pid, &status, WNOHANG);
            if (r == active[i].pid) {
                // Copied and taken out before finish runs: the process is reaped, its pid may be
                // reused, and stopAll must not signal it. After the erase the next worker sits at
                // i, so i stays put.
                const Worker w = active[i];
                active.erase(active.begin() + static_cast<std::ptrdiff_t>(i));
                if (!finish(w, status)) {
                    stopAll();
                    if (progressIsTerminal) progress << "\n";
                    return 1;
                }
                ended = true;
            } else {
                ++i;
            }
        }
        if (ended)
            report(false);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    report(true);

    std::vector<MapSummary> summaries;
    std::vector<ScoreBox> boxes;
    // Walks the maps in request order, so the rows don't depend on which worker ended first. A
    // map's runs were gathered in order of finishing, which the sorting in Summarize evens out.
    for (const int m : startMaps) {
        summaries.push_back(Summarize(m, runsByMap[m], cutByMap[m]));
        // This reference holds only until the next push_back into summaries, so the box is filled
        // in the same turn.
        const MapSummary& s = summaries.back();
        boxes.push_back({m, s.runs, s.p10, s.p25, s.p50, s.p75, s.p90, s.meanScore});
    }
    out << "Difficulty report: " << request.runsPerMap << " bot runs from "
        << (startMaps.size() == 1 ? "start map " + std::to_string(startMaps[0])
                                  : "each start map (" + std::to_string(total) + " runs)")
        << ", seed " << request.seed << ", played in " << Clock_(elapsed()) << " on " << jobs << " processes\n\n";
    WriteTable(out, summaries);
    if (!request.plot.empty()) {
        const std::string title = "SCORES BY START MAP";
        const std::string subtitle =
            std::to_string(request.runsPerMap) + " BOT RUNS FROM EACH, SEED " + std::to_string(request.seed);
        // The table is already printed by now, so a plot that fails costs the exit status but not
        // the figures.
        if (!Plot::WriteScoreBoxes(request.plot, boxes, title, subtitle, error)) return 1;
        out << "\nplot: " << request.plot << "\n";
    }
    return 0;
}

}  // namespace loglark_play
