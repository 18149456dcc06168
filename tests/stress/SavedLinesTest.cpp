// The trace reports a value saved only once it is on disk: a change staged in a batch of store
// writes (an achievement's reward, a shop row) is reported after the batch's commit, and never
// when the batch is undone. The kill test found coins reported while their batch was still open.

#include <gtest/gtest.h>

#include "game/progress/AchievementsBatch.h"
#include "game/progress/Character.h"
#include "game/progress/GameSystem.h"
#include "tests/game/progress/ProgressTestSupport.h"

namespace {

using namespace progress_test;

class SavedLinesTest : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        wallet = MakeWallet(0);
        Frame();
        Characters("7\t1\t0\t4\t0\t0\n");  // opened by an achievement
    }
    // The change each case makes inside a batch, and the line it must end in.
    struct Case {
        const char* what;
        std::function<void(CoinManager&)> change;
        const char* event;
        const char* line;
    };
    std::vector<Case> Cases() const {
        return {
            {"hidden reward coins", [](CoinManager& w) { w.AddCoins_Hide(50); }, "coins", "coins\tvalue=0\thidden=50"},
            {"coins", [](CoinManager& w) { w.AddCoins(12); }, "coins", "coins\tvalue=12\thidden=0"},
            {"a character opened", [](CoinManager&) { GameSystem::UnLockCharacter(*Chart_Character::dic().Find(7)); },
             "own", "own\tkind=character\tid=7"},
        };
    }
    // Each case from an empty wallet and a clean trace.
    void Fresh() {
        wallet->FlushCoinsAll();
        wallet->AddCoins(-wallet->coins());
        trace.clear();
    }
    CoinManager* wallet = nullptr;
};

TEST_F(SavedLinesTest, AChangeInABatchIsReportedOnlyOnceTheBatchIsCommitted) {
    for (const auto& c : Cases()) {
        Fresh();
        {
            AchievementsBatch batch;
            c.change(*wallet);
            {
                AchievementsBatch inner;  // an achievement completing inside the first one's event
                inner.Commit();
            }
            EXPECT_TRUE(TraceOf(c.event).empty()) << c.what << ": reported before its commit";
            ASSERT_TRUE(batch.Commit());
        }
        const auto lines = TraceOf(c.event);
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_EQ(lines.back(), c.line) << c.what;
    }
}

TEST_F(SavedLinesTest, AnUndoneBatchReportsNothing) {
    for (const auto& c : Cases()) {
        Fresh();
        {
            AchievementsBatch batch;
            c.change(*wallet);
        }  // left without a commit: undone in the store
        EXPECT_TRUE(TraceOf(c.event).empty()) << c.what;
        // A later change outside any batch is reported at once, and alone.
        wallet->AddCoins(1);
        EXPECT_EQ(TraceOf("own").size(), 0u) << c.what;
        EXPECT_EQ(TraceOf("coins").size(), 1u) << c.what;
    }
}

TEST_F(SavedLinesTest, OutsideABatchAChangeIsReportedAtOnce) {
    for (const auto& c : Cases()) {
        Fresh();
        c.change(*wallet);
        ASSERT_FALSE(TraceOf(c.event).empty()) << c.what;
        EXPECT_EQ(TraceOf(c.event).back(), c.line) << c.what;
    }
}

}  // namespace
