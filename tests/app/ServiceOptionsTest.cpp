// The services' options through the real program: --game-service, and --list-notifications
// after a start of the game.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SourceTree.h"

namespace {

using loglark_app::ParseCommandLine;

TEST(ServiceOptions, GameServiceTakesTheSignInAnswer) {
    struct Case {
        const char* value;
        const char* signIn;  // null: refused
    };
    // The answer is matched without regard to case but kept as typed, so "signin=HANG" yields
    // "HANG". An empty answer, an unknown one, a trailing comma or another key is refused.
    const Case cases[] = {
        {"signin=ok", "ok"},     {"signin=fail", "fail"}, {"signin=hang", "hang"},
        {"signin=HANG", "HANG"}, {"signin=", nullptr},    {"signin=maybe", nullptr},
        {"ok", nullptr},         {"signin=ok,", nullptr}, {"player=Ada", nullptr},
    };
    for (const Case& c : cases) {
        const auto r = ParseCommandLine({"--game-service", c.value});
        if (c.signIn) {
            EXPECT_TRUE(r.ok()) << c.value << ": " << r.error;
            EXPECT_EQ(r.options.gameServiceSignIn, c.signIn);
        } else {
            // The whole message is compared, so it has to quote the complete value and not just
            // the part after '='.
            EXPECT_EQ(r.error, std::string("--game-service wants signin=ok, signin=fail or signin=hang, not \"") +
                                   c.value + "\"");
        }
    }
    EXPECT_EQ(ParseCommandLine({"--game-service"}).error, "option --game-service needs a value");
    // A replay signs in as its recording did: no answer may be chosen for either.
    for (const char* play : {"--record", "--replay"})
        EXPECT_NE(
            ParseCommandLine({"--game-service", "signin=fail", play, "x.txt"}).error.find("leave out --game-service"),
            std::string::npos)
            << play;
}

// Play and List start the real program on the same data folder, so List shows what an earlier Play
// left on disk. The folder is removed before and after each test, which makes each one begin as a
// new player.
class ServiceRunTest : public loglark_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dataDir = std::filesystem::temp_directory_path() / ("loglark-services-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dataDir);
        EngineTest::TearDown();
    }
    // The language is fixed because the test compares a reminder's English text.
    int Play(const std::string& signIn) {
        return loglark_app::RunGame(
            "loglark", {"--headless", "--frames", "400", "--seed", "5", "--data", loglark_test::SourceDataDir(),
                        "--data-dir", dataDir.string(), "--lang", "en", "--game-service", signIn});
    }
    // Returns what the program printed and hands its exit status back through the pointer.
    // GoogleTest allows one stdout capture at a time, so each capture has to be fetched before the
    // next begins.
    std::string List(int* status) {
        testing::internal::CaptureStdout();
        *status = loglark_app::RunGame("loglark", {"--list-notifications", "--data-dir", dataDir.string()});
        return testing::internal::GetCapturedStdout();
    }
    std::filesystem::path dataDir;
};

TEST_F(ServiceRunTest, AStartSchedulesTheRemindersAndSignsInInTheBackground) {
    int status = -1;
    // Listing before any start is no error: the status is 0 and the message names the file that
    // was looked for.
    EXPECT_EQ(List(&status), "no notifications are scheduled (" + (dataDir / "notifications.txt").string() + ")\n");
    EXPECT_EQ(status, 0);

    // An ASSERT, since the list below means nothing if the start failed.
    ASSERT_EQ(Play("signin=ok"), 0);
    EXPECT_TRUE(std::filesystem::exists(dataDir / "game-service" / "player.txt")) << "signed in";
    std::istringstream lines(List(&status));
    EXPECT_EQ(status, 0);
    std::vector<std::string> ids;
    for (std::string line; std::getline(lines, line);) {
        // time, id, title, text
        std::vector<std::string> fields;
        // Splits the line at its tabs. An extra tab in a text would give a fifth field, and an
        // empty text at the end would give only three, so the count below catches both.
        std::istringstream f(line);
        for (std::string field; std::getline(f, field, '\t');) fields.push_back(field);
        ASSERT_EQ(fields.size(), 4u) << line;
        // Date 10, 'T' 1, time 8 and zone 6 characters make 25; a time ending in a bare 'Z' would
        // have 20.
        EXPECT_EQ(fields[0].size(), 25u) << "2024-06-01T16:08:37+09:00: " << fields[0];
        EXPECT_EQ(fields[3], "A free present is waiting for you. Tap to play!");
        // The ids are gathered in the printed order, so the comparison below also pins the order
        // of the list.
        ids.push_back(fields[1]);
    }
    // A new player's present is waiting already: nothing to announce for it.
    EXPECT_EQ(ids, (std::vector<std::string>{"2", "3"}));

    // A service that never answers holds nothing up: the game starts all the same.
    EXPECT_EQ(Play("signin=hang"), 0);
}

}  // namespace
