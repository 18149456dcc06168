// The wallet with its hidden coins, the score and high score, the best map and the continue
// price.

#include <limits>

#include "game/progress/ContinueCost.h"
#include "game/progress/LocalPlayer.h"
#include "game/progress/ScoreManager.h"
#include "game/rules/Const.h"
#include "game/services/PGoogleGame.h"
#include "tests/game/progress/ProgressTestSupport.h"

namespace progress_test {
namespace {

// Wallet tests on the in-memory store of the base fixture. A wallet is made, one Frame lets it
// pick up its coins, and only then does Listen subscribe, so the recorded updates begin with the
// first change a test makes.
class WalletTest : public ProgressTest {
protected:
    void Listen() {
        CoinManager::CoinsUpdated.Add([this](int shown) {
            // The argument is the shown amount, without hidden coins, while the stored value is
            // the whole owned sum. The two lists therefore differ by what is hidden at that
            // moment.
            updates.push_back(shown);
            // Announced after the store took the value.
            stored.push_back(PlayerPrefs::GetInt(Const::Key_PPK_COINS, -1));
        });
    }
    std::vector<int> updates;
    std::vector<int> stored;
};

TEST_F(WalletTest, ANewPlayerHasTheInitialCoinsAndAStoredWalletWins) {
    CoinManager* wallet = MakeWallet(120);
    Frame();
    EXPECT_EQ(wallet->DisplayCoin(), 120);
    EXPECT_FALSE(PlayerPrefs::HasKey(Const::Key_PPK_COINS)) << "nothing written until a change";
    // The old wallet has to go before the next is made, because a second one beside a living
    // wallet ends itself.
    DestroyImmediate(wallet->gameObject());

    PlayerPrefs::SetInt(Const::Key_PPK_COINS, 37);
    wallet = MakeWallet(120);
    Frame();
    EXPECT_EQ(wallet->DisplayCoin(), 37);
    EXPECT_EQ(CoinManager::Instance.get(), wallet);
    DestroyImmediate(wallet->gameObject());

    // A wallet below 0 is shown as it is and pays for nothing, not even a price of 0.
    PlayerPrefs::SetInt(Const::Key_PPK_COINS, -50);
    wallet = MakeWallet(120);
    Frame();
    EXPECT_EQ(wallet->DisplayCoin(), -50);
    EXPECT_FALSE(wallet->HasCoin(0));
    // -50 + 60 = 10: coins earned fill the debt first, and only the rest is shown.
    wallet->AddCoins(60);
    EXPECT_EQ(wallet->DisplayCoin(), 10);
    EXPECT_TRUE(wallet->HasCoin(0));
}

TEST_F(WalletTest, HiddenCoinsAreOwnedAndStoredAtOnceButShownOnlyWhenFlushed) {
    PlayerPrefs::SetInt(Const::Key_PPK_COINS, 100);
    CoinManager* wallet = MakeWallet(0);
    Frame();
    Listen();
    // Owned is now 150, split into 100 shown and 50 hidden. HasCoin goes by the shown part, so a
    // price of 120 is refused although the store already holds enough.
    wallet->AddCoins_Hide(50);
    EXPECT_EQ(PlayerPrefs::GetInt(Const::Key_PPK_COINS), 150);
    EXPECT_EQ(wallet->DisplayCoin(), 100);
    EXPECT_FALSE(wallet->HasCoin(120));
    EXPECT_TRUE(wallet->HasCoin(100));
    wallet->FlushCoins(30);
    EXPECT_EQ(wallet->DisplayCoin(), 130);
    wallet->FlushCoins(20);
    EXPECT_EQ(wallet->DisplayCoin(), 150);
    // Hiding coins announces too, with the shown amount unchanged at 100; the two flushes then
    // give 130 and 150.
    EXPECT_EQ(updates, (std::vector<int>{100, 130, 150}));
    // A flush only moves coins from hidden to shown, so the stored sum stays at 150 throughout.
    EXPECT_EQ(stored, (std::vector<int>{150, 150, 150}));
    EXPECT_EQ(TraceOf("coins"), (std::vector<std::string>{"coins\tvalue=100\thidden=50", "coins\tvalue=130\thidden=20",
                                                          "coins\tvalue=150\thidden=0"}));

    // Flushing more than is hidden never shows coins that are not owned.
    wallet->AddCoins_Hide(10);
    // Only 10 are hidden, so the flush of 40 is cut to 10: 150 + 10 = 160, not 190.
    wallet->FlushCoins(40);
    EXPECT_EQ(wallet->DisplayCoin(), 160);
    EXPECT_EQ(wallet->coinsHide(), 0);

    // Leaving the run shows everything; a restart shows every owned coin too.
    wallet->AddCoins_Hide(25);
    wallet->FlushCoinsAll();
    EXPECT_EQ(updates.back(), 185);
    wallet->AddCoins_Hide(5);
    // The store keeps one sum and no hidden share. The next wallet reads 185 + 5 = 190 and shows
    // it whole.
    DestroyImmediate(wallet->gameObject());
    wallet = MakeWallet(0);
    Frame();
    EXPECT_EQ(wallet->DisplayCoin(), 190);
}

TEST_F(WalletTest, PaymentsAreNotRefusedAndTheSumDoesNotWrap) {
    CoinManager* wallet = MakeWallet(10);
    Frame();
    Listen();
    // None of these three calls checks the balance: 10 - 4 - 3 - 5 = -2, and the negative sum is
    // stored as well. Whether a price can be paid is asked separately, through HasCoin.
    wallet->RemoveCoins(4);
    wallet->MinusCoins(3);
    wallet->AddCoins(-5);
    EXPECT_EQ(wallet->DisplayCoin(), -2);
    EXPECT_EQ(stored.back(), -2);
    wallet->AddCoins(std::numeric_limits<int>::max());
    // The wallet stands at the int maximum less 2 here, so adding 100 stops at the maximum.
    wallet->AddCoins(100);
    EXPECT_EQ(wallet->DisplayCoin(), std::numeric_limits<int>::max());
    // Five changes, five announcements: the addition that was cut short still counts as one.
    EXPECT_EQ(updates.size(), 5u);
}

TEST_F(WalletTest, TheFirstWalletLivesOnAndACopyInAReloadedSceneEndsItself) {
    CoinManager* wallet = MakeWallet(0);
    Frame();
    wallet->AddCoins(40);
    wallet->AddCoins_Hide(60);
    // Held as a Ref because the copy is destroyed during the next Frame; the Ref then tests false,
    // where a raw pointer would dangle.
    Ref<CoinManager> copy = MakeWallet(0);
    Frame();
    EXPECT_FALSE(copy);
    EXPECT_EQ(CoinManager::Instance.get(), wallet);
    EXPECT_TRUE(wallet->gameObject()->keptAcrossLoads());
    // The store holds 100 by now. Had the copy taken over, it would have read that sum and shown
    // all of it.
    EXPECT_EQ(wallet->DisplayCoin(), 40) << "its hidden coins are still hidden";
}

TEST_F(WalletTest, AChangeTogetherWithOtherWritesLandsWithThemOrIsUndone) {
    CoinManager* wallet = MakeWallet(200);
    Frame();
    Listen();
    // The first number changes the owned sum and the second is the part of it to hide. True means
    // the store took the coins and the callback's writes together.
    EXPECT_TRUE(wallet->AddCoinsWith(-150, 0, [] { PlayerPrefs::SetInt("thing", 1); }));
    EXPECT_EQ(wallet->DisplayCoin(), 50);
    EXPECT_EQ(PlayerPrefs::GetInt("thing"), 1);
    EXPECT_EQ(stored, std::vector<int>{50});

    // A failure inside leaves the wallet and the store as they were.
    EXPECT_THROW(wallet->AddCoinsWith(30, 30,
                                      [] {
                                          // Written before the throw on purpose, so the check
                                          // below proves that a write already made is taken back
                                          // too.
                                          PlayerPrefs::SetInt("other", 1);
                                          throw std::runtime_error("no");
                                      }),
                 std::runtime_error);
    EXPECT_EQ(wallet->DisplayCoin(), 50);
    EXPECT_EQ(wallet->coinsHide(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(Const::Key_PPK_COINS), 50);
    EXPECT_FALSE(PlayerPrefs::HasKey("other"));
    // Still only the update from the first change: the undone one was never announced, so no
    // listener saw coins that were then withdrawn.
    EXPECT_EQ(updates.size(), 1u);
}

// ---- score ----

class ScoreTest : public ProgressTest {
protected:
    // The tests store a high score first and run a Frame after this call, before they read the
    // score object.
    ScoreManager* MakeScore() {
        BuildScope build;
        return GameObject::Create("ScoreManager")->AddComponent<ScoreManager>();
    }
};

TEST_F(ScoreTest, PointsAreAnnouncedAndANewHighScoreIsStoredAtOnce) {
    PlayerPrefs::SetInt(Const::Key_HighScore, 2);
    ScoreManager* score = MakeScore();
    Frame();
    EXPECT_EQ(score->HighScore(), 2);
    std::vector<int> scores, dists, highs;
    ScoreManager::ScoreUpdated.Add([&](int s) { scores.push_back(s); });
    ScoreManager::HighscoreUpdated.Add([&](int s) {
        highs.push_back(s);
        EXPECT_EQ(PlayerPrefs::GetInt(Const::Key_HighScore), s);
    });
    GameMessage::onChangedPlayerDist.Add([&](int s) { dists.push_back(s); });
    for (int i = 0; i < 4; ++i) score->AddScore(1);
    EXPECT_EQ(score->Score(), 4);
    EXPECT_EQ(scores, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(dists, scores);
    // The stored high score is 2, so the scores 1 and 2 pass without a record and only 3 and 4 are
    // announced.
    EXPECT_EQ(highs, (std::vector<int>{3, 4}));
    EXPECT_EQ(TraceOf("score").back(), "score\tvalue=4");

    // A lower or equal high score changes nothing.
    score->UpdateHighScore(4);
    score->UpdateHighScore(1);
    EXPECT_EQ(highs.size(), 2u);

    // The start score of a map is set silently.
    score->SetScore_NoEvent(160);
    EXPECT_EQ(score->Score(), 160);
    EXPECT_EQ(score->HighScore(), 4);
    EXPECT_EQ(PlayerPrefs::GetInt(Const::Key_HighScore), 4);
    EXPECT_EQ(scores.size(), 4u);
    EXPECT_EQ(dists.size(), 4u);

    // A run's reset starts at 0 with the stored high score.
    score->Reset();
    EXPECT_EQ(score->Score(), 0);
    EXPECT_EQ(score->HighScore(), 4);
    // These two listeners write into vectors local to this test, so they are removed before the
    // vectors go out of scope.
    ScoreManager::ScoreUpdated.Reset();
    ScoreManager::HighscoreUpdated.Reset();
}

TEST_F(ScoreTest, TheLeaderboardHearsOnlyOfAHighScoreBeatenInTheRun) {
    PlayerPrefs::SetInt(Const::Key_HighScore, 10);
    ScoreManager* score = MakeScore();
    Frame();
    // Notes the high score at the start of the run, 10, as the mark a later report has to beat.
    score->CatchBestScore_Google();
    for (int i = 0; i < 8; ++i) score->AddScore(1);
    score->Update_BestScore_Google();
    EXPECT_EQ(score->mCatchBestScore_google, 10) << "no record, no report";
    EXPECT_FALSE(PGoogleGame::ins) << "the service was not even asked";

    // 8 + 5 = 13 beats the noted 10, so the next update reports it and moves the mark up to 13.
    for (int i = 0; i < 5; ++i) score->AddScore(1);
    score->Update_BestScore_Google();
    EXPECT_EQ(score->mCatchBestScore_google, 13);
    EXPECT_TRUE(PGoogleGame::ins) << "reported through the game service";
    // Once per record.
    DestroyImmediate(PGoogleGame::ins->gameObject());
    score->Update_BestScore_Google();
    EXPECT_FALSE(PGoogleGame::ins);
}

// ---- best map ----

TEST_F(ProgressTest, TheBestMapStartsAtOneAndOnlyGrows) {
    // The first call creates the object and later calls return the same one.
    LocalPlayer* player = LocalPlayer::Ready();
    EXPECT_EQ(LocalPlayer::Ready(), player);
    EXPECT_EQ(player->gameObject()->name(), "LocalPlayer");
    EXPECT_TRUE(player->gameObject()->keptAcrossLoads());
    EXPECT_EQ(player->BestMap, 1);
    EXPECT_FALSE(player->IsClearMap(2));
    player->UpdateBestMap(1);
    player->UpdateBestMap(0);
    EXPECT_FALSE(PlayerPrefs::HasKey(Const::Key_BestMap)) << "nothing written for a map not beyond the best";
    player->UpdateBestMap(3);
    EXPECT_EQ(PlayerPrefs::GetInt(Const::Key_BestMap), 3);
    player->UpdateBestMap(2);
    EXPECT_EQ(player->BestMap, 3);
    EXPECT_TRUE(player->IsClearMap(2));
    EXPECT_TRUE(player->IsClearMap(3));
    EXPECT_FALSE(player->IsClearMap(4));
    // Destroyed so that the next Ready has to read the best map from the store instead of memory.
    DestroyImmediate(player->gameObject());
    EXPECT_EQ(LocalPlayer::Ready()->BestMap, 3);
    DestroyImmediate(LocalPlayer::ins->gameObject());
}

// A stored best map that is not one of the ten maps is taken as the nearest one, said once;
// the store keeps what it holds.
TEST_F(ProgressTest, AStoredBestMapBeyondTheMapsIsTheNearestMap) {
    const std::pair<int, int> cases[] = {{10, 10}, {11, 10}, {50, 10}, {std::numeric_limits<int>::max(), 10},
                                         {1, 1},   {0, 1},   {-3, 1},  {std::numeric_limits<int>::min(), 1}};
    for (auto [stored, taken] : cases) {
        SCOPED_TRACE(stored);
        PlayerPrefs::SetInt(Const::Key_BestMap, stored);
        // Capturing starts before Ready, since the line about an out-of-range value is logged
        // while the player is set up.
        loglark_test::LogCapture log;
        LocalPlayer* player = LocalPlayer::Ready();
        EXPECT_EQ(player->BestMap, taken);
        EXPECT_EQ(log.lines().size(), stored == taken ? 0u : 1u);
        if (stored != taken) {
            EXPECT_TRUE(log.Contains("102bestMap1"));
        }
        // The update is measured against the corrected best map, so it is no advance and writes
        // nothing: a stored 50 is taken as 10 and stays 50 in the store.
        player->UpdateBestMap(taken);
        EXPECT_EQ(PlayerPrefs::GetInt(Const::Key_BestMap), stored);
        DestroyImmediate(player->gameObject());
    }
}

// ---- continue price ----

TEST(ContinueCostTest, TheDistanceTiers) {
    // Each pair sits on an edge of a tier. Upper bounds are inclusive, so 60 still costs 8 and 61
    // costs 16; above 300 the price stays at 240.
    const std::pair<int, int> cases[] = {{0, 8},    {60, 8},   {61, 16},   {120, 16},  {121, 32},  {180, 32},
                                         {181, 64}, {240, 64}, {241, 120}, {300, 120}, {301, 240}, {5000, 240}};
    for (auto [score, cost] : cases) EXPECT_EQ(ContinueCost::GetCostByDist(score), cost) << score;
}

TEST(ContinueCostTest, EachCoinContinueOfARunCostsAtLeastTwiceTheOneBefore) {
    // The floor is static and outlives a test, so it is reset at both ends.
    ContinueCost::Reset();
    EXPECT_EQ(ContinueCost::mContinueCost, 8);
    EXPECT_EQ(ContinueCost::GetContinueCost(100), 16);
    ContinueCost::CalNextContinueCoin(100);
    EXPECT_EQ(ContinueCost::GetContinueCost(130), 32);
    ContinueCost::CalNextContinueCoin(130);
    // The distance alone would cost 32, but the last continue cost 32, so the floor of 64 decides.
    // At 400 the tier price of 240 is the larger one and wins.
    EXPECT_EQ(ContinueCost::GetContinueCost(140), 64);
    // An ad continue leaves the floor; a new run resets it.
    EXPECT_EQ(ContinueCost::GetContinueCost(400), 240);
    ContinueCost::Reset();
    EXPECT_EQ(ContinueCost::GetContinueCost(10), 8);
    // Doubling stops at the largest price instead of wrapping to a negative one.
    for (int i = 0; i < 40; ++i) ContinueCost::CalNextContinueCoin(10);
    EXPECT_EQ(ContinueCost::GetContinueCost(10), std::numeric_limits<int>::max());
    ContinueCost::Reset();
}

}  // namespace
}  // namespace progress_test
