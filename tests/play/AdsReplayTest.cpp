// The bot and the test ad through the real program: with --autoplay-accept the bot watches the
// continue's ad to its end as a finger would (it waits for the close button and taps it), the
// reward comes once, and a replay of that session gets every ad answer on the same frame.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

class AdsReplayTest : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("loglark-ads-replay-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "player");
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }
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

TEST_F(AdsReplayTest, TheBotWatchesTheAdToItsEndAndAReplayGetsTheSameAnswers) {
    // One run of the bot, to its end (a frame cap in case it survives that long).
    ASSERT_EQ(Run("--seed 6 --autoplay=1 --autoplay-accept --frames 60000 --record " + Quote(Path("run.replay")) +
                      " --trace " + Quote(Path("recorded.trace")),
                  "recorded.out"),
              0)
        << ReadAll(dir / "recorded.out.err");
    const std::string recorded = ReadAll(dir / "recorded.trace");
    const auto death = recorded.find("\tstate\tto=GameOver_Continue\tfrom=GameOver\n");
    ASSERT_NE(death, std::string::npos) << "the run ends";
    // The first death is continued by the ad: its answer and the continue come on one frame.
    const auto ad = recorded.find("\tad\tnetwork=first\trewarded=1\n", death);
    ASSERT_NE(ad, std::string::npos) << "the continue's ad was watched to its end";
    const auto frame = recorded.substr(recorded.rfind('\n', ad) + 1, ad - recorded.rfind('\n', ad) - 1);
    EXPECT_NE(recorded.find("\n" + frame + "\tstate\tto=GameContinue\tfrom=GameOver_Continue\n", ad), std::string::npos)
        << "and the run continued at once";

    ASSERT_EQ(
        Run("--replay " + Quote(Path("run.replay")) + " --trace " + Quote(Path("replayed.trace")), "replayed.out"), 0)
        << ReadAll(dir / "replayed.out.err");
    EXPECT_EQ(ReadAll(dir / "replayed.trace"), recorded) << "every answer on the same frame";
}

}  // namespace
