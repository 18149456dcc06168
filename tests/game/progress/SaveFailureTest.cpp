// A store that takes no writes, as the game meets it: the wallet and the score go on in memory,
// the trace reports only what the store holds (an unsaved line for the rest, and the saved line
// once a later write takes it), a purchase is refused with nothing spent, and the payment gate
// says whether paying is possible. Failing I/O comes from io_faults on a real store file.

#include <filesystem>

#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/Character.h"
#include "game/progress/GameSystem.h"
#include "game/progress/LightItem.h"
#include "game/progress/SafePay.h"
#include "game/progress/ScoreManager.h"
#include "game/rules/Const.h"
#include "game/util/SavedTrace.h"
#include "tests/game/progress/ProgressTestSupport.h"
#include "tests/support/IoFaults.h"

namespace progress_test {
namespace {

class SaveFailureTest : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        folder = std::filesystem::temp_directory_path() / ("loglark-savefail-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        PlayerPrefs::Open(folder);
        SavedTrace::Reset();
        // id, name, is_free, cost_type, gold, ads_count; the lantern: ..., light_range, light_type
        Characters("1\t1001\t1\t1\t0\t0\n2\t1002\t0\t1\t100\t0\n");
        Items("1\t2001\t1\t1\t0\t6\t1\n2\t2002\t0\t1\t150\t7\t1\n");
        wallet = MakeWallet(500);
        Frame();
    }
    void TearDown() override {
        io_faults::Clear();
        SavedTrace::Reset();
        ProgressTest::TearDown();
        std::filesystem::remove_all(folder);
    }
    // The store as the next start reads it.
    int StoredCoins() {
        PlayerPrefs::Close();
        PlayerPrefs::Open(folder);
        return PlayerPrefs::GetInt(Const::Key_PPK_COINS, -1);
    }

    std::filesystem::path folder;
    CoinManager* wallet = nullptr;
    loglark_test::LogCapture quiet;
};

TEST_F(SaveFailureTest, CoinsTheStoreCannotTakeAreReportedUnsavedThenSavedWhenAWriteWorks) {
    wallet->AddCoins(5);
    ASSERT_EQ(TraceOf("coins").back(), "coins\tvalue=505\thidden=0");
    {
        io_faults::Scope broken(io_faults::Plan::NoWrites());
        wallet->AddCoins(1);
        wallet->AddCoins(1);
        EXPECT_EQ(wallet->DisplayCoin(), 507) << "the game plays on with them";
    }
    EXPECT_EQ(TraceOf("coins").size(), 1u) << "nothing the store did not take is reported saved";
    EXPECT_EQ(TraceOf("unsaved"), (std::vector<std::string>{"unsaved\twhat=coins\tvalue=506\thidden=0",
                                                            "unsaved\twhat=coins\tvalue=507\thidden=0"}));
    // The next write of anything (here the high score) takes the coins along: their line follows.
    ScoreManager::Instance = nullptr;
    PlayerPrefs::SetInt(Const::Key_HighScore, 3);
    EXPECT_EQ(TraceOf("coins").back(), "coins\tvalue=507\thidden=0");
    EXPECT_EQ(TraceOf("coins").size(), 2u) << "the latest value only";
    EXPECT_EQ(StoredCoins(), 507);
}

TEST_F(SaveFailureTest, ACoinPurchaseTheStoreCannotTakeIsRefusedWithNothingSpent) {
    int purchased = 0;
    GameMessage::onPurchaseChar.Add([&](int id) { purchased = id; });
    const auto& character = *Chart_Character::dic().Find(2);
    const auto& lantern = *Chart_Item::dic().Find(2);
    {
        io_faults::Scope broken(io_faults::Plan::NoWrites());
        EXPECT_FALSE(SafePay::StoreReady()) << "asked first, it says no";
        EXPECT_FALSE(GameSystem::UnLockCharacter(character));
        EXPECT_FALSE(GameSystem::UnLock_LightItem(lantern));
        EXPECT_EQ(wallet->coins(), 500) << "nothing paid";
        EXPECT_FALSE(Character::IsUnlocked(character));
        EXPECT_FALSE(PlayerPrefs::HasKey(LightItem::LightItem_HasKey(2)));
        EXPECT_EQ(purchased, 0);
    }
    EXPECT_TRUE(TraceOf("own").empty());
    EXPECT_TRUE(TraceOf("unsaved").empty()) << "a refused purchase is no unsaved progress either";

    // With the store taking writes again, the same purchase goes through and is on disk.
    EXPECT_TRUE(SafePay::StoreReady());
    EXPECT_TRUE(GameSystem::UnLockCharacter(character));
    EXPECT_EQ(purchased, 2);
    EXPECT_EQ(TraceOf("own"), std::vector<std::string>{"own\tkind=character\tid=2"});
    EXPECT_EQ(StoredCoins(), 400);
    EXPECT_EQ(PlayerPrefs::GetInt(Character::CharacterHasKey(2)), 1);
}

TEST_F(SaveFailureTest, WhatAKeptTransactionCouldNotWriteIsReportedOnlyOnceWritten) {
    // The free present's coins and next moment are kept, not refused: they wait in memory.
    {
        io_faults::Scope broken(io_faults::Plan::NoWrites());
        EXPECT_FALSE(wallet->AddCoinsWith(60, 60, [] { PlayerPrefs::SetString(Const::Key_NextRewardTime, "t"); }));
        GameSystem::UnLockCharacter_Achievement(*Chart_Character::dic().Find(2));
    }
    EXPECT_TRUE(TraceOf("coins").empty());
    EXPECT_TRUE(TraceOf("own").empty()) << "an own line waits for its write";
    EXPECT_EQ(TraceOf("unsaved").size(), 2u);
    EXPECT_TRUE(PlayerPrefs::Save()) << "the next safe point writes them";
    EXPECT_EQ(TraceOf("coins"), std::vector<std::string>{"coins\tvalue=500\thidden=60"});
    EXPECT_EQ(TraceOf("own"), std::vector<std::string>{"own\tkind=character\tid=2"});
    EXPECT_EQ(StoredCoins(), 560);
}

}  // namespace
}  // namespace progress_test
