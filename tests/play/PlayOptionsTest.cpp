// The command line of playing without a person, and what the program does with files it
// cannot use: one message naming the file (and line), a non-zero status, and nothing of the
// player's opened.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "engine/runtime/Application.h"
#include "play/DataSetHash.h"
#include "play/PlaySession.h"
#include "play/ReplayFile.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SourceTree.h"

namespace {

namespace fs = std::filesystem;
using loglark_app::ParseCommandLine;

// --autoplay takes its optional count after an equals sign, so it can also stand alone; --record,
// --trace and --start-map take the next argument.
TEST(PlayOptionsTest, ReadsThePlayOptions) {
    auto r = ParseCommandLine({"--autoplay=25", "--autoplay-accept", "--record", "a.replay", "--trace", "t.txt",
                               "--report", "--start-map", "10"});
    ASSERT_TRUE(r.ok()) << r.error;
    const auto& o = r.options;
    EXPECT_TRUE(o.autoplay && o.autoplayAccept && o.report);
    EXPECT_EQ(o.autoplayRuns, 25);
    EXPECT_EQ(o.record, "a.replay");
    EXPECT_EQ(o.trace, "t.txt");
    EXPECT_EQ(o.startMap, 10);
    auto plain = ParseCommandLine({"--autoplay", "--replay", "x"});
    EXPECT_FALSE(plain.ok());
    auto bot = ParseCommandLine({"--autoplay"});
    ASSERT_TRUE(bot.ok());
    EXPECT_TRUE(bot.options.autoplay);
    // Zero means that no count was given. It cannot be mistaken for a typed one, since
    // --autoplay=0 is refused.
    EXPECT_EQ(bot.options.autoplayRuns, 0);
    // A replay goes with options that leave the recorded run as it is: recording it again, running
    // headless, stopping after some frames. What its header sets, such as the seed, size,
    // language, scene and start map, is refused in the next test.
    EXPECT_TRUE(ParseCommandLine({"--replay", "r", "--record", "again", "--headless", "--frames", "5"}).ok());
}

TEST(PlayOptionsTest, BadPlayOptionsAreClearErrors) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // Each row is a command line and a piece of the message it must give. Start maps 0 and 11 lie
    // just outside the accepted 1 to 10. The rows with --replay clash because the replay already
    // holds that setting or supplies the input, so there would be two answers.
    const std::vector<Case> cases = {
        {{"--autoplay=0"}, "1 or more"},
        {{"--autoplay=many"}, "\"many\""},
        {{"--start-map", "0"}, "from 1 to 10, not \"0\""},
        {{"--start-map", "11"}, "from 1 to 10, not \"11\""},
        {{"--start-map", "two"}, "\"two\""},
        {{"--start-map"}, "needs a value"},
        {{"--record"}, "needs a value"},
        {{"--autoplay-accept"}, "goes with --autoplay"},
        {{"--autoplay", "--input", "taps.txt"}, "choose one"},
        {{"--replay", "r", "--autoplay"}, "leave out --autoplay"},
        {{"--replay", "r", "--input", "taps.txt"}, "leave out --input"},
        {{"--replay", "r", "--seed", "3"}, "leave out --seed"},
        {{"--replay", "r", "--start-map", "2"}, "leave out --start-map"},
        {{"--replay", "r", "--size", "800x600"}, "leave out --size"},
        {{"--replay", "r", "--lang", "ko"}, "leave out --lang"},
        {{"--replay", "r", "--scene", "Main"}, "leave out --scene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        const auto r = ParseCommandLine(c.args);
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    }
}

// Calls RunGame in this process against the real data tables, with a player folder of its own.
// That folder starts without a store, so a prefs.sqlite3 found there after Run shows that the game
// got as far as opening the player's data.
class PlayFilesTest : public loglark_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test programs that run at the same time out of each other's folder.
        // Tests within one process share the name, so it is cleared before use as well as after.
        dir = fs::temp_directory_path() / ("loglark-playfiles-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "player");
    }
    void TearDown() override {
        fs::remove_all(dir);
        EngineTest::TearDown();
    }
    std::string Write(const std::string& name, const std::string& text) {
        const fs::path p = dir / name;
        // The temporary stream closes at the end of this statement, so the text is written out
        // before Run reads it. An earlier file of that name is replaced, which lets a loop reuse
        // bad.replay.
        std::ofstream(p) << text;
        return p.string();
    }
    // The data set's own header, so that only what a case breaks is wrong.
    std::string Header(const std::string& version = engine::Application::version()) {
        std::string error;
        const auto hash = loglark_play::DataSetHash::Of(loglark_test::SourceDataDir(), error);
        // EXPECT, not ASSERT: a fatal assertion returns without a value and would not compile in a
        // function that returns a string.
        EXPECT_TRUE(hash) << error;
        loglark_play::ReplayHeader h;
        h.gameVersion = version;
        h.dataHash = hash.value_or("0000000000000000");
        h.seed = 4;
        h.clock = 1700000000;
        h.language = 10;
        h.scene = "demo";
        return loglark_play::ReplayFile::HeaderText(h);
    }
    // Runs the program headless with `args`; returns the status and what it said on stderr.
    std::pair<int, std::string> Run(std::vector<std::string> args) {
        // Thirty frames bound the run, so a case that is accepted by mistake ends instead of
        // playing on.
        for (const char* a : {"--headless", "--frames", "30", "--data"}) args.push_back(a);
        args.push_back(loglark_test::SourceDataDir());
        args.push_back("--data-dir");
        args.push_back((dir / "player").string());
        // GetCapturedStderr ends this capture, and it has to before the next Run can start
        // another.
        testing::internal::CaptureStderr();
        const int status = loglark_app::RunGame("loglark", args);
        return {status, testing::internal::GetCapturedStderr()};
    }
    bool PlayerStoreOpened() const { return fs::exists(dir / "player" / "prefs.sqlite3"); }
    fs::path dir;
};

TEST_F(PlayFilesTest, ReplaysThatCannotBePlayedAreRefusedBeforeAnythingOpens) {
    struct Case {
        const char* what;
        std::string text;
        std::string says;
    };
    const std::string h = Header();
    const std::vector<Case> cases = {
        {"malformed", h + "@4 tap 10\n", "bad.replay:10: 'tap' takes x y"},
        {"not a replay", "0.5 tap 1 1\n", "bad.replay:1: not a Loglark replay"},
        {"an end no recording reaches", h + "end 9223372036854775807\n",
         "bad.replay:10: the end, frame 9223372036854775807, is past the longest a recording runs"},
        {"another version", Header("0.9.3") + "end 10\n", "recorded with Loglark 0.9.3, this is Loglark"},
        {"other data",
         [&] {
             // Overwrites the 16 digits after "data " with 16 others, so the file stays well
             // formed and only the data it names is wrong.
             std::string t = h;
             t.replace(t.find("data ") + 5, 16, "0123456789abcdef");
             return t + "end 10\n";
         }(),
         "recorded with other data tables (data 0123456789abcdef"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = Write("bad.replay", c.text);
        const std::string trace = (dir / "trace.txt").string();
        const auto [status, said] = Run({"--replay", file, "--trace", trace});
        EXPECT_EQ(status, 1);
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "one message: " << said;
        EXPECT_FALSE(PlayerStoreOpened());
        EXPECT_FALSE(fs::exists(trace)) << "the trace is opened only after the replay is read";
    }
    const auto [status, said] = Run({"--replay", (dir / "missing.replay").string()});
    EXPECT_EQ(status, 1);
    EXPECT_NE(said.find("missing.replay: cannot open the replay"), std::string::npos) << said;
}

TEST_F(PlayFilesTest, UnwritableOutputsAreRefusedBeforeAnythingOpens) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string says;
    };
    const std::string replay = Write("ok.replay", Header() + "end 10\n");
    // The last two rows name a file already in use. In the last one the trace path has an extra
    // "." folder, so the strings differ though they mean one file: comparing the text alone would
    // miss it.
    const std::vector<Case> cases = {
        {"trace", {"--trace", "/nonexistent/dir/trace.txt"}, "cannot write the trace /nonexistent/dir/trace.txt"},
        {"recording",
         {"--record", "/nonexistent/dir/run.replay"},
         "cannot write the recording /nonexistent/dir/run.replay"},
        {"recording over its replay",
         {"--replay", replay, "--record", replay},
         "would overwrite the replay being played"},
        {"trace over the recording",
         {"--record", (dir / "r.replay").string(), "--trace", (dir / "." / "r.replay").string()},
         "would overwrite the recording"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [status, said] = Run(c.args);
        EXPECT_EQ(status, 1);
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_FALSE(PlayerStoreOpened());
    }
    // Opening a file for writing normally empties it, so a refusal that came too late would show
    // here. Header gives the same text each time, as its fields and the data are fixed.
    std::ifstream in(replay);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, Header() + "end 10\n") << "the replay is untouched";
}

// A scripted input file is read before anything of the player's opens, as a replay is.
TEST_F(PlayFilesTest, ABadInputScriptStopsBeforeTheStoreOpens) {
    // The first line is good and the second is not, so the message has to carry the number 2 and
    // not just the file name.
    const std::string script = Write("taps.txt", "0.5 tap 640 360\n1.0 wave 3\n");
    const auto [status, said] = Run({"--input", script});
    EXPECT_EQ(status, 1);
    EXPECT_NE(said.find("taps.txt:2:"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "one message: " << said;
    EXPECT_FALSE(PlayerStoreOpened());
    const auto missing = Run({"--input", (dir / "missing.txt").string()});
    EXPECT_EQ(missing.first, 1);
    EXPECT_NE(missing.second.find("missing.txt"), std::string::npos) << missing.second;
    EXPECT_FALSE(PlayerStoreOpened());
}

// A recording ends where a replay can still play it, whatever --frames asks.
TEST_F(PlayFilesTest, ARecordingRunsNoLongerThanAReplayPlays) {
    loglark_play::PlaySession play;
    loglark_play::RunSettings run;
    loglark_play::PlayRequest request;
    request.record = (dir / "run.replay").string();
    std::string error;
    ASSERT_TRUE(play.Prepare(request, loglark_test::SourceDataDir(), run, error)) << error;
    // 36288000 frames, seven days at 60 a second. ReplayFile::Parse refuses a longer recording, so
    // FrameLimit holds to it: no limit (-1) becomes this number, one frame more is cut back to it,
    // and 500 stays 500.
    const std::int64_t most = loglark_play::ReplayFile::kMaxFrames;
    EXPECT_EQ(play.FrameLimit(-1, true), most) << "a window records until the game ends, or that long";
    EXPECT_EQ(play.FrameLimit(most + 1, false), most);
    EXPECT_EQ(play.FrameLimit(500, false), 500);
    loglark_play::PlaySession plain;
    ASSERT_TRUE(plain.Prepare({}, loglark_test::SourceDataDir(), run, error)) << error;
    EXPECT_EQ(plain.FrameLimit(-1, true), -1) << "without a recording the game runs until it ends";
}

// A run that cannot start (here: no such scene) leaves no empty recording or trace behind.
TEST_F(PlayFilesTest, AProgramThatStopsBeforeItRunsLeavesNoFilesBehind) {
    const std::string record = (dir / "run.replay").string();
    const std::string trace = (dir / "trace.txt").string();
    // Both paths can be written, so the outputs give no reason to refuse and the run stops on the
    // scene, as the name in the message shows.
    const auto [status, said] = Run({"--scene", "NoSuchScene", "--record", record, "--trace", trace});
    EXPECT_EQ(status, 1);
    EXPECT_NE(said.find("NoSuchScene"), std::string::npos) << said;
    EXPECT_FALSE(fs::exists(record));
    EXPECT_FALSE(fs::exists(trace));
}

}  // namespace
