// The bot, recordings and replays through the real program: one process per run, headless,
// as testers run it. A replay must give the recorded run again line for line of the trace.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/DailyRewardController.h"
#include "game/rules/Const.h"
#include "tests/support/SourceTree.h"

namespace {

namespace fs = std::filesystem;

std::string Quote(const std::string& s) { return "'" + s + "'"; }

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream buf;
    buf << in.rdbuf();
    return buf.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

class RunThroughProgramTest : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("loglark-program-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "player");
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }
    // Runs the program with `args` (headless, the repository's data, a player folder of the
    // test's own); stdout goes to `out`. Returns the exit status.
    int Run(const std::string& args, const std::string& out) {
        const std::string cmd = std::string(LOGLARK_EXE) + " --headless --data " +
                                Quote(loglark_test::SourceDataDir()) + " --data-dir " +
                                Quote((dir / "player").string()) + " " + args + " > " + Quote((dir / out).string()) +
                                " 2> " + Quote((dir / (out + ".err")).string());
        const int raw = std::system(cmd.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    fs::path dir;
};

// Each trace line is a frame number, an event and key=value fields, tab-separated; frames
// never go back. Returns the count of each event.
std::map<std::string, int> CheckTrace(const std::vector<std::string>& lines) {
    static const std::regex kLine(R"(^(\d+)\t([a-z]+)((\t[A-Za-z_][A-Za-z0-9_]*=[^\t]*)*)$)");
    std::map<std::string, int> seen;
    long long last = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::smatch m;
        if (!std::regex_match(lines[i], m, kLine)) {
            ADD_FAILURE() << "trace line " << i + 1 << " is not well formed: " << lines[i];
            continue;
        }
        const long long frame = std::stoll(m[1]);
        EXPECT_GE(frame, last) << "trace line " << i + 1 << " goes back in frames";
        last = frame;
        ++seen[m[2]];
    }
    return seen;
}

TEST_F(RunThroughProgramTest, AReplayGivesTheRecordedRunLineForLine) {
    // A frame cap, in case the bot survives that long: the recording ends there either way.
    ASSERT_EQ(Run("--seed 5 --autoplay=1 --frames 60000 --record " + Quote(Path("run.replay")) + " --trace " +
                      Quote(Path("recorded.trace")) + " --report",
                  "recorded.json"),
              0)
        << ReadAll(dir / "recorded.json.err");
    // Replayed, and recorded again on the way.
    ASSERT_EQ(Run("--replay " + Quote(Path("run.replay")) + " --trace " + Quote(Path("replayed.trace")) + " --record " +
                      Quote(Path("again.replay")) + " --report",
                  "replayed.json"),
              0)
        << ReadAll(dir / "replayed.json.err");

    const auto recorded = Lines(ReadAll(dir / "recorded.trace"));
    const auto replayed = Lines(ReadAll(dir / "replayed.trace"));
    ASSERT_FALSE(recorded.empty());
    for (std::size_t i = 0; i < std::min(recorded.size(), replayed.size()); ++i)
        ASSERT_EQ(recorded[i], replayed[i]) << "the runs part at trace line " << i + 1;
    EXPECT_EQ(recorded.size(), replayed.size());
    EXPECT_EQ(ReadAll(dir / "recorded.json"), ReadAll(dir / "replayed.json"));
    // Recording a replay gives the same file, but for the comment that names it.
    auto body = [&](const std::string& name) {
        auto l = Lines(ReadAll(dir / name));
        if (!l.empty() && l.front().rfind("#", 0) == 0) l.erase(l.begin());
        return l;
    };
    EXPECT_EQ(body("run.replay"), body("again.replay"));

    // The run was played and ended by a death; the lines the game writes are well formed.
    const auto seen = CheckTrace(recorded);
    for (const char* e : {"state", "trunk", "score", "turn", "death", "run"})
        EXPECT_GT(seen.count(e) ? seen.at(e) : 0, 0) << "no '" << e << "' line in the trace";
    const std::set<std::string> known = {"state",       "trunk",     "score",   "coins", "pickup", "concept",
                                         "daynight",    "dash",      "flip",    "turn",  "death",  "run",
                                         "achievement", "highscore", "bestmap", "own"};
    for (const auto& [event, n] : seen) EXPECT_TRUE(known.count(event)) << "unknown trace event " << event;
    std::string counts;
    for (const auto& [event, n] : seen) counts += " " + event + "=" + std::to_string(n);
    std::string missing;
    for (const auto& e : known)
        if (!seen.count(e)) missing += " " + e;
    RecordProperty("trace_events", counts);
    RecordProperty("trace_missing", missing);
    std::cout << "trace events:" << counts << (missing.empty() ? "" : "; not seen:" + missing) << "\n";

    // The replay played on a store of its own: the player's folder was never opened.
    EXPECT_FALSE(fs::exists(dir / "player" / "prefs.sqlite3"));
}

TEST_F(RunThroughProgramTest, TheBotPlaysTheAskedNumberOfRunsAndReportsThem) {
    ASSERT_EQ(Run("--seed 9 --autoplay=2 --frames 120000 --report", "report.json"), 0)
        << ReadAll(dir / "report.json.err");
    const std::string report = ReadAll(dir / "report.json");
    EXPECT_NE(report.find("\"totals\": {\"runs\": 2,"), std::string::npos) << report;
    EXPECT_NE(report.find("\"runInProgress\": false"), std::string::npos) << report;
    static const std::regex kRun(
        R"re(\{"startMap": 1, "score": (\d+), "coins": (\d+), "maps": (\d+), "death": "(hit|screen)", "frames": (\d+), "seconds": ([0-9.]+)\})re");
    int runs = 0;
    for (std::sregex_iterator it(report.begin(), report.end(), kRun), end; it != end; ++it) {
        ++runs;
        EXPECT_GT(std::stoi((*it)[1]), 0);
        EXPECT_GT(std::stol((*it)[5]), 0);
    }
    EXPECT_EQ(runs, 2) << report;
    const std::string said = ReadAll(dir / "report.json.err");
    EXPECT_NE(said.find("loglark: run 1 of 2: score "), std::string::npos) << said;
    EXPECT_NE(said.find("loglark: run 2 of 2: score "), std::string::npos) << said;
}

// A banner docks below the windows, so every button the bot needs stays where a finger reaches
// it: the runs end and the next ones start as without the banner.
TEST_F(RunThroughProgramTest, TheBotPlaysItsRunsWithABannerUp) {
    ASSERT_EQ(Run("--seed 9 --autoplay=2 --ads banner=1 --frames 60000 --report", "banner.json"), 0)
        << ReadAll(dir / "banner.json.err");
    const std::string report = ReadAll(dir / "banner.json");
    EXPECT_NE(report.find("\"totals\": {\"runs\": 2,"), std::string::npos) << report;
    const std::string said = ReadAll(dir / "banner.json.err");
    EXPECT_NE(said.find("loglark: run 2 of 2: score "), std::string::npos) << said;
}

TEST_F(RunThroughProgramTest, AStartMapStartsTheRunThereWithItsStartScore) {
    ASSERT_EQ(Run("--seed 4 --autoplay=1 --start-map 3 --frames 40000 --report --trace " + Quote(Path("map3.trace")),
                  "map3.json"),
              0)
        << ReadAll(dir / "map3.json.err");
    const auto lines = Lines(ReadAll(dir / "map3.trace"));
    auto first = [&](const std::string& what) {
        return *std::find_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(what) != std::string::npos; });
    };
    ASSERT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("\tscore\t") != std::string::npos; }));
    EXPECT_NE(first("\tconcept\t").find("\tconcept\tvalue=3\t"), std::string::npos) << first("\tconcept\t");
    EXPECT_NE(first("\tscore\t").find("\tscore\tvalue=161"), std::string::npos)
        << "the first point counted is the one after the map's start score 160: " << first("\tscore\t");
    EXPECT_NE(ReadAll(dir / "map3.json").find("{\"startMap\": 3, "), std::string::npos) << ReadAll(dir / "map3.json");
}

// With coins to spend and map 2 reached, the bot takes the map skip for coins (the ad is not
// ready: its message is answered and the next offer taken) and continues for coins after a death.
TEST_F(RunThroughProgramTest, WithAcceptTheBotTakesTheOffersItCanPayFor) {
    engine::PlayerPrefs::Open(dir / "player");
    engine::PlayerPrefs::SetInt(loglark::Const::Key_PPK_COINS, 5000);
    engine::PlayerPrefs::SetInt(loglark::Const::Key_BestMap, 2);
    engine::PlayerPrefs::Close();
    ASSERT_EQ(Run("--seed 2 --autoplay=1 --autoplay-accept --frames 40000 --trace " + Quote(Path("accept.trace")),
                  "accept.out"),
              0)
        << ReadAll(dir / "accept.out.err");
    const auto lines = Lines(ReadAll(dir / "accept.trace"));
    auto has = [](const std::string& line, const std::string& what) { return line.find(what) != std::string::npos; };
    const auto ready = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return has(l, "\tstate\tto=GameReady\tfrom=GameSkipAsk");
    });
    ASSERT_NE(ready, lines.end()) << "the map skip was offered and answered";
    ASSERT_NE(ready + 1, lines.end());
    EXPECT_TRUE(has(ready[1], "\tconcept\tvalue=2\t")) << "the run starts on the best map, paid for: " << ready[1];
    const std::string trace = ReadAll(dir / "accept.trace");
    EXPECT_NE(trace.find("\tstate\tto=GameContinue\tfrom=GameOver_Continue\n"), std::string::npos)
        << "a death is continued for coins";
    EXPECT_NE(trace.find("\tcoins\tvalue="), std::string::npos);
}

// The frame of a death the screen brings, found with no pause; a pause tapped in the frame
// before it holds the death until the game runs again, never behind the window.
TEST_F(RunThroughProgramTest, APauseInTheFrameBeforeAScreenDeathHoldsItUntilTheResume) {
    auto firstDeath = [&](const std::string& input, int frames) -> std::pair<long long, std::string> {
        const std::string name = "pause-" + std::to_string(frames);
        std::ofstream(dir / (name + ".txt")) << input;
        EXPECT_EQ(Run("--seed 1 --frames " + std::to_string(frames) + " --input " + Quote(Path(name + ".txt")) +
                          " --trace " + Quote(Path(name + ".trace")),
                      name + ".out"),
                  0)
            << ReadAll(dir / (name + ".out.err"));
        fs::remove_all(dir / "player");
        fs::create_directories(dir / "player");
        for (const std::string& l : Lines(ReadAll(dir / (name + ".trace"))))
            if (const auto at = l.find("\tdeath\t"); at != std::string::npos)
                return {std::stoll(l.substr(0, at)), l.substr(at + 7)};
        return {-1, ""};
    };
    // The play button, then no tap: a branch holds the runner until the screen leaves it behind.
    const std::string play = "@240 tap 640 64\n";
    const auto [death, kind] = firstDeath(play, 2600);
    ASSERT_GT(death, 400) << "no death in the run";
    ASSERT_EQ(kind.rfind("kind=screen", 0), 0u) << kind;

    // The pause button in the frame before; the back key closes the window much later.
    const long long resume = death + 120;
    const auto [held, heldKind] =
        firstDeath(play + "@" + std::to_string(death - 1) + " tap 74 650\n@" + std::to_string(resume) + " key escape\n",
                   static_cast<int>(resume) + 400);
    EXPECT_GE(held, resume) << "the runner died behind the pause window";
    EXPECT_EQ(heldKind, kind) << "the same death, once the game runs again";
}

// A stored selection the tables do not hold (a character or a lantern id) starts the game with
// the default one and a warning, never a refusal to start.
TEST_F(RunThroughProgramTest, AStoredSelectionTheTablesDoNotHoldStartsWithTheDefault) {
    std::ofstream(dir / "play.txt") << "@240 tap 640 64\n";
    for (const auto& [character, lantern] : {std::pair{999, 13}, std::pair{0, 0}}) {
        SCOPED_TRACE(character);
        fs::remove_all(dir / "player");
        fs::create_directories(dir / "player");
        engine::PlayerPrefs::Open(dir / "player");
        engine::PlayerPrefs::SetInt(loglark::Const::Key_CURRENT_CHARACTER_KEY, character);
        engine::PlayerPrefs::SetInt(loglark::Const::Key_Current_LightItem, lantern);
        engine::PlayerPrefs::Close();
        ASSERT_EQ(
            Run("--seed 3 --frames 600 --input " + Quote(Path("play.txt")) + " --trace " + Quote(Path("sel.trace")),
                "sel.out"),
            0)
            << ReadAll(dir / "sel.out.err");
        EXPECT_NE(ReadAll(dir / "sel.trace").find("\tstate\tto=PLAY\t"), std::string::npos) << "the run starts";
        const std::string said = ReadAll(dir / "sel.out.err");
        EXPECT_NE(said.find("102HOBEX_CURRENT_CHARACTER1"), std::string::npos) << said;
        EXPECT_NE(said.find("1024alri"), std::string::npos) << said;
    }
}

// The present taken with the clock far ahead (2200), then the clock set back: the wait is one
// interval from the first start with the right clock, and the present comes again after it.
TEST_F(RunThroughProgramTest, APresentTakenWithTheClockAheadComesAgainOneIntervalAfterTheClockIsBack) {
    using namespace std::chrono;
    auto stored = [&] {
        engine::PlayerPrefs::Open(dir / "player");
        const auto at = loglark::DailyRewardController::FromStoredForm(
            engine::PlayerPrefs::GetString(loglark::Const::Key_NextRewardTime, ""));
        engine::PlayerPrefs::Close();
        return at;
    };
    auto presentTaken = [&](const std::string& trace) {
        static const std::regex kHidden(R"(\tcoins\tvalue=-?\d+\thidden=[1-9])");
        return std::regex_search(ReadAll(dir / trace), kHidden);
    };
    ASSERT_EQ(Run("--seed 2 --frames 400 --autoplay=1 --autoplay-accept --clock 2200-01-01T10:00:00+00:00 --trace " +
                      Quote(Path("ahead.trace")),
                  "ahead.out"),
              0)
        << ReadAll(dir / "ahead.out.err");
    ASSERT_TRUE(presentTaken("ahead.trace")) << "the bot takes the present on the title";
    const sys_days back = year{2027} / 1 / 1;
    ASSERT_TRUE(stored());
    EXPECT_GT(*stored(), back + years(100));

    ASSERT_EQ(Run("--frames 300 --clock 2027-01-01T10:00:00+00:00", "back.out"), 0) << ReadAll(dir / "back.out.err");
    ASSERT_TRUE(stored());
    EXPECT_LE(*stored(), back + hours(15) + seconds(10)) << "at most one interval (5 h) after the clock came back";
    EXPECT_GE(*stored(), back + hours(15));

    ASSERT_EQ(Run("--seed 2 --frames 400 --autoplay=1 --autoplay-accept --clock 2027-01-01T15:00:30+00:00 --trace " +
                      Quote(Path("again.trace")),
                  "again.out"),
              0)
        << ReadAll(dir / "again.out.err");
    EXPECT_TRUE(presentTaken("again.trace")) << "the present is offered again";
}

}  // namespace
