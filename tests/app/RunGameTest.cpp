#include <gtest/gtest.h>

#include <filesystem>

#include "app/Game.h"
#include "scenes/DemoScene.h"
#include "tests/support/EngineFixture.h"

namespace {

class RunGameTest : public loglark_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dataDir = std::filesystem::temp_directory_path() / ("loglark-rungame-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dataDir);
        EngineTest::TearDown();
    }
    std::string source() const {
        const char* s = std::getenv("LOGLARK_SOURCE_DIR");
        return s ? s : ".";
    }
    std::filesystem::path dataDir;
};

TEST_F(RunGameTest, TheHeadlessDemoRunsTheLoopToTheEnd) {
    const int status = loglark_app::RunGame(
        "loglark", {"--headless", "--frames", "600", "--seed", "3", "--data", source() + "/data", "--data-dir", dataDir.string()});
    EXPECT_EQ(status, 0);
    const auto& r = loglark::DemoResult();
    EXPECT_EQ(r.coinsPlaced, 10);
    EXPECT_EQ(r.coinsCollected, 10) << "every coin on the line is a trigger contact";
    EXPECT_TRUE(r.tweenDone);
    EXPECT_EQ(r.routineTicks, 9);  // started on the first frame, one tick a game-second
    EXPECT_TRUE(std::filesystem::exists(dataDir / "prefs.sqlite3"));
}

TEST_F(RunGameTest, BadCommandLinesFailClearly) {
    EXPECT_EQ(loglark_app::RunGame("loglark", {"--no-such-option"}), 2);
    EXPECT_EQ(loglark_app::RunGame("loglark", {"--help"}), 0);
    EXPECT_EQ(loglark_app::RunGame("loglark", {"--headless", "--scene", "NoSuchScene", "--data", source() + "/data",
                                               "--data-dir", dataDir.string()}),
              1);
}

}  // namespace
