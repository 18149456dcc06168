// The coin shop: its rows bound once in table order, ad rows paying after a rewarded ad only,
// in-app rows paying at once and counting towards the shop achievement, whose bonus character
// the reward box shows after the coin message; a purchase killed half-way grants nothing.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/prefs/PlayerPrefs.h"
#include "game/data/Chart_Achievements.h"
#include "game/data/Chart_Character.h"
#include "game/data/Chart_Inapp.h"
#include "game/data/Chart_Item.h"
#include "game/data/Msg.h"
#include "game/progress/AchievementsManager.h"
#include "game/progress/CharacterManager.h"
#include "game/progress/CoinManager.h"
#include "game/rules/Const.h"
#include "game/rules/GameMessage.h"
#include "game/rules/PResult.h"
#include "game/services/CommonSystem.h"
#include "game/ui/frame/UiMsg.h"
#include "game/ui/results/UiResultRewardBox.h"
#include "game/ui/run/UiMapSkip.h"
#include "game/ui/shop/UiShop.h"
#include "game/ui/shop/UiShopItem.h"
#include "game/util/Format.h"
#include "tests/game/ui/RunWindowTestSupport.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScratchFolder.h"

namespace window_test {
namespace {

// The shipped achievements: 21 hands out the bonus character with the first in-app row, 22
// gives 1000 coins with the third.
constexpr int kFirstPack = 21;
// Stands for two things in the tests: the achievement's id, and through its value key the running
// number of packs bought.
constexpr int kThirdPack = 22;

// Sets up the tables, the wallet, the achievements manager, the message box and the reward box,
// but not the shop. The shop is made by CommonSystem::OpenShop from its registered prefab, so the
// tests go through the same call as the game.
class ShopTest : public RunWindowTest {
protected:
    void SetUp() override {
        RunWindowTest::SetUp();
        for (auto read : {Chart_Character::Read, Chart_Item::Read, Chart_Achievements::Read}) read();
        // Columns are id, value and is_ads: an ad row worth 100 coins, then two in-app rows worth
        // 1,500 and 20,000.
        UseShopTable("1\t100\t1\n2\t1500\t0\n3\t20000\t0\n");
        // Registered under a fixed path, unlike the numbered paths of Make, because OpenShop looks
        // the prefab up by that name.
        Resources::RegisterPrefab("PUI/UiShop", layout::BuildUiShop);
        wallet = GameObject::Create("CoinManager")->AddComponent<CoinManager>();
        AchievementsManager::Ready();
        // Made before the shop, as the scenes make them: they must still come over it.
        msg = PUtil::InstanceGameObject("PUI/UiMsg", root)->GetComponent<UiMsg>();
        box = Make<UiResultRewardBox>(layout::BuildUiResultRewardBox);
        Frame();
    }
    void TearDown() override {
        // The manager goes at once and before the tables are cleared, so it is not left alive
        // beside emptied tables. The check covers a test that ends without one.
        if (AchievementsManager::ins) DestroyImmediate(AchievementsManager::ins->gameObject());
        for (auto clear : {Chart_Character::Clear, Chart_Item::Clear, Chart_Achievements::Clear, Chart_Inapp::Clear})
            clear();
        RunWindowTest::TearDown();
    }

    static void UseShopTable(const std::string& rows) {
        Resources::RegisterText(Chart_Inapp::Path, "id\tvalue\tis_ads\n" + rows);
        // Dropping the rows already read makes the new text take effect, which lets a test swap
        // the table while a shop exists.
        Chart_Inapp::Clear();
        Chart_Inapp::Read();
    }
    UiShop* Open() {
        CommonSystem::OpenShop();
        Run(0.5);
        return UiShop::ins.get();
    }
    // The number counts slots from zero, so it is one less than the table id: Row(1) is the row
    // with id 2. A slot beyond the list throws instead of reading past its end.
    UiShopItem* Row(int n) const { return UiShop::ins->items.at(static_cast<std::size_t>(n)).get(); }
    static bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }
    // Siblings under the UI root are drawn in order, so the one with the higher index lies on top.
    static int Index(const Component* c) { return c->transform()->GetSiblingIndex(); }
    // The message box's answer, and the box gone.
    void CloseMessage() {
        msg->BtnOk();
        // The time lets the message finish closing, since whatever waits for it, such as the
        // reward box, comes after that.
        Run(0.5);
    }
    // The default of -1 tells a key that was never written from one that holds 0.
    int Stored(std::string_view key) const { return PlayerPrefs::GetInt(key, -1); }

    CoinManager* wallet = nullptr;
    UiMsg* msg = nullptr;
    UiResultRewardBox* box = nullptr;
};

TEST_F(ShopTest, RowsAreBoundOnceInTableOrderAndShowTheirKind) {
    UiShop* shop = Open();
    ASSERT_NE(shop, nullptr) << "OpenShop makes the shop under the UI root";
    EXPECT_TRUE(shop->isBroughtIn());
    EXPECT_EQ(shop->m_lbAskNeedCoin->text(), Msg::Shop_NeedCoin());
    EXPECT_NE(shop->m_lbBonusCharDesc->text().find(Chart_Character::Get(Const::CharIndex_Inapp).Name()),
              std::string::npos);
    // The layout has a fixed set of slots, at least six; the table fills the first three and the
    // others must be switched off.
    ASSERT_GE(shop->items.size(), 6u);
    struct Expect {
        bool ads;
        const char* value;
    };
    const Expect rows[] = {{true, "+ 100"}, {false, "+ 1,500"}, {false, "+ 20,000"}};
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        UiShopItem* row = Row(n);
        EXPECT_TRUE(row->gameObject()->activeSelf());
        EXPECT_EQ(row->data.id, n + 1);
        EXPECT_EQ(Shown(row->bg_ads), rows[n].ads);
        EXPECT_EQ(Shown(row->btn_ads), rows[n].ads);
        EXPECT_EQ(Shown(row->bg_inapp), !rows[n].ads);
        EXPECT_EQ(Shown(row->btn_inapp), !rows[n].ads);
        EXPECT_EQ(row->lbValue->text(), rows[n].value);
    }
    for (std::size_t n = 3; n < shop->items.size(); ++n)
        EXPECT_FALSE(shop->items[n]->gameObject()->activeSelf()) << "slot " << n << " holds no row";

    // The back key closes it; the next showing keeps the rows it bound, whatever the table says.
    const std::vector<Ref<UiShopItem>> first = shop->items;
    PressBack();
    Run(0.5);
    EXPECT_FALSE(shop->gameObject()->activeSelf());
    // A shop that bound its rows again would now show id 9 in the first slot, so the checks for id
    // 1 and 20,000 below prove that the first binding is kept.
    UseShopTable("9\t5\t0\n");
    EXPECT_EQ(Open(), shop) << "the same window";
    EXPECT_EQ(shop->items, first);
    EXPECT_EQ(Row(0)->data.id, 1);
    EXPECT_EQ(Row(2)->lbValue->text(), "+ 20,000");
}

TEST_F(ShopTest, AnInappRowPaysAtOnceAndTheBonusCharacterComesAfterTheMessage) {
    UiShop* shop = Open();
    EXPECT_TRUE(Shown(shop->bonusChar));
    const int sentAt = wallet->DisplayCoin();
    // No frame runs between this call and the checks up to the next Run, so the coins, the
    // character and the stored keys must all be in place when it returns.
    Row(1)->Btn_Purchase();
    EXPECT_EQ(wallet->DisplayCoin(), sentAt + 1500) << "the coins land at once";
    EXPECT_EQ(Stored(Const::Key_PPK_COINS), sentAt + 1500);
    EXPECT_TRUE(CharacterManager::HasChar(Const::CharIndex_Inapp)) << "the first pack's bonus is owned at once";
    EXPECT_EQ(Stored(Const::AchievementsCompleteKey(kFirstPack)), 1);
    // One in-app purchase adds one to this count as well, although the achievement needs three;
    // the value is stored without waiting for completion.
    EXPECT_EQ(Stored(Const::AchievementsValueKey(kThirdPack)), 1) << "the shop count is written at each row";
    Run(0.5);
    EXPECT_TRUE(msg->isBroughtIn());
    EXPECT_EQ(msg->lbAsk->text(), Format(Msg::GAIN_COIN_X(), "1,500"));
    EXPECT_GT(Index(msg), Index(shop)) << "the message comes over the shop";
    EXPECT_FALSE(box->gameObject()->activeSelf()) << "the reward waits for the message to close";
    // The character is already owned at this point, yet its panel stays until the reward box has
    // come up.
    EXPECT_TRUE(Shown(shop->bonusChar));

    CloseMessage();
    ASSERT_TRUE(box->isBroughtIn());
    EXPECT_GT(Index(box), Index(shop)) << "the reward box comes over the shop";
    EXPECT_EQ(box->mRewardShowList, (std::vector<RewardEventData>{{RewardFromType::Achievements, kFirstPack,
                                                                   ItemType::Character, Const::CharIndex_Inapp}}));
    EXPECT_FALSE(shop->bonusChar->activeSelf()) << "the bonus is owned: its panel goes";
    // The manager's queue is empty once the box has taken the reward, so the same reward is not
    // shown a second time.
    EXPECT_FALSE(AchievementsManager::ins->HasRewardShowEvent());
}

TEST_F(ShopTest, OpenedFromAWindowTheShopComesOverIt) {
    // The shop made before the window that opens it (the main scene's order for the map skip).
    PUtil::InstanceGameObject("PUI/UiShop", root);
    UiMapSkip* skip = Make<UiMapSkip>(layout::BuildUiMapSkip);
    skip->In_BringIn();
    Run(0.5);
    // Confirms the starting order: the shop lies below the map skip, so OpenShop itself has to
    // raise it. Without this the later check could pass for nothing.
    ASSERT_LT(Index(UiShop::ins.get()), Index(skip));
    CommonSystem::OpenShop();
    Run(0.5);
    EXPECT_GT(Index(UiShop::ins.get()), Index(skip));
    UiShop::ins->BtnClose();
    Run(0.5);
    EXPECT_TRUE(skip->isBroughtIn()) << "closing the shop leaves the map skip where it was";
}

TEST_F(ShopTest, TheThirdPackCompletesTheSecondShopAchievementWithHiddenCoins) {
    Open();
    for (int i = 0; i < 3; ++i) {
        // Each round buys the 20,000 row, 60,000 in all. The first also completes the first-pack
        // achievement and the third completes this one, so the reward box may come up after a
        // message.
        Row(2)->Btn_Purchase();
        Run(0.5);
        CloseMessage();
        if (box->isBroughtIn()) {
            // The box is dismissed without being opened, so the 1,000 coins stay hidden and out of
            // the displayed 60,000.
            box->In_DissMiss();
            Run(0.5);
        }
    }
    EXPECT_EQ(Stored(Const::AchievementsCompleteKey(kThirdPack)), 1);
    EXPECT_EQ(wallet->coinsHide(), 1000) << "the achievement's coins wait for their box";
    EXPECT_EQ(wallet->DisplayCoin(), 60000);
}

TEST_F(ShopTest, AnAdRowPaysOnlyForAWatchedAdAndNeverCountsAsAPack) {
    Open();
    UiShopItem* ads = Row(0);
    ads->Btn_ShowAds();  // no ad is ready here
    Run(0.5);
    EXPECT_EQ(msg->lbAsk->text(), Msg::ADS_NOT_READY());
    EXPECT_EQ(wallet->DisplayCoin(), 0);
    CloseMessage();

    PResult skipped;
    skipped.SetFail(Msg::ADS_SKIPPED());
    // The outcome of an ad is handed in directly, since no ad can be played here. A failed result
    // shows its own text and pays nothing.
    ads->Btn_ShowAds_Result(skipped);
    Run(0.5);
    EXPECT_EQ(msg->lbAsk->text(), Msg::ADS_SKIPPED());
    EXPECT_EQ(wallet->DisplayCoin(), 0);
    CloseMessage();

    PResult watched;
    watched.SetSuccess();
    ads->Btn_ShowAds_Result(watched);
    Run(0.5);
    EXPECT_EQ(wallet->DisplayCoin(), 100);
    EXPECT_EQ(msg->lbAsk->text(), Format(Msg::GAIN_COIN_X(), "100"));
    // An in-app purchase would have stored 1 here; -1 means the key was not written at all.
    EXPECT_EQ(Stored(Const::AchievementsValueKey(kFirstPack)), -1) << "an ad row is not a pack";
    EXPECT_FALSE(CharacterManager::HasChar(Const::CharIndex_Inapp));
    EXPECT_FALSE(PUiSuperBlind::ins && PUiSuperBlind::ins->IsOnwer(ads)) << "the ad's key is given back";
}

TEST_F(ShopTest, APurchaseKilledBeforeItsBonusIsStoredGrantsNothing) {
    const loglark_test::ScratchFolder scratch("shop");
    const std::string folder = scratch.string();
    Open();
    // The parent keeps its own values in memory, so the folder is written by the child alone until
    // the child has died.
    PlayerPrefs::OpenInMemory();
    ASSERT_TRUE(loglark_test::KilledBySigkill(loglark_test::RunInChild([&] {
        PlayerPrefs::Open(folder);
        // The balance before the purchase, stored separately from it. Finding 500 afterwards shows
        // that this write survived the kill while the 1,500 coins of the purchase did not.
        PlayerPrefs::SetInt(Const::Key_PPK_COINS, 500);
        wallet->Reset();
        // Raised once the bonus character is handed out, before the purchase is committed.
        GameMessage::onCharGetInAchieve.Add([](int) { raise(SIGKILL); });
        Row(1)->Btn_Purchase();
    })));
    // Reads the folder as the next start of the game would, with nothing of the child's memory to
    // help.
    PlayerPrefs::Open(folder);
    EXPECT_EQ(Stored(Const::Key_PPK_COINS), 500);
    EXPECT_FALSE(CharacterManager::HasChar(Const::CharIndex_Inapp));
    EXPECT_EQ(Stored(Const::AchievementsCompleteKey(kFirstPack)), -1);
    EXPECT_EQ(Stored(Const::AchievementsValueKey(kFirstPack)), -1);
    // Leaves the folder before scratch goes out of scope at the end of the test.
    PlayerPrefs::OpenInMemory();
}

}  // namespace
}  // namespace window_test
