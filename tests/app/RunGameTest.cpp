#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Game.h"
#include "scenes/DemoScene.h"
#include "scenes/WindowGallery.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SourceTree.h"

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
    std::filesystem::path dataDir;
};

TEST_F(RunGameTest, TheHeadlessDemoRunsTheLoopToTheEnd) {
    const int status =
        loglark_app::RunGame("loglark", {"--headless", "--scene", "demo", "--frames", "600", "--seed", "3", "--data",
                                         loglark_test::SourceDataDir(), "--data-dir", dataDir.string()});
    EXPECT_EQ(status, 0);
    const auto& r = loglark::DemoResult();
    EXPECT_EQ(r.coinsPlaced, 10);
    EXPECT_EQ(r.coinsCollected, 10) << "every coin on the line is a trigger contact";
    EXPECT_TRUE(r.tweenDone);
    EXPECT_EQ(r.routineTicks, 9);  // started on the first frame, one tick a game-second
    EXPECT_TRUE(std::filesystem::exists(dataDir / "prefs.sqlite3"));
}

// Scripted taps go through the real program to the dialog drawn on top, not to the backdrop
// canvas of the game camera underneath it.
TEST_F(RunGameTest, ScriptedTapsReachTheDialogButtonsOverTheGame) {
    std::filesystem::create_directories(dataDir);
    const auto script = dataDir / "taps.txt";
    {
        std::ofstream f(script);
        // Page 2 asks a question: OK (Yes) sits 142 units below the centre of a 1280 x 720 screen.
        f << "0.10 key right\n"
             "1.40 tap 640 218\n"
             // Page 3 asks about the shop: "No thanks" is the left button, "Go to Shop" the right.
             // Each page changes only after the box has closed and answered.
             "1.90 key right\n"
             "3.20 tap 455 218\n"
             "3.70 key left\n"
             "5.00 tap 640 218\n"
             "5.50 key right\n"
             "6.80 tap 825 218\n";
    }
    const int status = loglark_app::RunGame(
        "loglark", {"--headless", "--scene", "windows", "--frames", "450", "--input", script.string(), "--data",
                    loglark_test::SourceDataDir(), "--data-dir", dataDir.string()});
    EXPECT_EQ(status, 0);
    EXPECT_EQ(loglark::WindowGalleryAnswers(), (std::vector<std::string>{"Yes", "No", "Yes", "Yes"}));
}

TEST_F(RunGameTest, BadCommandLinesFailClearly) {
    EXPECT_EQ(loglark_app::RunGame("loglark", {"--no-such-option"}), 2);
    for (const char* lang : {"-5", "999999", "klingon"})
        EXPECT_EQ(loglark_app::RunGame("loglark", {"--lang", lang}), 2) << lang;
    EXPECT_EQ(loglark_app::RunGame("loglark", {"--safe-area", "640,360,640,360"}), 2);
    EXPECT_EQ(loglark_app::RunGame("loglark", {"--help"}), 0);
    EXPECT_EQ(loglark_app::RunGame("loglark", {"--headless", "--scene", "NoSuchScene", "--data",
                                               loglark_test::SourceDataDir(), "--data-dir", dataDir.string()}),
              1);
}

// A language the platform has but the game has no texts in plays in English, and says so.
TEST_F(RunGameTest, ALanguageWithoutTextsPlaysInEnglishAndSaysSo) {
    for (const char* lang : {"14", "fr_FR", "ko"}) {
        SCOPED_TRACE(lang);
        testing::internal::CaptureStderr();
        const int status =
            loglark_app::RunGame("loglark", {"--headless", "--scene", "demo", "--frames", "3", "--lang", lang, "--data",
                                             loglark_test::SourceDataDir(), "--data-dir", dataDir.string()});
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 0);
        const bool noted = said.find(
                               "loglark: --lang: the game has no texts in system language 14; it shows them in "
                               "English\n") != std::string::npos;
        EXPECT_EQ(noted, std::string(lang) != "ko") << said;
    }
}

}  // namespace
