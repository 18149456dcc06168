/*
 * Checks that InstalledApps answers from a text file with one package id to a line. The fixture
 * gives a test its own empty data folder, and the test writes the list there before asking.
 * InstalledApps is used through static calls, so its state outlives a test and has to be reset
 * around it.
 */
#include <gtest/gtest.h>

#include "engine/platform/DataFolder.h"
#include "engine/platform/InstalledApps.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/support/EngineFixture.h"

using engine::InstalledApps;

namespace {

class InstalledAppsTest : public testing::Test {
protected:
    void SetUp() override {
        // Both the list state and the data folder are process-wide: without a reset here and in
        // TearDown, one test's file would answer the next one's questions.
        InstalledApps::Reset();
        engine::DataFolder::SetOverride(dir.path());
    }
    void TearDown() override {
        InstalledApps::Reset();
        engine::DataFolder::SetOverride({});
    }
    platform_test::TempFolder dir;
};

TEST_F(InstalledAppsTest, TheSettingsFileInTheDataFolderListsTheInstalledApps) {
    EXPECT_EQ(InstalledApps::listFile(), dir.path() / "installed-apps.txt");
    EXPECT_FALSE(InstalledApps::IsInstalled("quorvel.games.pipplo"));  // no file: nothing installed

    loglark_test::LogCapture log;
    dir.Write("installed-apps.txt",
              "\xEF\xBB\xBF# apps the desktop pretends are installed\n"
              "quorvel.games.pipplo\r\n"
              "  quorvel.game.varnhold   # Zembra\n"
              "\n"
              "not a package\n"
              "#quorvel.games.commented\n");
    EXPECT_TRUE(InstalledApps::IsInstalled("quorvel.games.pipplo"));
    EXPECT_TRUE(InstalledApps::IsInstalled("quorvel.game.varnhold"));
    EXPECT_FALSE(InstalledApps::IsInstalled("quorvel.games.commented"));
    EXPECT_FALSE(InstalledApps::IsInstalled("quorvel.games"));
    EXPECT_FALSE(InstalledApps::IsInstalled(""));
    // The list comes back sorted, not in file order: '.' sorts before 's', so
    // "quorvel.game.varnhold" precedes "quorvel.games.pipplo".
    EXPECT_EQ(InstalledApps::List(), (std::vector<std::string>{"quorvel.game.varnhold", "quorvel.games.pipplo"}));
    // Blank and comment lines count towards the line number, which makes the bad line the fifth.
    EXPECT_TRUE(log.Contains("installed-apps.txt:5: \"not a package\" is not a package id"));
    EXPECT_EQ(log.lines().size(), 1u) << "warned once, not on every question";
}

TEST_F(InstalledAppsTest, ChangesToTheFileAreSeenAtTheNextQuestion) {
    dir.Write("installed-apps.txt", "quorvel.games.pipplo\n");
    EXPECT_TRUE(InstalledApps::IsInstalled("quorvel.games.pipplo"));
    dir.Write("installed-apps.txt", "quorvel.game.varnhold\n");
    EXPECT_FALSE(InstalledApps::IsInstalled("quorvel.games.pipplo"));
    EXPECT_TRUE(InstalledApps::IsInstalled("quorvel.game.varnhold"));
    std::filesystem::remove(dir.path() / "installed-apps.txt");
    EXPECT_FALSE(InstalledApps::IsInstalled("quorvel.game.varnhold"));
}

TEST_F(InstalledAppsTest, AnUnreadableListMeansNothingIsInstalled) {
    // A folder under the list's name exists but cannot be read as text, a different case from no
    // file at all.
    std::filesystem::create_directory(dir.path() / "installed-apps.txt");
    loglark_test::LogCapture log;
    EXPECT_FALSE(InstalledApps::IsInstalled("quorvel.games.pipplo"));
    EXPECT_TRUE(log.Contains("cannot read " + (dir.path() / "installed-apps.txt").string() + ": it is a folder"));

    platform_test::TempFolder other;
    other.Write("apps.txt", "quorvel.games.pipplo\n");
    // A list file set by name is used in place of the data folder's, where the folder from above
    // still stands.
    InstalledApps::SetListFile(other.path() / "apps.txt");
    EXPECT_TRUE(InstalledApps::IsInstalled("quorvel.games.pipplo"));
}

}  // namespace
