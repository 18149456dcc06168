// What the program is asked to write (--trace, --record, --screenshot) never replaces the
// player's store or its companions, and is put in place whole or not at all: a full disk is a
// failed run, not a short file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Game.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/HostileFiles.h"
#include "tests/support/SourceTree.h"

namespace {

namespace fs = std::filesystem;
using loglark_test::ScratchFolder;

class OutputFilesTest : public loglark_test::EngineTest {
protected:
    int Run(std::vector<std::string> args) {
        std::vector<std::string> all = {"--headless", "--data", loglark_test::SourceDataDir(), "--data-dir",
                                        player().string()};
        all.insert(all.end(), args.begin(), args.end());
        const int status = loglark_app::RunGame("loglark", all);
        loglark_test::ResetEngine();
        return status;
    }
    fs::path player() const { return dir / "player"; }
    ScratchFolder dir;
};

TEST_F(OutputFilesTest, NothingAskedForIsWrittenOverThePlayersSavedData) {
    ASSERT_EQ(Run({"--frames", "30", "--seed", "1"}), 0);
    ASSERT_TRUE(fs::exists(player() / "prefs.sqlite3"));
    dir.Write("player/notifications.txt", "loglark-notifications 1\n");
    dir.Link("alias", player());
    auto snapshot = [&] {
        std::vector<std::pair<std::string, std::string>> files;
        for (const auto& e : fs::recursive_directory_iterator(player()))
            if (e.is_regular_file()) files.emplace_back(e.path().string(), dir.Read(e.path()));
        std::sort(files.begin(), files.end());
        return files;
    };
    const auto before = snapshot();
    const struct {
        const char* option;
        fs::path file;
    } cases[] = {
        {"--trace", player() / "prefs.sqlite3"},
        {"--record", player() / "prefs.sqlite3-wal"},
        {"--screenshot", player() / "prefs.lock"},
        {"--trace", player() / "notifications.txt"},
        {"--trace", player() / "game-service" / "leaderboard.txt"},
        {"--trace", dir / "alias" / "prefs.sqlite3"},
        {"--record", player() / "." / "prefs.sqlite3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.file.string());
        EXPECT_EQ(Run({c.option, c.file.string(), "--frames", "30", "--seed", "1"}), 1);
        EXPECT_EQ(snapshot(), before);
    }
    // Another file in the same folder is the player's to ask for.
    EXPECT_EQ(Run({"--trace", (player() / "run.trace").string(), "--frames", "30", "--seed", "1"}), 0);
    EXPECT_TRUE(fs::exists(player() / "run.trace"));
}

TEST_F(OutputFilesTest, ATraceOrRecordingThatCannotBeWrittenWholeFailsTheRunAndLeavesTheOldFile) {
    dir.Write("run.trace", "the last run's trace\n");
    int status = 0;
    {
        // A disk that takes 16 KB a file: the bot's trace needs more. A recording plays on a
        // store in memory, which the limit does not touch.
        loglark_test::FileSizeLimit full(16 * 1024);
        status = Run({"--autoplay=1", "--seed", "3", "--frames", "6000", "--record", (dir / "run.replay").string(),
                      "--trace", (dir / "run.trace").string()});
    }
    EXPECT_NE(status, 0);
    EXPECT_TRUE(dir.Read("run.trace") == "the last run's trace\n") << "never half a file";
    EXPECT_FALSE(fs::exists(dir / "run.trace.partial"));

    // With room, the same run writes both.
    EXPECT_EQ(Run({"--autoplay=1", "--seed", "3", "--frames", "6000", "--record", (dir / "run.replay").string(),
                   "--trace", (dir / "run.trace").string()}),
              0);
    EXPECT_GT(fs::file_size(dir / "run.trace"), 16u * 1024);
    EXPECT_TRUE(fs::exists(dir / "run.replay"));
}

}  // namespace
