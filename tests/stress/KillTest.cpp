// The player's progress survives the game being killed at any moment. The bot plays headless,
// taking every offer, on one player folder; the process gets SIGKILL at random moments, some of
// them picked at random wall times and some right after the trace reported a saved value. After
// each kill the store must open, pass SQLite's integrity check and hold exactly the coins,
// ownership, high score and best map the trace last reported saved; nothing is moved aside and
// the next start plays on from there.
//
// A kill can fall between a commit and its trace line: the store is then one commit ahead of the
// trace. Such a case is settled exactly: the same segment is played again from a copy of the store
// it started from (same seed: same run), uncut, and the store must equal the trace plus the lines
// the kill cut off, taken in order.
//
// LOGLARK_KILLS sets the number of kills (12 by default; `make soak` asks for more), and
// LOGLARK_STRESS_SEED the first seed (random by default; a failure names it).

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>

#include "tests/stress/StressSupport.h"

namespace loglark_stress {
namespace {

using namespace std::chrono_literals;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream buf;
    buf << in.rdbuf();
    return buf.str();
}

std::string Tail(const std::string& text, std::size_t n = 2000) {
    return text.size() <= n ? text : "..." + text.substr(text.size() - n);
}

// Files the game may leave in a player folder; anything else (a damaged store moved aside) fails.
bool KnownPlayerFile(const std::string& name) {
    return name == "prefs.sqlite3" || name == "prefs.sqlite3-wal" || name == "prefs.sqlite3-shm" ||
           name == "prefs.lock" || name.rfind("gameservice", 0) == 0 || name.rfind("settings", 0) == 0 ||
           name.rfind("game-service", 0) == 0 || name.rfind("notifications.txt", 0) == 0;
}

bool IsSavedLine(const std::string& line) {
    SavedProgress scratch;
    return scratch.Apply(line);
}

// Where a running (or killed) game's trace lines are; a game that ended puts them at `trace`.
fs::path LiveTrace(const fs::path& trace) { return fs::path(trace.string() + ".partial"); }
fs::path TraceAfter(const fs::path& trace) { return fs::exists(trace) ? trace : LiveTrace(trace); }

// Waits until the trace has reported `target` saved values, then kills at once. Gives up after
// `limit` (the process is killed then all the same). Returns how many saved lines it saw.
int KillAfterSavedLines(GameProcess& game, const fs::path& trace, int target, std::chrono::milliseconds limit) {
    const int in = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    // The folder: the game makes its trace file afresh.
    const int watch = in >= 0 ? inotify_add_watch(in, trace.parent_path().c_str(), IN_MODIFY | IN_CREATE) : -1;
    int fd = -1;
    std::string pending;
    off_t offset = 0;
    int seen = 0;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    char buf[65536];
    while (seen < target && std::chrono::steady_clock::now() < deadline && !game.Poll(nullptr)) {
        pollfd p{in, POLLIN, 0};
        if (watch >= 0) ::poll(&p, 1, 20);
        else std::this_thread::sleep_for(1ms);
        if (in >= 0)
            while (::read(in, buf, sizeof buf) > 0) {
            }
        if (fd < 0) fd = ::open(LiveTrace(trace).c_str(), O_RDONLY | O_CLOEXEC);
        for (;;) {
            const ssize_t n = ::pread(fd, buf, sizeof buf, offset);
            if (n <= 0) break;
            offset += n;
            pending.append(buf, static_cast<std::size_t>(n));
        }
        std::size_t nl;
        while (seen < target && (nl = pending.find('\n')) != std::string::npos) {
            if (IsSavedLine(pending.substr(0, nl))) ++seen;
            pending.erase(0, nl + 1);
        }
    }
    game.Kill();
    if (fd >= 0) ::close(fd);
    if (in >= 0) ::close(in);
    return seen;
}

class KillTest : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("loglark-kill-" + std::to_string(::getpid()));
        player = dir / "player";
        before = dir / "before";
        fs::remove_all(dir);
        fs::create_directories(player);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }

    std::vector<std::string> Args(const fs::path& folder, std::uint64_t seed, const fs::path& trace) const {
        return {"--headless",        "--data",  SourceDir() + "/data", "--data-dir", folder.string(),
                "--autoplay",        "--autoplay-accept",              "--seed",     std::to_string(seed),
                "--trace",           trace.string(),                   "--frames",   "100000000"};
    }

    // Plays the segment that started from `before` again, uncut, up to a little past the last
    // frame the killed one traced, and returns its trace lines.
    std::vector<std::string> Replay(std::uint64_t seed, long long lastFrame, const std::string& name) {
        const fs::path folder = dir / ("again-" + name);
        fs::remove_all(folder);
        CopyStore(before, folder);
        const fs::path trace = dir / (name + ".again.trace");
        auto args = Args(folder, seed, trace);
        args.back() = std::to_string(lastFrame + 600);
        GameProcess again(args, dir / (name + ".again.out"), dir / (name + ".again.err"));
        const int status = again.Wait();
        EXPECT_EQ(status, 0) << "playing " << name << " again failed: " << ReadAll(dir / (name + ".again.err"));
        return TraceLines(trace);
    }

    fs::path dir;
    fs::path player;  // the player's folder, kept across the kills
    fs::path before;  // a copy of the store as the current segment found it
};

TEST_F(KillTest, TheStoreHoldsWhatTheGameLastReportedSavedAfterEveryKill) {
    const long long kills = EnvNumber("LOGLARK_KILLS", 12);
    const std::uint64_t firstSeed =
        static_cast<std::uint64_t>(EnvNumber("LOGLARK_STRESS_SEED", static_cast<long long>(std::random_device{}() % 1000000)));
    std::mt19937_64 rng(firstSeed);
    SCOPED_TRACE("LOGLARK_STRESS_SEED=" + std::to_string(firstSeed) + " (folder " + dir.string() + ")");

    SavedProgress saved;  // what the store must hold: the last value reported saved for each
    int triggered = 0, settledByReplay = 0, partialLines = 0;
    long long savedLines = 0, frames = 0;
    for (long long k = 0; k <= kills; ++k) {
        const bool last = k == kills;  // the last segment ends by itself, closing the store
        const std::string name = "segment-" + std::to_string(k);
        const std::uint64_t seed = firstSeed + static_cast<std::uint64_t>(k);
        CopyStore(player, before);
        const fs::path trace = dir / (name + ".trace");
        auto args = Args(player, seed, trace);
        // The last one plays a run to its end (or a frame cap) and quits, closing the store.
        if (last) {
            args[5] = "--autoplay=1";
            args.back() = "100000";
        }

        std::string how;
        {
            GameProcess game(args, dir / (name + ".out"), dir / (name + ".err"));
            if (last) {
                const int status = game.Wait();
                ASSERT_EQ(status, 0) << Tail(ReadAll(dir / (name + ".err")));
                how = "ended by itself";
            } else if (k % 2 == 1) {
                // Right after a saved value was reported: where a write that came after its
                // line would be missing.
                const int target = std::uniform_int_distribution<int>(1, 6)(rng);
                const int seen = KillAfterSavedLines(game, trace, target, 20s);
                how = "killed after " + std::to_string(seen) + " saved lines";
                if (seen == target) ++triggered;
            } else {
                // Any moment: opening the store, building the scene, mid-run, mid-purchase.
                const int ms = std::uniform_int_distribution<int>(0, 4)(rng) == 0
                                   ? std::uniform_int_distribution<int>(0, 300)(rng)
                                   : std::uniform_int_distribution<int>(0, 4000)(rng);
                std::this_thread::sleep_for(std::chrono::milliseconds(ms));
                int status = 0;
                if (game.Poll(&status))
                    FAIL() << name << " ended by itself (status " << status << ") before its kill: "
                           << Tail(ReadAll(dir / (name + ".err")));
                game.Kill();
                how = "killed at " + std::to_string(ms) + " ms";
            }
        }
        SCOPED_TRACE(name + ", seed " + std::to_string(seed) + ", " + how);

        const auto lines = TraceLines(TraceAfter(trace), &partialLines);
        SavedProgress expected = saved;
        for (const auto& line : lines)
            if (expected.Apply(line)) ++savedLines;
        if (!lines.empty()) frames += TraceFrame(lines.back());

        const StoreSnapshot store = ReadStore(player / "prefs.sqlite3");
        ASSERT_TRUE(store.error.empty()) << store.error;
        ASSERT_EQ(store.integrity, "ok");
        const SavedProgress held = SavedProgress::FromStore(store);

        if (held != expected) {
            ASSERT_FALSE(last) << "after a clean end the store holds " << held.Describe() << "; the trace says "
                               << expected.Describe();
            // One commit ahead of its lines? Play the segment again and take the lines the kill
            // cut off, one by one, until the store is matched.
            const auto again = Replay(seed, lines.empty() ? 0 : TraceFrame(lines.back()), name);
            ASSERT_GE(again.size(), lines.size()) << "played again, the segment ends sooner";
            for (std::size_t i = 0; i < lines.size(); ++i)
                ASSERT_EQ(again[i], lines[i]) << "played again, the segment parts at line " << i + 1;
            SavedProgress ahead = expected;
            bool matched = false;
            long long commitFrame = -1;
            for (std::size_t i = lines.size(); i < again.size() && !matched; ++i) {
                if (!ahead.Apply(again[i])) continue;
                // The lines of one commit come in one frame.
                if (commitFrame < 0) commitFrame = TraceFrame(again[i]);
                if (TraceFrame(again[i]) != commitFrame) break;
                matched = ahead == held;
            }
            ASSERT_TRUE(matched) << "the store holds " << held.Describe() << "; the trace said " << expected.Describe()
                                 << (lines.empty() ? std::string() : ", last line: " + lines.back());
            ++settledByReplay;
            expected = held;
        }
        saved = expected;
        std::cout << (last ? std::string("last") : "kill " + std::to_string(k + 1) + "/" + std::to_string(kills))
                  << ": " << name << " " << how << ", "
                  << lines.size() << " trace lines; the store holds " << held.Describe() << std::endl;

        for (const auto& f : FileNames(player))
            EXPECT_TRUE(KnownPlayerFile(f)) << "the player folder holds " << f << " (a store moved aside?)";
        const std::string err = ReadAll(dir / (name + ".err"));
        EXPECT_EQ(err.find("could not be read"), std::string::npos) << Tail(err);
        EXPECT_EQ(err.find("moved aside"), std::string::npos) << Tail(err);
    }

    // The run did play: coins and a high score were saved and read back across the kills.
    EXPECT_TRUE(saved.coins.has_value());
    EXPECT_TRUE(saved.highScore.has_value());
    RecordProperty("kills", static_cast<int>(kills));
    RecordProperty("triggered", triggered);
    RecordProperty("settled_by_replay", settledByReplay);
    std::cout << "kills survived: " << kills << " (" << triggered << " right after a saved value, "
              << settledByReplay << " settled by playing again), saved values checked: " << savedLines
              << ", frames played: " << frames << ", cut lines: " << partialLines << "\nfinal: " << saved.Describe()
              << "\n";
}

}  // namespace
}  // namespace loglark_stress
