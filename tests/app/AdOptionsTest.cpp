// The ads' settings on the command line and in the player's ads.txt: a bad one is named and
// stops the program with status 2 before the player's store or a window is opened.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SourceTree.h"

namespace {

using loglark_app::ParseCommandLine;

TEST(AdOptions, AdsTakesTheNetworksSettings) {
    const auto r = ParseCommandLine({"--ads", "fill=0.8,fail=0.1,silent=0.05,close=0.1"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.ads, "fill=0.8,fail=0.1,silent=0.05,close=0.1");
    EXPECT_EQ(ParseCommandLine({"--ads", "fill=1.2"}).error, "--ads: fill wants a chance from 0 to 1, not \"1.2\"");
    EXPECT_EQ(ParseCommandLine({"--ads", "fill=0.6,silent=0.6"}).error.rfind("--ads: for the first network", 0), 0u);
    EXPECT_TRUE(ParseCommandLine({"--ads", "fail=0.5"}).ok()) << "with the file's fill it may well fit";
    EXPECT_EQ(ParseCommandLine({"--ads"}).error, "option --ads needs a value");
    // The ads' answers are part of a run: a recording and its replay play with the standard ones.
    for (const char* play : {"--record", "--replay"})
        EXPECT_EQ(ParseCommandLine({"--ads", "fill=0", play, "x.txt"}).error,
                  "--record and --replay play with the standard test ads: leave out --ads")
            << play;
}

class AdSettingsFileTest : public loglark_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dataDir = std::filesystem::temp_directory_path() / ("loglark-ads-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dataDir);
        EngineTest::TearDown();
    }
    int Play(std::vector<std::string> extra) {
        std::vector<std::string> args{"--headless", "--frames",      "30", "--data", loglark_test::SourceDataDir(),
                                      "--data-dir", dataDir.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        testing::internal::CaptureStderr();
        const int status = loglark_app::RunGame("loglark", args);
        err = testing::internal::GetCapturedStderr();
        return status;
    }
    std::filesystem::path dataDir;
    std::string err;
};

TEST_F(AdSettingsFileTest, ABadLineStopsTheGameBeforeTheStoreOpens) {
    std::ofstream(dataDir / "ads.txt") << "fill = 0.9\nclose = often\n";
    EXPECT_EQ(Play({}), 2);
    EXPECT_EQ(err,
              "loglark: " + (dataDir / "ads.txt").string() + ":2: close wants a chance from 0 to 1, not \"often\"\n");
    EXPECT_FALSE(std::filesystem::exists(dataDir / "prefs.sqlite3")) << "nothing was opened";

    // The option comes on top of the file: together they may ask too much, which is the option's fault.
    std::ofstream(dataDir / "ads.txt") << "fill = 0.9\n";
    EXPECT_EQ(Play({"--ads", "fail=0.5"}), 2);
    EXPECT_EQ(err,
              "loglark: --ads: for the first network fill, fail and silent add up to 1.4; together they can be at "
              "most 1\n");
    std::ofstream(dataDir / "ads.txt") << "fill = 0.5\n";
    EXPECT_EQ(Play({"--ads", "fail=0.5"}), 0) << err;
    EXPECT_TRUE(std::filesystem::exists(dataDir / "prefs.sqlite3"));
}

}  // namespace
