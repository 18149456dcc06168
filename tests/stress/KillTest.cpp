// The player's progress survives the game being killed at any moment. The bot plays headless,
// taking every offer, on one player folder; the process gets SIGKILL at random moments, some of
// them picked at random wall times and some right after the trace reported a saved value. After
// each kill the store must open, pass SQLite's integrity check and hold exactly the coins,
// ownership, high score and best map the trace last reported saved; nothing is moved aside and
// the next start plays on from there. A store file killed before its layout was written holds
// nothing, by the store's own rule for a new store.
//
// A kill can fall between a commit and its trace line: the store is then one commit ahead of the
// trace. Such a case is settled exactly: the same segment is played again from a copy of the
// player's folder as it started (same seed, same files: same run), uncut, and the store must
// equal the trace plus the lines the kill cut off, taken in order.
//
// The same holds when the store takes no writes: a header that marks the file read-only, a full
// disk, a log that cannot be written (failing I/O comes from the io_faults preload library). The
// trace then reports only what the store took, and a game that ends with progress it could not
// save says so by its exit status.
//
// LOGLARK_KILLS sets the number of kills (12 by default; `make soak` asks for more), and
// LOGLARK_STRESS_SEED the first seed (random by default; every run prints it, and a failure
// names it).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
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
           name == "prefs.lock" || name.rfind("prefs.sqlite3.last-good", 0) == 0 || name.rfind("gameservice", 0) == 0 ||
           name.rfind("settings", 0) == 0 || name.rfind("game-service", 0) == 0 ||
           name.rfind("notifications.txt", 0) == 0;
}

// A line of a stored value: saved, or (when the store takes no writes) reported unsaved.
bool IsSavedLine(const std::string& line) {
    SavedProgress scratch;
    return scratch.ApplyWanted(line);
}

// Where a running (or killed) game's trace lines are; a game that ended puts them at `trace`.
fs::path LiveTrace(const fs::path& trace) { return fs::path(trace.string() + ".partial"); }
fs::path TraceAfter(const fs::path& trace) { return fs::exists(trace) ? trace : LiveTrace(trace); }

// Waits until the trace has reported `target` stored values, then kills at once. Gives up after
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
        if (watch >= 0)
            ::poll(&p, 1, 20);
        else
            std::this_thread::sleep_for(1ms);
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
        return {"--headless",        "--data", SourceDir() + "/data", "--data-dir", folder.string(), "--autoplay",
                "--autoplay-accept", "--seed", std::to_string(seed),  "--trace",    trace.string(),  "--frames",
                "100000000"};
    }

    // Plays the segment that started from `before` again, uncut, up to a little past the last
    // frame the killed one traced, and returns its trace lines.
    std::vector<std::string> Replay(std::uint64_t seed, long long lastFrame, const std::string& name,
                                    const std::vector<std::string>& environment) {
        const fs::path folder = dir / ("again-" + name);
        CopyFolder(before, folder);
        const fs::path trace = dir / (name + ".again.trace");
        auto args = Args(folder, seed, trace);
        args.back() = std::to_string(lastFrame + 600);
        GameProcess again(args, dir / (name + ".again.out"), dir / (name + ".again.err"),
                          WithFolder(environment, folder));
        const int status = again.Wait();
        EXPECT_TRUE(status == 0 || status == kUnsaved)
            << "playing " << name << " again failed: " << ReadAll(dir / (name + ".again.err"));
        return TraceLines(TraceAfter(trace));
    }

    // The failing I/O of `plan` for the child, through the preload library.
    static std::vector<std::string> Faults(const std::string& plan) {
        return {"LD_PRELOAD=" + std::string(LOGLARK_IO_FAULTS_PRELOAD), "LOGLARK_TEST_IO_FAULT=" + plan};
    }
    // A plan may name the room left on the player's disk: "full=room" becomes 64 KiB less what
    // the folder (copied or not) already holds, as a tmpfs of that size would leave.
    static std::vector<std::string> WithFolder(std::vector<std::string> environment, const fs::path& folder) {
        for (auto& e : environment)
            if (e == "LOGLARK_TEST_IO_FAULT=full=room")
                e = "LOGLARK_TEST_IO_FAULT=full=" + std::to_string(std::max<long long>(0, 65536 - FolderBytes(folder)));
        return environment;
    }
    static long long FolderBytes(const fs::path& folder) {
        long long bytes = 0;
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(folder, ec))
            if (e.is_regular_file(ec)) bytes += static_cast<long long>(e.file_size(ec));
        return bytes;
    }

    // What one series of segments on the player's folder is to do and met.
    struct Series {
        long long kills = 0;
        std::uint64_t firstSeed = 0;
        std::string label;                     // before the segments' names, when several series share a folder
        std::vector<std::string> environment;  // failing I/O, for every segment
        bool damagedOnce = false;              // the first segment sets one damaged file aside
        bool endByItself = true;               // a last segment that quits, closing the store
        // Filled in: what the store must hold, the last segment's status and what it wanted.
        SavedProgress saved;
        SavedProgress wanted;
        int lastStatus = 0;
        std::string lastErr;
        int triggered = 0, settledByReplay = 0, partialLines = 0;
        long long savedLines = 0, unsavedLines = 0, frames = 0;
    };

    // Plays `s.kills` segments killed at random moments and one that ends by itself, checking
    // after each that the store holds exactly what the trace last reported saved.
    void PlayKills(Series& s) {
        std::mt19937_64 rng(s.firstSeed);
        int damagedBefore = 0;
        for (const auto& f : FileNames(player))
            damagedBefore += f.rfind("prefs.sqlite3.damaged-", 0) == 0 && !f.ends_with("-wal") ? 1 : 0;
        for (long long k = 0; k < s.kills + (s.endByItself ? 1 : 0); ++k) {
            const bool last = k == s.kills;  // the last segment ends by itself, closing the store
            const std::string name = s.label + "segment-" + std::to_string(k);
            const std::uint64_t seed = s.firstSeed + static_cast<std::uint64_t>(k);
            CopyFolder(player, before);
            const fs::path trace = dir / (name + ".trace");
            auto args = Args(player, seed, trace);
            // The last one plays a run to its end (or a frame cap) and quits, closing the store.
            if (last) {
                args[5] = "--autoplay=1";
                args.back() = "100000";
            }

            std::string how;
            {
                GameProcess game(args, dir / (name + ".out"), dir / (name + ".err"), WithFolder(s.environment, player));
                if (last) {
                    s.lastStatus = game.Wait();
                    how = "ended by itself, status " + std::to_string(s.lastStatus);
                } else if (k % 2 == 1) {
                    // Right after a saved value was reported: where a write that came after its
                    // line would be missing.
                    const int target = std::uniform_int_distribution<int>(1, 6)(rng);
                    const int seen = KillAfterSavedLines(game, trace, target, 20s);
                    how = "killed after " + std::to_string(seen) + " saved lines";
                    if (seen == target) ++s.triggered;
                } else {
                    // Any moment: opening the store, building the scene, mid-run, mid-purchase.
                    const int ms = std::uniform_int_distribution<int>(0, 4)(rng) == 0
                                       ? std::uniform_int_distribution<int>(0, 300)(rng)
                                       : std::uniform_int_distribution<int>(0, 4000)(rng);
                    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
                    int status = 0;
                    if (game.Poll(&status))
                        FAIL() << name << " ended by itself (status " << status
                               << ") before its kill: " << Tail(ReadAll(dir / (name + ".err")));
                    game.Kill();
                    how = "killed at " + std::to_string(ms) + " ms";
                }
            }
            SCOPED_TRACE(name + ", seed " + std::to_string(seed) + ", " + how);
            const std::string err = ReadAll(dir / (name + ".err"));
            if (last) {
                s.lastErr = err;
                ASSERT_TRUE(s.lastStatus == 0 || s.lastStatus == kUnsaved) << Tail(err);
            }

            const auto lines = TraceLines(TraceAfter(trace), &s.partialLines);
            SavedProgress expected = s.saved;
            SavedProgress wanted = s.saved;
            for (const auto& line : lines) {
                if (expected.Apply(line))
                    ++s.savedLines;
                else if (line.find("\tunsaved\t") != std::string::npos)
                    ++s.unsavedLines;
                wanted.ApplyWanted(line);
            }
            if (!lines.empty()) s.frames += TraceFrame(lines.back());

            const StoreSnapshot store = ReadStore(player / "prefs.sqlite3");
            ASSERT_TRUE(store.error.empty()) << store.error;
            ASSERT_EQ(store.integrity, "ok");
            const SavedProgress held = SavedProgress::FromStore(store);

            if (held != expected) {
                ASSERT_FALSE(last) << "after a clean end the store holds " << held.Describe() << "; the trace says "
                                   << expected.Describe();
                // One commit ahead of its lines? Play the segment again and take the lines the
                // kill cut off, one by one, until the store is matched.
                const auto again = Replay(seed, lines.empty() ? 0 : TraceFrame(lines.back()), name, s.environment);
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
                ASSERT_TRUE(matched) << "the store holds " << held.Describe() << "; the trace said "
                                     << expected.Describe()
                                     << (lines.empty() ? std::string() : ", last line: " + lines.back());
                ++s.settledByReplay;
                expected = held;
                wanted = held;
            }
            s.saved = expected;
            s.wanted = wanted;
            std::cout << (last ? std::string("last") : "kill " + std::to_string(k + 1) + "/" + std::to_string(s.kills))
                      << ": " << name << " " << how << ", " << lines.size() << " trace lines; the store holds "
                      << held.Describe() << std::endl;

            // Nothing moved aside but, once, a store that was damaged on purpose: in the first
            // segment that got as far as opening it.
            int damaged = 0;
            for (const auto& f : FileNames(player)) {
                if (s.damagedOnce && f.rfind("prefs.sqlite3.damaged-", 0) == 0)
                    damaged += f.ends_with("-wal") ? 0 : 1;
                else
                    EXPECT_TRUE(KnownPlayerFile(f)) << "the player folder holds " << f << " (a store moved aside?)";
            }
            EXPECT_LE(damaged, s.damagedOnce ? 1 : 0) << "stores moved aside";
            if (last && s.damagedOnce) {
                EXPECT_EQ(damaged, 1) << "the damaged store was set aside";
            }
            if (damaged == damagedBefore) {
                EXPECT_EQ(err.find("could not be read"), std::string::npos) << Tail(err);
                EXPECT_EQ(err.find("moved aside"), std::string::npos) << Tail(err);
            }
            damagedBefore = damaged;
        }
    }

    static constexpr int kUnsaved = 3;  // the exit status of a game that could not save it all

    fs::path dir;
    fs::path player;  // the player's folder, kept across the kills
    fs::path before;  // a copy of the player's folder as the current segment found it
};

std::uint64_t FirstSeed() {
    return static_cast<std::uint64_t>(
        EnvNumber("LOGLARK_STRESS_SEED", static_cast<long long>(std::random_device{}() % 1000000)));
}

TEST_F(KillTest, TheStoreHoldsWhatTheGameLastReportedSavedAfterEveryKill) {
    Series s;
    s.kills = EnvNumber("LOGLARK_KILLS", 12);
    s.firstSeed = FirstSeed();
    // On standard output too: a failure outside the traced scope (an exception) still shows it.
    std::cout << "LOGLARK_STRESS_SEED=" << s.firstSeed << std::endl;
    SCOPED_TRACE("LOGLARK_STRESS_SEED=" + std::to_string(s.firstSeed) + " (folder " + dir.string() + ")");
    PlayKills(s);
    if (HasFatalFailure()) return;
    EXPECT_EQ(s.lastStatus, 0) << Tail(s.lastErr);
    EXPECT_EQ(s.unsavedLines, 0) << "every write was taken";

    // The run did play: coins and a high score were saved and read back across the kills.
    EXPECT_TRUE(s.saved.coins.has_value());
    EXPECT_TRUE(s.saved.highScore.has_value());
    RecordProperty("kills", static_cast<int>(s.kills));
    RecordProperty("triggered", s.triggered);
    RecordProperty("settled_by_replay", s.settledByReplay);
    std::cout << "kills survived: " << s.kills << " (" << s.triggered << " right after a saved value, "
              << s.settledByReplay << " settled by playing again), saved values checked: " << s.savedLines
              << ", frames played: " << s.frames << ", cut lines: " << s.partialLines
              << "\nfinal: " << s.saved.Describe() << "\n";
}

// The ways a store stops taking writes, met by a player whose folder already holds progress.
// Killed or not, the store keeps exactly what the trace reported saved; the game that ends with
// progress it could not save exits with status 3 and says so, and one that could save it all
// exits with 0.
TEST_F(KillTest, AStoreThatTakesNoWritesLosesNothingTheTraceReportedAndTheExitStatusTells) {
    struct Case {
        const char* name;
        std::vector<std::string> environment;
        bool damageHeader;  // byte 18 of the file turned, its log removed
        bool mustFail;      // nothing can be saved: the last segment must end with status 3
    };
    const std::vector<Case> cases = {
        {"a header that marks the file read-only", {}, true, false},
        {"a full disk of 64 KiB", Faults("full=room"), false, false},
        {"a disk with no room left", Faults("full=0"), false, true},
        {"a log that cannot be written", Faults("readonly-wal"), false, true},
    };
    const std::uint64_t firstSeed = FirstSeed();
    std::cout << "LOGLARK_STRESS_SEED=" << firstSeed << std::endl;
    SCOPED_TRACE("LOGLARK_STRESS_SEED=" + std::to_string(firstSeed) + " (folder " + dir.string() + ")");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        std::cout << "--- " << c.name << std::endl;
        fs::remove_all(player);
        fs::create_directories(player);

        // Progress first, on a sound store, closed at the end: the log is empty.
        const std::string label = "case-" + std::to_string(i) + "-";
        Series fill;
        fill.label = label + "fill-";
        fill.firstSeed = firstSeed + 100 * i;
        PlayKills(fill);
        if (HasFatalFailure()) return;
        ASSERT_EQ(fill.lastStatus, 0) << Tail(fill.lastErr);
        // For the log that cannot be written, a killed session leaves changes in it too.
        if (c.environment.size() > 1 && c.environment[1].find("readonly") != std::string::npos) {
            Series killed;
            killed.label = label + "killed-";
            killed.kills = 1;
            killed.endByItself = false;
            killed.firstSeed = fill.firstSeed + 10;
            killed.saved = fill.saved;
            PlayKills(killed);
            if (HasFatalFailure()) return;
            fill.saved = killed.saved;
        }
        if (c.damageHeader) {
            std::string bytes = ReadAll(player / "prefs.sqlite3");
            ASSERT_GT(bytes.size(), 18u);
            bytes[18] = static_cast<char>(~bytes[18]);
            std::ofstream(player / "prefs.sqlite3", std::ios::binary | std::ios::trunc) << bytes;
            fs::remove(player / "prefs.sqlite3-wal");
        }

        Series s;
        s.label = label + "failing-";
        s.kills = 2;
        s.firstSeed = fill.firstSeed + 20;
        s.environment = c.environment;
        s.damagedOnce = c.damageHeader;
        s.saved = fill.saved;
        PlayKills(s);
        if (HasFatalFailure()) return;
        const bool lost = s.wanted != s.saved;
        std::cout << c.name << ": last status " << s.lastStatus << ", " << s.unsavedLines
                  << " values reported unsaved; wanted " << s.wanted.Describe() << std::endl;
        if (lost) {
            EXPECT_EQ(s.lastStatus, kUnsaved) << "progress left unsaved, and the status says 0: " << Tail(s.lastErr);
        }
        if (s.lastStatus == kUnsaved) {
            EXPECT_NE(s.lastErr.find("progress could not be saved"), std::string::npos) << Tail(s.lastErr);
        } else {
            EXPECT_FALSE(lost);
        }
        if (c.mustFail) {
            EXPECT_EQ(s.lastStatus, kUnsaved) << Tail(s.lastErr);
            EXPECT_GT(s.unsavedLines, 0) << "the trace reports what it could not save";
            EXPECT_EQ(s.saved, fill.saved) << "nothing was saved, nothing reported saved";
        }
        if (c.damageHeader) {
            EXPECT_EQ(s.lastStatus, 0) << "repaired, the store takes every write: " << Tail(s.lastErr);
            EXPECT_EQ(s.unsavedLines, 0);
        }

        // Without the fault the next start reads it all back and plays on.
        Series after;
        after.label = label + "after-";
        after.firstSeed = s.firstSeed + 10;
        after.saved = s.saved;
        after.damagedOnce = c.damageHeader;
        PlayKills(after);
        if (HasFatalFailure()) return;
        EXPECT_EQ(after.lastStatus, 0) << Tail(after.lastErr);
    }
}

}  // namespace
}  // namespace loglark_stress
