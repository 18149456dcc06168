// Install rewards: with the other game listed in installed-apps.txt its character is handed out
// through the achievement that rewards it; without it the store page opens and nothing is
// granted.

#include <gtest/gtest.h>

#include "engine/platform/AddressOpener.h"
#include "engine/platform/InstalledApps.h"
#include "game/data/Chart_Achievements.h"
#include "game/progress/AchievementsManager.h"
#include "game/progress/AndroidUtil.h"
#include "game/progress/CharacterManager.h"
#include "game/rules/Const.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/game/progress/ProgressTestSupport.h"

namespace progress_test {
namespace {

using engine::AddressOpener;
using engine::InstalledApps;

// The tables are set up as a chain that the tests follow: an achievement of code 4 names another
// game by its condition, and its reward value is a character. Row 19 leads through condition 1 to
// character 28, row 20 through condition 2 to character 29.
class InstallRewardTest : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        // id, name, is_free, cost_type, gold, ads_count: 28 and 29 open by achievements.
        Characters("1\t1001\t1\t1\t0\t0\n28\t1028\t0\t4\t0\t0\n29\t1029\t0\t4\t0\t0\n");
        Items("1\t2001\t1\t1\t0\t6\t1\n");
        MakeWallet(0);
        Frame();
        // id, title, code, condition, reward type and value, service id.
        Resources::RegisterText(Chart_Achievements::Path,
                                "id\ttitle_id\tcode\tcondition\treward_type\treward_value\tgoogle_achieve_id\n"
                                "1\t3001\t1\t1\t2\t50\t\n"
                                "19\t3019\t4\t1\t1\t28\t\n"
                                "20\t3020\t4\t2\t1\t29\t\n");
        // Clear drops the rows of an earlier read, so the table holds just the text registered
        // above.
        Chart_Achievements::Clear();
        Chart_Achievements::Read();
        AchievementsManager::Ready();
        InstalledApps::SetListFile(apps.path() / "installed-apps.txt");
        AddressOpener::Reset();
        GameMessage::onAppInstalled_achieveId.Add([this](int id) { raised.push_back(id); });
    }
    void TearDown() override {
        // The manager goes before the table it was made after, and the base class is torn down
        // last, in the reverse of SetUp.
        if (AchievementsManager::ins) DestroyImmediate(AchievementsManager::ins->gameObject());
        Chart_Achievements::Clear();
        // The list path is shared by the whole process: left set, it would point later tests into
        // this test's folder.
        InstalledApps::Reset();
        AddressOpener::Reset();
        ProgressTest::TearDown();
    }

    platform_test::TempFolder apps;
    std::vector<int> raised;
};

TEST_F(InstallRewardTest, TheInstalledGameHandsOutItsCharacterAndTheOtherOpensItsStorePage) {
    apps.Write("installed-apps.txt", "# what counts as installed\nquorvel.games.pipplo\n");
    EXPECT_TRUE(AndroidUtil::IsAppInstalled("quorvel.games.pipplo"));
    EXPECT_FALSE(AndroidUtil::IsAppInstalled("quorvel.game.varnhold"));

    // Row 19 asks for Pipplo, which the list names: id 19 is raised, the reward follows within the
    // call, and no address is opened.
    EXPECT_TRUE(AndroidUtil::DownLoad_Open(19));
    EXPECT_EQ(raised, std::vector<int>{19});
    EXPECT_TRUE(CharacterManager::HasChar(28)) << "granted without leaving the game";
    EXPECT_TRUE(AddressOpener::recorded().empty());

    // Row 20 asks for the game that is not listed, so the answer is false and its store address is
    // recorded instead.
    EXPECT_FALSE(AndroidUtil::DownLoad_Open(20));
    EXPECT_EQ(raised, std::vector<int>{19}) << "nothing raised for a game not installed";
    EXPECT_FALSE(CharacterManager::HasChar(29));
    EXPECT_EQ(AddressOpener::recorded(), std::vector<std::string>{"market://details?id=quorvel.game.varnhold"});
    EXPECT_EQ(AddressOpener::DesktopAddress(AddressOpener::recorded()[0]),
              "https://play.google.com/store/apps/details?id=quorvel.game.varnhold")
        << "the desktop opens the store's web page";

    // Installed later: the next press grants it.
    apps.Write("installed-apps.txt", "quorvel.games.pipplo\nquorvel.game.varnhold\n");
    // Nothing is reset in between, so this passes only if the list file is looked at again on a
    // later call.
    EXPECT_TRUE(AndroidUtil::DownLoad_Open(20));
    EXPECT_TRUE(CharacterManager::HasChar(29));
}

TEST_F(InstallRewardTest, AListThatCannotBeReadCountsAsNothingInstalled) {
    // A folder under the list's name exists but cannot be read as a file, which gives a read error
    // without touching permissions.
    std::filesystem::create_directory(apps.path() / "installed-apps.txt");
    loglark_test::LogCapture log;
    EXPECT_FALSE(AndroidUtil::IsAppInstalled("quorvel.games.pipplo"));
    EXPECT_FALSE(AndroidUtil::DownLoad_Open(19));
    EXPECT_FALSE(CharacterManager::HasChar(28));
    EXPECT_EQ(AddressOpener::recorded(), std::vector<std::string>{"market://details?id=quorvel.games.pipplo"});
}

TEST_F(InstallRewardTest, AnAchievementThatNamesNoOtherGameOpensNothing) {
    apps.Write("installed-apps.txt", "quorvel.games.pipplo\n");
    loglark_test::LogCapture log;
    // Achievement 1 counts a score; its condition 1 is not Pipplo. 99 does not exist.
    for (int id : {1, 99}) {
        // Row 1 has the same condition as row 19 but another code, so the condition alone must not
        // decide which game is meant.
        EXPECT_FALSE(AndroidUtil::DownLoad_Open(id)) << id;
        EXPECT_TRUE(log.Contains("achievement " + std::to_string(id) + " names no other game to install")) << id;
    }
    // Pipplo is in the list, so a condition 1 wrongly taken for it would have raised an id here.
    EXPECT_TRUE(raised.empty());
    EXPECT_TRUE(AddressOpener::recorded().empty());
}

}  // namespace
}  // namespace progress_test
