// Counts read back from the store may sit at the top of their range (a hand-edited store, a
// very long history): one more step keeps them there instead of wrapping round.

#include <climits>

#include "game/data/Chart_Achievements.h"
#include "game/progress/AchievementsManager.h"
#include "game/rules/Const.h"
#include "tests/game/progress/ProgressTestSupport.h"

namespace progress_test {
namespace {

class StoredCountsTest : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        MakeWallet(0);
        Frame();
    }
    void TearDown() override {
        if (AchievementsManager::ins) DestroyImmediate(AchievementsManager::ins->gameObject());
        Chart_Achievements::Clear();
        ProgressTest::TearDown();
    }
};

TEST_F(StoredCountsTest, ACountAtTheTopOfItsRangeStaysThereOnTheNextStep) {
    struct Case {
        const char* what;
        int code;
        void (*step)();
    };
    const Case cases[] = {
        {"continues", Const::AchievementCode_5_GameContinue, [] { GameMessage::Event_ContinueGame(); }},
        {"shop rows", Const::AchievementCode_7_Inapp, [] { GameMessage::Event_PurchaseInapp(2); }},
        {"characters bought", Const::AchievementCode_3_PurchaseChar, [] { GameMessage::Event_PurchaseChar(2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (AchievementsManager::ins) DestroyImmediate(AchievementsManager::ins->gameObject());
        PlayerPrefs::DeleteAll();
        // Never completed, so it still counts: the stored count is all there is.
        Resources::RegisterText(Chart_Achievements::Path,
                                "id\ttitle_id\tcode\tcondition\treward_type\treward_value\tgoogle_achieve_id\n"
                                "1\t3001\t" +
                                    std::to_string(c.code) + "\t" + std::to_string(INT_MAX) + "\t2\t50\t\n");
        Chart_Achievements::Clear();
        Chart_Achievements::Read();
        PlayerPrefs::SetInt(Const::AchievementsValueKey(1), INT_MAX);
        AchievementsManager::Ready();
        AchievementItem* item = AchievementsManager::ins->Find(1);
        ASSERT_NE(item, nullptr);
        ASSERT_FALSE(item->isComplete);
        c.step();
        EXPECT_EQ(item->value, INT_MAX);
        EXPECT_EQ(PlayerPrefs::GetInt(Const::AchievementsValueKey(1)), INT_MAX);
        EXPECT_TRUE(item->isComplete) << "the top of the range meets a condition at the top";
    }
}

}  // namespace
}  // namespace progress_test
