// Achievements: every code counted and completed at its threshold, the progress that is stored
// at each step and the one that waits for completion, the count of completed ones (ids 1 to
// 17), the other app's install, rewards handed out at once and shown once, and a kill inside a
// completion.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "engine/platform/InstalledApps.h"
#include "game/data/Chart_Achievements.h"
#include "game/progress/AchievementsManager.h"
#include "game/progress/Character.h"
#include "game/progress/CharacterManager.h"
#include "game/progress/LightItem.h"
#include "game/rules/Const.h"
#include "tests/game/progress/ProgressTestSupport.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScratchFolder.h"

namespace progress_test {
namespace {

// id, name, is_free, cost_type, gold, ads_count
const char* kCharacters =
    "1\t1001\t1\t1\t0\t0\n"
    "2\t1002\t0\t1\t100\t0\n"
    "3\t1003\t0\t4\t0\t0\n"   // opened by an achievement
    "4\t1004\t0\t3\t0\t5\n";  // ads, also rewarded
// id, name, is_free, cost_type, gold, light_range, light_type
const char* kItems =
    "1\t2001\t1\t1\t0\t6\t1\n"
    "2\t2002\t0\t1\t150\t7\t1\n"
    "3\t2003\t0\t1\t300\t7\t1\n"
    "4\t2004\t0\t4\t0\t8\t1\n"
    "5\t2005\t0\t1\t500\t8\t1\n"
    "6\t2006\t0\t3\t0\t8\t1\n"  // ads, in-app and no type: only a reward opens them
    "7\t2007\t0\t2\t0\t8\t1\n"
    "8\t2008\t0\t0\t0\t8\t1\n";

// Each test starts with the character and lantern tables loaded, a wallet and a listener that
// records completed ids, but with no achievements: a test gives its own rows to Make. The tests
// then raise game events by hand and compare the live item, the store and the recorded order.
class AchievementsTest : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        Characters(kCharacters);
        Items(kItems);
        wallet = MakeWallet(1000);
        Frame();
        // Added before a test calls Make, so this recorder stands ahead of the items' own
        // listeners. That is why 17 is recorded before 18 when 18 completes on the event of 17's
        // completion.
        GameMessage::onAchievementComplete.Add([this](int id) { completed.push_back(id); });
    }
    void TearDown() override {
        // Some tests destroy the manager themselves, hence the check. It goes before the chart is
        // cleared and the base fixture is torn down, so no item is left listening to the events of
        // the next test.
        if (AchievementsManager::ins) DestroyImmediate(AchievementsManager::ins->gameObject());
        Chart_Achievements::Clear();
        engine::InstalledApps::Reset();
        ProgressTest::TearDown();
    }

    // The achievement table of `rows` (id, title, code, condition, reward type and value,
    // service id), and its manager as the game flow makes it.
    AchievementsManager* Make(const std::string& rows) {
        // A row is split by tabs, so one that ends in a tab has an empty service id. The first
        // line holds the column names and is not an achievement.
        Resources::RegisterText(Chart_Achievements::Path,
                                "id\ttitle_id\tcode\tcondition\treward_type\treward_value\tgoogle_achieve_id\n" + rows);
        // Clearing first keeps the rows of an earlier Make in the same test, as in the loop over
        // the codes, out of the new table.
        Chart_Achievements::Clear();
        Chart_Achievements::Read();
        return AchievementsManager::Ready();
    }
    // The game quits and starts again: the manager is made afresh from the store.
    AchievementsManager* Restart() {
        // Only the manager goes; the table and the store stay. What the new items know can
        // therefore come from the store alone, and a value held in memory is lost, as it would be
        // in a real restart.
        DestroyImmediate(AchievementsManager::ins->gameObject());
        EXPECT_EQ(AchievementsManager::ins.get(), nullptr);
        return AchievementsManager::Ready();
    }
    // Looks the item up afresh at each call. A pointer kept from before Restart would point to an
    // item of the destroyed manager.
    static AchievementItem* Item(int id) { return AchievementsManager::ins->Find(id); }
    // The default of -1 tells a value that was never written from a stored 0.
    static int StoredValue(int id) { return PlayerPrefs::GetInt(Const::AchievementsValueKey(id), -1); }
    static bool StoredComplete(int id) { return PlayerPrefs::GetInt(Const::AchievementsCompleteKey(id)) == 1; }
    // A lantern owned, as its unlock announces it.
    static void OwnItem(int id) {
        // Ownership is stored before the event is raised, because the lantern code counts what is
        // owned and not how often the event came. With the free lantern 1, owning lantern 2 gives
        // a value of 2.
        PlayerPrefs::SetInt(LightItem::LightItem_HasKey(id), 1);
        GameMessage::Event_LightItemAdded(id);
    }

    CoinManager* wallet = nullptr;
    std::vector<int> completed;
};

// ---- every code ----

TEST_F(AchievementsTest, EachCodeCountsItsEventAndCompletesAtItsCondition) {
    struct Case {
        const char* what;
        std::string row;
        std::vector<int> events;  // the event's argument, one raise each
        std::function<void(int)> raise;
        int completesAt;              // index of the event that completes it
        std::vector<int> valueAfter;  // in memory, after each event before completion
        bool storedEachStep;
    };
    const Case cases[] = {
        {"score: the value is the run's score, up or down",
         "1\t3001\t1\t100\t2\t50\t",
         {80, 20, 99, 100},
         GameMessage::Event_ChangedPlayerDist,
         3,
         {80, 20, 99},
         false},
        {"map reached: the highest map",
         "1\t3001\t2\t3\t2\t50\t",
         {2, 1, 3},
         GameMessage::Event_ChangedConcept,
         2,
         {2, 2},
         false},
        {"characters bought: one a purchase, written each time",
         "1\t3001\t3\t3\t2\t50\t",
         {2, 2, 3},
         GameMessage::Event_PurchaseChar,
         2,
         {1, 2},
         true},
        {"continues: one a continue, written each time",
         "1\t3001\t5\t3\t2\t50\t",
         {0, 0, 0},
         [](int) { GameMessage::Event_ContinueGame(); },
         2,
         {1, 2},
         true},
        {"shop rows: one a row, written each time",
         "1\t3001\t7\t2\t2\t50\t",
         {2, 3},
         GameMessage::Event_PurchaseInapp,
         1,
         {1},
         true},
        {"lanterns: the number owned, free ones included",
         "1\t3001\t8\t3\t2\t50\t",
         {2, 3},
         [](int id) { OwnItem(id); },
         1,
         {2},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::DeleteAll();
        completed.clear();
        if (AchievementsManager::ins) DestroyImmediate(AchievementsManager::ins->gameObject());
        Make(c.row);
        AchievementItem* item = Item(1);
        for (std::size_t i = 0; i < c.events.size(); ++i) {
            c.raise(c.events[i]);
            if (static_cast<int>(i) < c.completesAt) {
                EXPECT_FALSE(item->isComplete) << "event " << i;
                EXPECT_EQ(item->value, c.valueAfter[i]) << "event " << i;
                EXPECT_EQ(StoredValue(1), c.storedEachStep ? item->value : -1) << "event " << i;
                EXPECT_TRUE(completed.empty());
            }
        }
        EXPECT_TRUE(item->isComplete);
        EXPECT_TRUE(StoredComplete(1));
        EXPECT_EQ(StoredValue(1), item->value) << "the completion writes the value it reached";
        EXPECT_EQ(completed, std::vector<int>{1}) << "completed once, on the event that met the condition";
        EXPECT_FALSE(item->mActiveEvent);
    }
}

// Both conditions are 0, which a value of 0 would already meet. The items stay open because codes
// 0 and 9 have no event to check the condition on.
TEST_F(AchievementsTest, UnknownCodesListenToNothingAndNeverComplete) {
    Make("1\t3001\t0\t0\t2\t50\t\n2\t3002\t9\t0\t2\t50\t\n");
    EXPECT_FALSE(Item(1)->mActiveEvent);
    EXPECT_FALSE(Item(2)->mActiveEvent);
    GameMessage::Event_ChangedPlayerDist(1000);
    GameMessage::Event_AchievementComplete(5);
    EXPECT_FALSE(Item(1)->isComplete);
    EXPECT_FALSE(Item(2)->isComplete);
}

// ---- the count of completed achievements ----

TEST_F(AchievementsTest, Code6CompletesWithTheLastOfIds1To17AndIgnoresTheOthers) {
    // Ids 1 to 17 complete at the scores 10, 20 ... 170; 18 waits for them; 19 never
    // completes and does not hold 18 back.
    std::string rows;
    for (int id = 1; id <= 17; ++id)
        rows += std::to_string(id) + "\t3001\t1\t" + std::to_string(10 * id) + "\t2\t10\t\n";
    rows += "18\t3018\t6\t17\t2\t500\t\n";
    rows += "19\t3019\t1\t100000\t2\t10\t\n";
    Make(rows);
    AchievementItem* all = Item(18);
    // One raise completes sixteen achievements, since 160 meets the conditions 10 to 160 and
    // misses only 170. Each of them raises its own completion event, and 18 counts along with them
    // up to 16.
    GameMessage::Event_ChangedPlayerDist(160);
    EXPECT_FALSE(all->isComplete) << "17 is still open";
    EXPECT_EQ(all->value, 16);
    EXPECT_EQ(StoredValue(18), 16) << "code 6 writes its count at each step";
    // Drops the sixteen ids recorded so far, leaving only what the score 170 completes.
    completed.clear();
    GameMessage::Event_ChangedPlayerDist(170);
    EXPECT_TRUE(all->isComplete);
    EXPECT_EQ(completed, (std::vector<int>{17, 18})) << "18 completes on the event of 17's completion";
    EXPECT_FALSE(Item(19)->isComplete);
}

TEST_F(AchievementsTest, Code6DoesNotCompleteWhileOneOfIds1To17IsOpenWhateverItsCount) {
    // The condition of 18 is only 1, so the purchase that completes 1 brings its count to the
    // condition. Code 6 has a second demand, that no achievement of ids 1 to 17 is open, and 2
    // still waits for the score 500.
    Make("1\t3001\t7\t1\t2\t10\t\n2\t3002\t1\t500\t2\t10\t\n18\t3018\t6\t1\t2\t10\t\n");
    GameMessage::Event_PurchaseInapp(1);
    EXPECT_TRUE(Item(1)->isComplete);
    EXPECT_EQ(Item(18)->value, 1) << "the count passed its condition";
    EXPECT_FALSE(Item(18)->isComplete) << "but achievement 2 is still open";
}

// ---- the other app ----

TEST_F(AchievementsTest, TheInstallAchievementCompletesOnlyForItsOwnIdWithTheAppInstalled) {
    const std::filesystem::path list = std::filesystem::temp_directory_path() / "loglark-achievements-apps.txt";
    engine::InstalledApps::SetListFile(list);
    // A list left by a run that stopped early would make the app look installed at the first
    // check.
    std::filesystem::remove(list);
    // For code 4 the condition is no count: it picks the app to look for, 1 for achievement 19 and
    // 2 for achievement 20.
    Make("19\t3019\t4\t1\t1\t3\t\n20\t3020\t4\t2\t2\t10\t\n");
    GameMessage::Event_AppInstalled_AchieveId(19);
    EXPECT_FALSE(Item(19)->isComplete) << "Pipplo is not installed";
    // A failed check keeps the item listening, so the same event can complete it later, once the
    // app is there.
    EXPECT_TRUE(Item(19)->mActiveEvent);
    // The list is written between two raises and the later one sees it, so the install is looked
    // up at each event and not remembered from the first.
    std::ofstream(list) << "quorvel.games.pipplo\n";
    // Two things must hold together. For 19 the app is now in the list but the id is wrong; for 20
    // the id is right but its app is missing.
    GameMessage::Event_AppInstalled_AchieveId(20);
    EXPECT_FALSE(Item(19)->isComplete) << "the event names another achievement";
    EXPECT_FALSE(Item(20)->isComplete) << "Zembra is not installed";
    GameMessage::Event_AppInstalled_AchieveId(19);
    EXPECT_TRUE(Item(19)->isComplete);
    EXPECT_TRUE(CharacterManager::HasChar(3));
    std::filesystem::remove(list);
}

// ---- a restart ----

TEST_F(AchievementsTest, ARestartKeepsTheProgressOfTheCodesThatWriteEachStepOnly) {
    Make(
        "1\t3001\t2\t5\t2\t10\t\n2\t3002\t5\t5\t2\t10\t\n3\t3003\t1\t50\t2\t10\t\n"
        "4\t3004\t3\t3\t2\t10\t\n");
    GameMessage::Event_ChangedConcept(4);
    for (int i = 0; i < 4; ++i) GameMessage::Event_ContinueGame();
    GameMessage::Event_ChangedPlayerDist(40);
    GameMessage::Event_PurchaseChar(2);
    GameMessage::Event_PurchaseChar(9);
    EXPECT_EQ(Item(1)->value, 4);
    Restart();
    EXPECT_EQ(Item(1)->value, 0) << "the map reached was held in memory only";
    EXPECT_EQ(Item(2)->value, 4) << "the continues were written";
    EXPECT_EQ(Item(3)->value, 0);
    EXPECT_EQ(Item(4)->value, 2) << "the characters bought were written";
    GameMessage::Event_ContinueGame();
    EXPECT_TRUE(Item(2)->isComplete) << "the fifth continue after the restart completes it";
    GameMessage::Event_ChangedConcept(4);
    EXPECT_FALSE(Item(1)->isComplete);
    // Bought across two sessions, the third character completes it.
    Restart();
    GameMessage::Event_PurchaseChar(3);
    EXPECT_TRUE(Item(4)->isComplete);
    EXPECT_TRUE(StoredComplete(4));
    EXPECT_EQ(StoredValue(4), 3);
}

TEST_F(AchievementsTest, ACompletedAchievementListensToNothingAfterARestart) {
    Make("1\t3001\t1\t10\t2\t10\t\n");
    GameMessage::Event_ChangedPlayerDist(10);
    ASSERT_TRUE(Item(1)->isComplete);
    Restart();
    completed.clear();
    EXPECT_TRUE(Item(1)->isComplete);
    EXPECT_FALSE(Item(1)->mActiveEvent);
    EXPECT_EQ(Item(1)->value, 10);
    // Read after the restart, so it already holds the reward of the first completion; any further
    // change would be a second payment.
    const int coins = wallet->coins();
    GameMessage::Event_ChangedPlayerDist(50);
    EXPECT_TRUE(completed.empty());
    EXPECT_FALSE(AchievementsManager::ins->HasRewardShowEvent());
    EXPECT_EQ(wallet->coins(), coins) << "rewarded once for the life of the installation";
}

TEST_F(AchievementsTest, TheManagerGoneNoItemListensAnyMore) {
    Make("1\t3001\t1\t10\t2\t10\t\n");
    // Counted with the item already listening. The count must drop by exactly one, which shows
    // that the item took itself off and left other listeners alone.
    const std::size_t listeners = GameMessage::onChangedPlayerDist.count();
    DestroyImmediate(AchievementsManager::ins->gameObject());
    EXPECT_EQ(GameMessage::onChangedPlayerDist.count(), listeners - 1);
    GameMessage::Event_ChangedPlayerDist(100);  // must not reach a destroyed item
    EXPECT_TRUE(completed.empty());
}

// ---- rewards ----

TEST_F(AchievementsTest, RewardsAreHandedOutAtOnceAndShownOnce) {
    std::vector<int> charsGranted, itemsGranted;
    GameMessage::onCharGetInAchieve.Add([&](int id) {
        charsGranted.push_back(id);
        EXPECT_TRUE(CharacterManager::HasChar(id)) << "owned before it is announced";
    });
    GameMessage::onItemGet_InAchieve.Add([&](int id) { itemsGranted.push_back(id); });
    // 1: coins, 2: a character, 3: a lantern, 4: an ads character given away, 5: nothing.
    Make(
        "1\t3001\t3\t1\t2\t1500\tach_coins\n"
        "2\t3002\t3\t1\t1\t3\t\n"
        "3\t3003\t3\t1\t3\t4\t\n"
        "4\t3004\t3\t1\t1\t4\t\n"
        "5\t3005\t3\t1\t0\t0\t\n");
    EXPECT_FALSE(AchievementsManager::ins->HasRewardShowEvent());
    const int shownBefore = wallet->DisplayCoin();
    const int ownedBefore = wallet->coins();
    GameMessage::Event_PurchaseChar(2);
    EXPECT_EQ(completed, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(wallet->coins(), ownedBefore + 1500);
    EXPECT_EQ(wallet->DisplayCoin(), shownBefore) << "the coins stay hidden until the reward box shows them";
    EXPECT_EQ(wallet->coinsHide(), 1500);
    EXPECT_EQ(charsGranted, (std::vector<int>{3, 4}));
    EXPECT_TRUE(CharacterManager::HasChar(4));
    EXPECT_EQ(itemsGranted, std::vector<int>{4});
    EXPECT_TRUE(LightItem::IsUnlocked1(Chart_Item::Get(4)));

    ASSERT_TRUE(AchievementsManager::ins->HasRewardShowEvent());
    const std::vector<RewardEventData> shown = AchievementsManager::ins->PopShowEventList();
    const std::vector<RewardEventData> expected{
        {RewardFromType::Achievements, 1, ItemType::Gold, 1500},
        {RewardFromType::Achievements, 2, ItemType::Character, 3},
        {RewardFromType::Achievements, 3, ItemType::Item, 4},
        {RewardFromType::Achievements, 4, ItemType::Character, 4},
        {RewardFromType::Achievements, 5, ItemType::Null, 0},
    };
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(AchievementsManager::ins->HasRewardShowEvent());
    EXPECT_TRUE(AchievementsManager::ins->PopShowEventList().empty()) << "each reward is shown once";
}

TEST_F(AchievementsTest, ALanternRewardCountsTowardsTheLanternAchievementInTheSameStep) {
    // 1 gives lantern 4 at the score 10; 2 completes with three lanterns (the free one, 2, 4).
    Make("1\t3001\t1\t10\t3\t4\t\n2\t3002\t8\t3\t2\t300\t\n");
    OwnItem(2);
    EXPECT_EQ(Item(2)->value, 2);
    // The score completes 1, whose lantern raises the lantern event; 2 counts 1, 2 and 4 and
    // completes before 1 announces its own completion. A reward is thus handed out before the
    // completion event, which gives the order 2, 1.
    GameMessage::Event_ChangedPlayerDist(10);
    EXPECT_EQ(completed, (std::vector<int>{2, 1})) << "2 completes inside 1's reward";
    EXPECT_EQ(Item(2)->value, 3);
    EXPECT_EQ(AchievementsManager::ins->PopShowEventList().size(), 2u);
}

// A lantern of a type no button opens (ads, in-app, none) is owned once an achievement gives it,
// and counts towards the lanterns owned.
TEST_F(AchievementsTest, ALanternRewardIsOwnedWhateverItsOpenType) {
    std::vector<int> itemsGranted;
    GameMessage::onItemGet_InAchieve.Add([&](int id) { itemsGranted.push_back(id); });
    Make(
        "1\t3001\t3\t1\t3\t4\t\n2\t3002\t3\t1\t3\t6\t\n3\t3003\t3\t1\t3\t7\t\n4\t3004\t3\t1\t3\t8\t\n"
        "5\t3005\t8\t5\t2\t10\t\n");
    const int coins = wallet->coins();
    GameMessage::Event_PurchaseChar(2);
    EXPECT_EQ(completed, (std::vector<int>{1, 2, 3, 5, 4})) << "5 completes inside 4's reward";
    EXPECT_EQ(itemsGranted, (std::vector<int>{4, 6, 7, 8}));
    for (int id : {4, 6, 7, 8}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(PlayerPrefs::GetInt(LightItem::LightItem_HasKey(id)), 1);
        EXPECT_TRUE(LightItem::IsUnlocked1(Chart_Item::Get(id)));
    }
    EXPECT_EQ(ItemManager::GetHasCount(), 5) << "the free one and the four given";
    EXPECT_EQ(Item(5)->value, 5) << "the lantern achievement counted them";
    EXPECT_EQ(wallet->coins(), coins + 10) << "nothing charged, the lantern achievement's coins given";
}

// With no wallet in the scene the reward's coins go to the store, and the sum stops at the
// end of the int range as the wallet's does.
TEST_F(AchievementsTest, CoinsGivenWithNoWalletStopAtTheEndOfTheRange) {
    DestroyImmediate(wallet->gameObject());
    Make("1\t3001\t1\t10\t2\t500\t\n");
    PlayerPrefs::SetInt(Const::Key_PPK_COINS, std::numeric_limits<int>::max() - 100);
    GameMessage::Event_ChangedPlayerDist(10);
    ASSERT_TRUE(Item(1)->isComplete);
    EXPECT_EQ(PlayerPrefs::GetInt(Const::Key_PPK_COINS), std::numeric_limits<int>::max());
}

// Rewards whose record is not of the Achievement type go through the same unlock as the
// buttons: a coin character or lantern is charged and owned (inside a continue's or a shop
// row's own store transaction too), an Inapp character stays locked. The data check only warns
// of such rows.
TEST_F(AchievementsTest, ARewardOfAnotherOpenTypePlaysAsTheUnlockRulesSay) {
    int purchased = 0;
    GameMessage::onPurchaseChar.Add([&](int id) { purchased = id; });
    Characters(std::string(kCharacters) + "5\t1005\t0\t2\t0\t0\n");  // 5: in-app
    // 1 (a continue) gives the coin character 2; 2 (a shop row) the coin lantern 3; 3 (a score)
    // the in-app character 5; 4 counts characters bought.
    Make("1\t3001\t5\t1\t1\t2\t\n2\t3002\t7\t1\t3\t3\t\n3\t3003\t1\t10\t1\t5\t\n4\t3004\t3\t1\t2\t40\t\n");
    ASSERT_NO_THROW(GameMessage::Event_ContinueGame());
    EXPECT_TRUE(Item(1)->isComplete);
    EXPECT_TRUE(CharacterManager::HasChar(2));
    EXPECT_EQ(purchased, 2) << "bought, as the unlock button buys it";
    EXPECT_TRUE(Item(4)->isComplete) << "and counted as bought";
    EXPECT_EQ(wallet->coins(), 1000 - 100 + 40);
    EXPECT_EQ(PlayerPrefs::GetInt(Const::Key_PPK_COINS), 1000 - 100 + 40);

    ASSERT_NO_THROW(GameMessage::Event_PurchaseInapp(1));
    EXPECT_TRUE(Item(2)->isComplete);
    EXPECT_TRUE(PlayerPrefs::GetInt(LightItem::LightItem_HasKey(3)) == 1);
    EXPECT_EQ(wallet->coins(), 1000 - 100 + 40 - 300);

    GameMessage::Event_ChangedPlayerDist(10);
    EXPECT_TRUE(Item(3)->isComplete);
    EXPECT_FALSE(CharacterManager::HasChar(5)) << "no rule opens an in-app character";
    EXPECT_EQ(AchievementsManager::ins->PopShowEventList().size(), 4u) << "each reward is still shown";
    EXPECT_EQ(TraceOf("own").size(), 2u);
}

TEST_F(AchievementsTest, ACompletionRaisedAgainByAnEarlierListenerIsNotRewardedTwice) {
    // 1's lantern reward completes 2 inside the raise that is still going to reach 2.
    Make("1\t3001\t8\t2\t3\t4\t\n2\t3002\t8\t3\t2\t300\t\n");
    // The count of 2 completes 1, and its lantern 4 raises the same event again inside this raise.
    // The inner raise takes 2 to three lanterns and completes it; the outer raise then reaches 2
    // as well and must find it done.
    OwnItem(2);
    EXPECT_EQ(completed, (std::vector<int>{2, 1}));
    // A second completion of 2 would make this 600.
    EXPECT_EQ(wallet->coinsHide(), 300) << "coins given once";
    EXPECT_EQ(AchievementsManager::ins->PopShowEventList().size(), 2u);
}

// ---- a kill inside a completion ----

class AchievementsKillTest : public AchievementsTest {
protected:
    void SetUp() override {
        AchievementsTest::SetUp();
        ASSERT_FALSE(folder.empty());
    }
    void TearDown() override {
        if (AchievementsManager::ins) DestroyImmediate(AchievementsManager::ins->gameObject());
        PlayerPrefs::OpenInMemory();
        AchievementsTest::TearDown();
    }
    // Runs `work` in a child on the store of `folder`, with 500 coins and the achievements of
    // `rows`; the child is killed where `work` says. The parent then reads what it left.
    void KilledChild(const std::string& rows, const std::function<void()>& work) {
        PlayerPrefs::OpenInMemory();
        ASSERT_TRUE(loglark_test::KilledBySigkill(loglark_test::RunInChild([&] {
            PlayerPrefs::Open(folder);
            PlayerPrefs::SetInt(Const::Key_PPK_COINS, 500);
            DestroyImmediate(wallet->gameObject());
            MakeWallet(0);
            Make(rows);
            work();
        })));
        PlayerPrefs::Open(folder);
    }
    loglark_test::ScratchFolder scratch{"achievement"};
    const std::string folder = scratch.string();
};

TEST_F(AchievementsKillTest, AKillWhileACompletionStoresItsCoinsLeavesNeitherCompletionNorCoins) {
    KilledChild("1\t3001\t5\t2\t2\t1500\t\n", [] {
        GameMessage::Event_ContinueGame();
        // The kill lands inside the completion, while its coins are being stored. The first
        // continue is already on disk by then, so the count must read 1, and the coins 500 instead
        // of 2000.
        CoinManager::CoinsUpdated.Add([](int) { raise(SIGKILL); });
        GameMessage::Event_ContinueGame();
    });
    EXPECT_FALSE(StoredComplete(1));
    EXPECT_EQ(StoredValue(1), 1) << "the second continue's count went with its completion";
    EXPECT_EQ(PlayerPrefs::GetInt(Const::Key_PPK_COINS), 500);
}

TEST_F(AchievementsKillTest, AKillRightAfterACompletionLeavesItRewarded) {
    KilledChild("1\t3001\t3\t1\t1\t3\t\n", [] {
        // This event comes after the character is owned, so a kill here must already find both the
        // completion and the character on disk, with no later save to rely on.
        GameMessage::onCharGetInAchieve.Add([](int) { raise(SIGKILL); });
        GameMessage::Event_PurchaseChar(2);
    });
    EXPECT_TRUE(StoredComplete(1));
    EXPECT_EQ(PlayerPrefs::GetInt(Character::CharacterHasKey(3)), 1);
}

}  // namespace
}  // namespace progress_test
