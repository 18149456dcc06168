/*
 * Checks how tab-separated chart texts become the game's tables. The fixture lays down a small set
 * of charts that agree with one another, a test replaces the ones it is about, and
 * Chart_Reader::ReadChart then fills the tables and links characters and lantern items to the
 * achievements that reward them. Results are read back through the tables' lookups, or through the
 * DataError that stopped the load. A table keeps its rows once read, so a replacement text has to
 * be in place before the ReadChart that should see it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/Chart_Achievements.h"
#include "game/data/Chart_Character.h"
#include "game/data/Chart_Inapp.h"
#include "game/data/Chart_Item.h"
#include "game/data/Chart_Lng.h"
#include "game/data/Chart_Reader.h"
#include "tests/game/data/DataTestFixture.h"

using namespace loglark;

namespace {

// Rows in the tests give their cells in this order. Each header ends with a newline, so rows can
// be appended to it directly.
const char* kCharHeader = "id\tname_id\tis_free\tcost_type\tgold\tads_count\n";
const char* kItemHeader = "id\tname_id\tis_free\tcost_type\tgold\tlight_range\tlight_type\n";
const char* kAchHeader = "id\ttitle_id\tcode\tcondition\treward_type\treward_value\tgoogle_achieve_id\n";

class Tables : public loglark_test::DataTest {
protected:
    // A small, consistent set of charts; tests override single files.
    void SetUp() override {
        DataTest::SetUp();
        Text("Chart/lng_en", "1001\tLark\n1002\tFox\n1003\tOwl\n2001\tCandle\n2002\tMoon\n3001\tFirst\n3002\tSecond\n");
        Text(Chart_Character::Path, std::string(kCharHeader) +
                                        "1\t1001\t1\t1\t0\t0\n"
                                        "2\t1002\t0\t4\t0\t0\n"
                                        "3\t1003\t0\t3\t0\t2\n");
        Text(Chart_Item::Path, std::string(kItemHeader) +
                                   "1\t2001\t1\t1\t0\t6.5\t1\n"
                                   "2\t2002\t0\t4\t0\t9\t2\n");
        // Reward type 1 is a character and 3 a lantern item, so row 1 links character 2 and row 2
        // links item 2. The second row ends in a tab: its google_achieve_id cell is there but
        // empty.
        Text(Chart_Achievements::Path, std::string(kAchHeader) +
                                           "1\t3001\t1\t100\t1\t2\tach_one\n"
                                           "2\t3002\t2\t3\t3\t2\t\n");
        Text(Chart_Inapp::Path, "id\tvalue\tis_ads\n1\t100\t1\n2\t1000\t0\n");
    }
};

TEST_F(Tables, ReadChartFillsEveryTableInRowOrderAndCrossLinks) {
    // The ids run 5, 2, 9 so that file order differs from sorted order; the loop over dic at the
    // end can then tell the two apart.
    Text(Chart_Inapp::Path, "id\tvalue\tis_ads\n5\t300\t0\n2\t100\t1\n9\t700\t0\n");
    Chart_Reader::ReadChart();

    const auto& c = Chart_Character::Get(3);
    EXPECT_EQ(c.name_id, 1003);
    EXPECT_FALSE(c.isFree);
    EXPECT_EQ(c.openType, CharOpenType::Ads);
    EXPECT_EQ(c.ads_count, 2);
    EXPECT_EQ(c.Name(), "Owl");
    EXPECT_EQ(Chart_Character::Get(2).achievement_id, 1);
    EXPECT_TRUE(Chart_Character::Get(2).IsAchievementOpen());
    EXPECT_EQ(Chart_Character::Get(1).achievement_id, 0);

    const auto& item = Chart_Item::Get(1);
    EXPECT_FLOAT_EQ(item.light_range, 6.5f);
    EXPECT_EQ(item.light_type, 1);
    EXPECT_EQ(Chart_Item::Count(), 2);
    EXPECT_EQ(Chart_Item::Get(2).achievement_id, 2);

    const auto& a = Chart_Achievements::Get(1);
    EXPECT_EQ(a.code, 1);
    EXPECT_EQ(a.condition, 100);
    EXPECT_EQ(a.rewardType, ItemType::Character);
    EXPECT_EQ(a.google_achieve_id, "ach_one");
    EXPECT_EQ(a.Title(), "First");
    EXPECT_EQ(Chart_Achievements::Get(2).google_achieve_id, "");

    std::vector<int> shopOrder;
    for (const auto& r : Chart_Inapp::dic()) shopOrder.push_back(r.id);
    EXPECT_EQ(shopOrder, (std::vector<int>{5, 2, 9}));
    EXPECT_TRUE(Chart_Inapp::Get(2).is_ads);
    EXPECT_FALSE(Chart_Inapp::Get(5).is_ads);
}

TEST_F(Tables, OutOfRangeOpenAndRewardTypesBecomeNull) {
    // Cost types 7, 0, -1 and 5 lie outside the known 1 to 4 and must read as Null instead of
    // stopping the load. Character 5, with type 2, shows that a known value is still converted.
    Text(Chart_Character::Path,
         std::string(kCharHeader) +
             "1\t1001\t1\t7\t0\t0\n2\t1002\t0\t0\t0\t0\n3\t1003\t0\t-1\t0\t0\n4\t1001\t0\t5\t0\t0\n"
             "5\t1001\t0\t2\t0\t0\n");
    // Types 4, 0 and -3 are outside 1 to 3. The last row holds 2, which is Gold, so its 50 is an
    // amount and not an id.
    Text(Chart_Achievements::Path, std::string(kAchHeader) +
                                       "1\t3001\t1\t5\t4\t2\t\n2\t3002\t1\t5\t0\t2\t\n"
                                       "3\t3001\t1\t5\t-3\t2\t\n4\t3001\t1\t5\t2\t50\t\n");
    Chart_Reader::ReadChart();
    for (int id : {1, 2, 3, 4}) EXPECT_EQ(Chart_Character::Get(id).openType, CharOpenType::Null) << id;
    EXPECT_EQ(Chart_Character::Get(5).openType, CharOpenType::Inapp);
    for (int id : {1, 2, 3}) EXPECT_EQ(Chart_Achievements::Get(id).rewardType, ItemType::Null) << id;
    EXPECT_EQ(Chart_Achievements::Get(4).rewardType, ItemType::Gold);
    // A Null reward links nothing, even though its value names character 2.
    EXPECT_EQ(Chart_Character::Get(2).achievement_id, 0);
}

TEST_F(Tables, TheLaterAchievementRewardingACharacterWins) {
    // Rows 7 and 3 both reward character 2, rows 5 and 4 both item 2. The ids fall within each
    // pair, so a rule of highest id would give 7 and 5, while the last row gives 3 and 4.
    Text(Chart_Achievements::Path, std::string(kAchHeader) +
                                       "7\t3001\t1\t100\t1\t2\t\n"
                                       "3\t3002\t1\t300\t1\t2\t\n"
                                       "5\t3002\t8\t2\t3\t2\t\n"
                                       "4\t3002\t8\t2\t3\t2\t\n");
    Chart_Reader::ReadChart();
    EXPECT_EQ(Chart_Character::Get(2).achievement_id, 3);  // row order, not id order
    EXPECT_EQ(Chart_Item::Get(2).achievement_id, 4);
}

TEST_F(Tables, EachTableIsReadOncePerProcessButCrossLinksRunAgain) {
    Chart_Reader::ReadChart();
    // New files are not read again...
    Text(Chart_Character::Path, std::string(kCharHeader) + "1\t1001\t1\t1\t0\t0\n");
    Text(Chart_Inapp::Path, "broken");
    Chart_Reader::ReadChart();
    EXPECT_EQ(Chart_Character::dic().size(), 3u);
    EXPECT_EQ(Chart_Inapp::dic().size(), 2u);
    // ...and the second pass of the cross-links gives the same links.
    EXPECT_EQ(Chart_Character::Get(2).achievement_id, 1);
    EXPECT_EQ(Chart_Item::Get(2).achievement_id, 2);
}

TEST_F(Tables, AChartWithoutRowsIsReadAgainNextTime) {
    // A header alone loads without an error but leaves the table empty, and an empty table counts
    // as not yet read. That is why the second ReadChart picks up the new row here, unlike in the
    // test above.
    Text(Chart_Inapp::Path, "id\tvalue\tis_ads\n");
    Chart_Reader::ReadChart();
    EXPECT_TRUE(Chart_Inapp::dic().empty());
    Text(Chart_Inapp::Path, "id\tvalue\tis_ads\n1\t50\t1\n");
    Chart_Reader::ReadChart();
    EXPECT_EQ(Chart_Inapp::dic().size(), 1u);
}

struct BadChart {
    const char* name;
    const char* path;
    std::string text;
    int line;
    const char* column;
    const char* fragment;    // part of the message
    bool crossLink = false;  // the fault is found by the cross-link, after the table was read
};

void PrintTo(const BadChart& c, std::ostream* os) { *os << c.name; }

class BadCharts : public Tables, public testing::WithParamInterface<BadChart> {};

TEST_P(BadCharts, StopTheLoadWithAMessageAndLeaveTheTableEmpty) {
    const BadChart& c = GetParam();
    Text(c.path, c.text);
    try {
        Chart_Reader::ReadChart();
        FAIL() << "the load must stop";
    } catch (const DataError& e) {
        EXPECT_EQ(e.resource(), c.path) << e.what();
        EXPECT_EQ(e.line(), c.line) << e.what();
        EXPECT_EQ(e.column(), c.column) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
    if (c.crossLink) return;  // the tables read so far stay filled
    // Nothing partly converted is kept: the failing table holds no rows.
    const std::string path = c.path;
    // Any path not named here is taken for the shop chart, so a case for another resource needs
    // its own branch. For items both dic and Count have to be empty.
    std::size_t rows = path == Chart_Character::Path      ? Chart_Character::dic().size()
                       : path == Chart_Item::Path         ? Chart_Item::dic().size() + Chart_Item::Count()
                       : path == Chart_Achievements::Path ? Chart_Achievements::dic().size()
                                                          : Chart_Inapp::dic().size();
    EXPECT_EQ(rows, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadCharts,
    testing::Values(
        BadChart{"EmptyChart", "Chart/chart_inapp", "", 1, "", "empty"},
        BadChart{"DuplicateCharacterId", "Chart/chart_character",
                 std::string(kCharHeader) + "1\t1001\t1\t1\t0\t0\n2\t1002\t0\t1\t5\t0\n1\t1003\t0\t1\t5\t0\n", 4, "id",
                 "line 2"},
        BadChart{"MissingColumn", "Chart/chart_character", "id\tname_id\tis_free\tcost_type\tgold\n1\t1001\t1\t1\t0\n",
                 2, "ads_count", "no such column"},
        BadChart{"MissingCell", "Chart/chart_item",
                 std::string(kItemHeader) + "1\t2001\t1\t1\t0\t6.5\t1\n2\t2002\t0\t4\t0\n", 3, "light_range",
                 "no cell"},
        BadChart{"BadFloat", "Chart/chart_item", std::string(kItemHeader) + "1\t2001\t1\t1\t0\t6,5\t1\n", 2,
                 "light_range", "6,5"},
        BadChart{"BadInteger", "Chart/chart_achievements", std::string(kAchHeader) + "1\t3001\t1\tten\t2\t50\t\n", 2,
                 "condition", "ten"},
        BadChart{"DuplicateShopId", "Chart/chart_inapp", "id\tvalue\tis_ads\n1\t10\t1\n1\t20\t0\n", 3, "id", "line 2"},
        BadChart{"RewardNamesMissingCharacter", "Chart/chart_achievements",
                 std::string(kAchHeader) + "1\t3001\t1\t100\t2\t50\t\n2\t3002\t1\t300\t1\t9\t\n", 3, "reward_value",
                 "character 9", true},
        BadChart{"RewardNamesMissingItem", "Chart/chart_achievements",
                 std::string(kAchHeader) + "1\t3001\t8\t2\t3\t5\t\n", 2, "reward_value", "lantern item 5", true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Tables, AMissingRewardTargetLinksNothing) {
    Text(Chart_Achievements::Path, std::string(kAchHeader) + "1\t3001\t1\t100\t1\t2\t\n2\t3002\t1\t300\t1\t9\t\n");
    // The second row rewards character 9, which is not in the chart. The character table was
    // filled before the links were checked, so Get(2) still works after the throw.
    EXPECT_THROW(Chart_Reader::ReadChart(), DataError);
    // The valid first row was not linked either: the check runs before any link is made.
    EXPECT_EQ(Chart_Character::Get(2).achievement_id, 0);
}

TEST_F(Tables, MissingChartResourceNamesThePath) {
    engine::Resources::Clear();
    Text("Chart/lng_en", "1\tx\n");
    try {
        Chart_Reader::ReadChart();
        FAIL();
    } catch (const DataError& e) {
        EXPECT_EQ(e.resource(), Chart_Character::Path);
        EXPECT_NE(std::string(e.what()).find("missing"), std::string::npos) << e.what();
    }
}

TEST_F(Tables, LookupsOfMissingIdsAreDataErrors) {
    Chart_Reader::ReadChart();
    EXPECT_THROW((void)Chart_Character::Get(4), DataError);
    EXPECT_THROW((void)Chart_Item::Get(0), DataError);
    EXPECT_THROW((void)Chart_Achievements::IsAchievements_DownloadApp(99), DataError);
    // Find is the lookup for ids that may be absent: it gives nullptr where Get throws.
    EXPECT_EQ(Chart_Character::dic().Find(4), nullptr);
}

TEST_F(Tables, DownloadAchievementsAndTheirPackages) {
    Text(Chart_Achievements::Path, std::string(kAchHeader) + "1\t3001\t4\t1\t1\t2\t\n2\t3002\t1\t4\t2\t10\t\n");
    Chart_Reader::ReadChart();
    EXPECT_TRUE(Chart_Achievements::IsAchievements_DownloadApp(1));
    EXPECT_FALSE(Chart_Achievements::IsAchievements_DownloadApp(2));
    // 2 has a package although achievement 2 is no download achievement (code 1, not 4), so the
    // lookup does not depend on that row's code. Numbers without a package, here 3 and 0, give an
    // empty string instead of a DataError.
    EXPECT_EQ(Chart_Achievements::GetPackageName(1), "quorvel.games.pipplo");
    EXPECT_EQ(Chart_Achievements::GetPackageName(2), "quorvel.game.varnhold");
    EXPECT_EQ(Chart_Achievements::GetPackageName(3), "");
    EXPECT_EQ(Chart_Achievements::GetPackageName(0), "");
}

}  // namespace
