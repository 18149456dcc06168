// Who owns what: the opening rules of characters and lantern items, purchases that pay and own
// together, the selections, the templates and the display objects made from them.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/physics/LayerMask.h"
#include "game/progress/CharAdsOpenHelper.h"
#include "game/progress/Character.h"
#include "game/progress/CharacterManager.h"
#include "game/progress/GameSystem.h"
#include "game/progress/LightItem.h"
#include "game/progress/RewardEventData.h"
#include "game/rules/Const.h"
#include "tests/game/progress/ProgressTestSupport.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScratchFolder.h"

namespace progress_test {
namespace {

// id, name, is_free, cost_type, gold, ads_count
const char* kCharacters =
    "1\t1001\t1\t1\t0\t0\n"     // free
    "2\t1002\t0\t1\t100\t0\n"   // coins
    "3\t1003\t0\t3\t0\t3\n"     // three ads
    "4\t1004\t0\t4\t0\t0\n"     // achievement
    "5\t1005\t0\t2\t0\t0\n"     // in-app: no rule opens it
    "6\t1006\t0\t0\t0\t0\n"     // no open type
    "7\t1007\t0\t1\t0\t0\n"     // coins, a price of 0
    "8\t1008\t0\t3\t0\t0\n"     // ads, none needed
    "9\t1009\t0\t1\t250\t0\n";  // coins
// id, name, is_free, cost_type, gold, light_range, light_type
const char* kItems =
    "1\t2001\t1\t1\t0\t6\t1\n"
    "2\t2002\t0\t1\t150\t7\t1\n"
    "3\t2003\t0\t4\t0\t8\t1\n"
    "4\t2004\t0\t2\t0\t8\t1\n"
    "5\t2005\t0\t1\t0\t8\t1\n"
    "6\t2006\t0\t3\t0\t8\t1\n";

// Checks what opens, what is paid and what is stored when characters and lantern items are bought,
// on small tables whose rows each stand for one opening rule. The fixture loads both tables and
// listens to the two ownership events, noting the ids and the coins in the store at that moment.
// Tests then unlock through a display component or through GameSystem and compare the answer, the
// wallet, the store and the events. Derived fixtures add a store in a folder for kill tests and
// registered templates for display objects.
class OwnershipTest : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        Characters(kCharacters);
        Items(kItems);
        // The check inside the handler runs for each character purchase in these tests, so an
        // event raised before ownership is stored fails whichever test caused it.
        GameMessage::onPurchaseChar.Add([this](int id) {
            purchased.push_back(id);
            // Raised once paid and owned.
            EXPECT_TRUE(CharacterManager::HasChar(id));
            // The default of -1 tells a missing balance from a wallet of 0.
            coinsAtEvent.push_back(PlayerPrefs::GetInt(Const::Key_PPK_COINS, -1));
        });
        GameMessage::onLightItemAdded.Add([this](int id) {
            itemsAdded.push_back(id);
            coinsAtEvent.push_back(PlayerPrefs::GetInt(Const::Key_PPK_COINS, -1));
        });
    }

    // A fresh store holding `coins` in the wallet.
    CoinManager* FreshWallet(int coins) {
        // The old wallet goes before the store is emptied and a new one is made. Clearing the
        // store also drops ownership, ad counts and selections, so nothing carries over from the
        // last case.
        if (CoinManager::Instance) DestroyImmediate(CoinManager::Instance->gameObject());
        PlayerPrefs::DeleteAll();
        // Stored before the wallet is made, because the wallet takes its balance from the store:
        // MakeWallet(0) does not reset it to 0.
        PlayerPrefs::SetInt(Const::Key_PPK_COINS, coins);
        CoinManager* wallet = MakeWallet(0);
        Frame();
        return wallet;
    }

    // The component of a display object showing that row.
    static Character* CharacterOf(int id) {
        // Built by hand and given its row directly, so the rules can be tested with no template
        // registered.
        auto* c = GameObject::Create("Character")->AddComponent<Character>();
        c->data = Chart_Character::Get(id);
        return c;
    }
    static LightItem* ItemOf(int id) {
        auto* item = GameObject::Create("LightItem")->AddComponent<LightItem>();
        item->data = Chart_Item::Get(id);
        return item;
    }

    std::vector<int> purchased;
    std::vector<int> itemsAdded;
    std::vector<int> coinsAtEvent;
};

TEST_F(OwnershipTest, CharactersOpenByTheirOwnRuleAndNothingOpensForFree) {
    // The columns keep three answers apart: owned already, offered by the screen, and what Unlock
    // returns. An achievement character is not offered, yet Unlock opens it when the reward asks.
    struct Case {
        const char* what;
        int id;
        int coins;
        int storedHas;  // -1: nothing stored
        int watched;
        bool ownedBefore;
        bool canOpen;
        bool unlocks;
        // A value of -1 marks a case that stops after the CanOpenCharacter check.
        int coinsAfter;
    };
    // Row 2 costs 100, so 150 coins leave 50 and exactly 100 leave 0. Row 9 costs 250 but is
    // already owned: with 0 coins it is not offered, while Unlock still answers true and charges
    // nothing. A stored 2 is not ownership, so that case pays again, 500 to 400.
    const Case cases[] = {
        {"free (its price of 0 is in the wallet too)", 1, 0, -1, 0, true, true, true, 0},
        {"coins, enough", 2, 150, -1, 0, false, true, true, 50},
        {"coins, exactly", 2, 100, -1, 0, false, true, true, 0},
        {"coins, too few (the button is not offered)", 2, 99, -1, 0, false, false, true, -1},
        {"only 1 counts as owned", 2, 500, 2, 0, false, true, true, 400},
        {"already owned", 9, 0, 1, 0, true, false, true, 0},
        {"ads, not yet", 3, 0, -1, 2, false, false, true, 0},
        {"ads, watched", 3, 0, -1, 3, false, true, true, 0},
        {"ads, none needed", 8, 0, -1, 0, false, true, true, 0},
        {"achievement", 4, 30, -1, 0, false, false, true, 30},
        {"in-app", 5, 1000, -1, 0, false, false, false, 1000},
        {"no open type", 6, 1000, -1, 0, false, false, false, 1000},
        {"coins, a price of 0", 7, 1000, -1, 0, false, true, true, 1000},
        {"coins, a price of 0 with no coins", 7, 0, -1, 0, false, true, true, 0},
        {"a price of 0 is still more than a wallet below 0", 7, -5, -1, 0, false, false, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CoinManager* wallet = FreshWallet(c.coins);
        const std::string hasKey = Character::CharacterHasKey(c.id);
        // Left out for -1, so the case runs with the key absent and not with a stored 0.
        if (c.storedHas >= 0) PlayerPrefs::SetInt(hasKey, c.storedHas);
        if (c.watched) CharAdsOpenHelper::SetWatchCountEachCharacter(c.id, c.watched);
        purchased.clear();

        Character& character = *CharacterOf(c.id);
        EXPECT_EQ(character.IsUnlocked(), c.ownedBefore);
        EXPECT_EQ(GameSystem::CanOpenCharacter(character.data), c.canOpen);
        if (c.coinsAfter < 0) continue;  // a purchase the screens never start

        // Read before Unlock, after which a character just bought looks the same as one owned from
        // the start.
        const bool wasOwned = character.IsUnlocked();
        EXPECT_EQ(character.Unlock(), c.unlocks);
        EXPECT_EQ(character.IsUnlocked(), c.unlocks);
        EXPECT_EQ(wallet->DisplayCoin(), c.coinsAfter);
        EXPECT_EQ(PlayerPrefs::GetInt(Const::Key_PPK_COINS), c.coinsAfter);
        // The event belongs to coin purchases. Ads and achievement characters unlock without it,
        // while row 7, a coin character at a price of 0, does raise it.
        const bool bought = !wasOwned && c.unlocks && character.data.openType == CharOpenType::Gold;
        EXPECT_EQ(purchased, bought ? std::vector<int>{c.id} : std::vector<int>{});
        // Covers the free character too: its key is still absent after Unlock, so the read gives
        // the default of -1, equal to storedHas.
        if (!c.unlocks || wasOwned) {
            EXPECT_EQ(PlayerPrefs::GetInt(hasKey, -1), c.storedHas) << "nothing written";
        }
        EXPECT_EQ(CharAdsOpenHelper::GetWatchCountEachCharacter(c.id), c.watched) << "the ad count stays";
    }
}

TEST_F(OwnershipTest, AFreeCharacterIsOwnedButTheShopsCheckAsksTheStoreOnly) {
    EXPECT_TRUE(CharacterOf(1)->IsUnlocked());
    // HasChar reads the stored flag and knows nothing of is_free, so the two checks disagree for
    // character 1. Code that has to count free characters needs IsUnlocked.
    EXPECT_FALSE(CharacterManager::HasChar(1));
    // The tables have no row 37, and the flag alone is enough for HasChar.
    PlayerPrefs::SetInt(Character::CharacterHasKey(37), 1);
    EXPECT_TRUE(CharacterManager::HasChar(37));
    EXPECT_EQ(Character::CharacterHasKey(12), "1022chd12");
}

TEST_F(OwnershipTest, AChargeNeedsAWallet) {
    // No wallet in the scene: nothing can be paid, so nothing is bought.
    EXPECT_FALSE(GameSystem::CanOpenCharacter(Chart_Character::Get(2)));
    EXPECT_FALSE(GameSystem::UnLockCharacter(Chart_Character::Get(2)));
    // A lantern unlock does not compare price and balance, so the missing wallet has to be refused
    // on its own account. Otherwise the item would be recorded as owned with nothing paid.
    EXPECT_FALSE(GameSystem::UnLock_LightItem(Chart_Item::Get(2)));
    EXPECT_FALSE(PlayerPrefs::HasKey(Character::CharacterHasKey(2)));
    EXPECT_FALSE(PlayerPrefs::HasKey(LightItem::LightItem_HasKey(2)));
}

// The carousel opens Gold lanterns the wallet can pay for; an achievement's reward unlocks any
// other type, which is owned whatever its type though only Achievement counts as opened.
TEST_F(OwnershipTest, LanternItemsOpenWithCoinsAndAnUnlockRecordsAnyTypeAsOwned) {
    struct Case {
        const char* what;
        int id;
        int coins;
        bool canOpen;
        bool opened;  // what the unlock answers
        int coinsAfter;
    };
    // Row 2 costs 150: 200 coins leave 50, and 100 coins go to -50, because Unlock charges without
    // looking at the balance. A caller has to ask CanOpenLightItem first.
    const Case cases[] = {
        {"coins", 2, 200, true, true, 50},
        {"the wallet is not asked again (the screen asked first)", 2, 100, false, true, -50},
        {"achievement: no charge", 3, 40, false, true, 40},
        {"in-app", 4, 999, false, false, 999},
        {"coins, a price of 0", 5, 999, true, true, 999},
        {"ads", 6, 999, false, false, 999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CoinManager* wallet = FreshWallet(c.coins);
        itemsAdded.clear();
        coinsAtEvent.clear();
        // Emptied with the event lists, so the "own" line checked below can come from this unlock
        // alone.
        trace.clear();
        LightItem& item = *ItemOf(c.id);
        EXPECT_FALSE(item.IsUnlocked());
        EXPECT_EQ(GameSystem::CanOpenLightItem(item.data), c.canOpen);
        // False does not mean that nothing happened. For the in-app and ads rows the answer is
        // false, yet the item is stored as owned and announced like the others.
        EXPECT_EQ(item.Unlock(), c.opened);
        EXPECT_TRUE(item.IsUnlocked()) << "owned";
        EXPECT_EQ(PlayerPrefs::GetInt(LightItem::LightItem_HasKey(c.id)), 1);
        EXPECT_EQ(wallet->DisplayCoin(), c.coinsAfter);
        EXPECT_EQ(itemsAdded, std::vector<int>{c.id});
        // Announced once owned and paid for.
        EXPECT_EQ(coinsAtEvent, std::vector<int>{c.coinsAfter});
        EXPECT_EQ(TraceOf("own"), std::vector<std::string>{"own\tkind=item\tid=" + std::to_string(c.id)});
    }
    // A free item counts as owned without any stored value.
    LightItem* free = ItemOf(1);
    EXPECT_TRUE(free->IsUnlocked());
    // Answers true without writing a flag, as ownership of a free item comes from its row.
    EXPECT_TRUE(free->Unlock());
    EXPECT_FALSE(PlayerPrefs::HasKey(LightItem::LightItem_HasKey(1)));
}

TEST_F(OwnershipTest, TheOwnedCountAndTheSelectionsReadTheStore) {
    EXPECT_EQ(ItemManager::CountAllItems(), 6);
    // The one item counted is the free row 1; nothing is stored yet.
    EXPECT_EQ(ItemManager::GetHasCount(), 1);
    PlayerPrefs::SetInt(LightItem::LightItem_HasKey(3), 1);
    // A stored 2 does not count as owned, so the total goes from 1 to 2 for item 3 and stays
    // there.
    PlayerPrefs::SetInt(LightItem::LightItem_HasKey(4), 2);
    EXPECT_EQ(ItemManager::GetHasCount(), 2);

    // With no selection stored, both answers are 1.
    EXPECT_EQ(CharacterManager::CurrentCharacterIndex(), 1);
    EXPECT_EQ(ItemManager::CurrentLightItemId(), 1);
    CharacterManager::SetCurrentCharacterIndex(9);
    ItemManager::SetCurrentLightItemId(3);
    EXPECT_EQ(PlayerPrefs::GetInt(Const::Key_CURRENT_CHARACTER_KEY), 9);
    EXPECT_EQ(PlayerPrefs::GetInt(Const::Key_Current_LightItem), 3);
}

// A selection the tables do not hold (an edited store, a row taken out of the data) is the
// default character or lantern, said once; the store keeps what it holds.
TEST_F(OwnershipTest, ASelectionTheTablesDoNotHoldIsTheDefault) {
    struct Case {
        int stored;
        int character;
        int lantern;
    };
    // There are nine characters and six items, so 7 is a valid character but no lantern, 6 is
    // valid for both, and 999, 13, 0 and -4 are valid for neither.
    const Case cases[] = {{999, 1, 1}, {0, 1, 1}, {-4, 1, 1}, {13, 1, 1}, {7, 7, 1}, {6, 6, 6}, {1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        PlayerPrefs::SetInt(Const::Key_CURRENT_CHARACTER_KEY, c.stored);
        PlayerPrefs::SetInt(Const::Key_Current_LightItem, c.stored);
        loglark_test::LogCapture log;
        EXPECT_EQ(CharacterManager::CurrentCharacterIndex(), c.character);
        EXPECT_EQ(ItemManager::CurrentLightItemId(), c.lantern);
        // The repeated reads are there for the count below: a second warning for the same value
        // would raise it.
        EXPECT_EQ(CharacterManager::CurrentCharacterIndex(), c.character);
        EXPECT_EQ(ItemManager::CurrentLightItemId(), c.lantern);
        // The comparisons add up as 0 or 1: 999 gives two warnings, 7 gives one for the lantern,
        // and 6 and 1 give none.
        const std::size_t warnings = (c.character != c.stored) + (c.lantern != c.stored);
        EXPECT_EQ(log.lines().size(), warnings) << "once each, however often it is read";
        EXPECT_EQ(log.Contains("102HOBEX_CURRENT_CHARACTER1"), c.character != c.stored);
        EXPECT_EQ(log.Contains("1024alri"), c.lantern != c.stored);
        // Falling back to the default must not overwrite the selection, so the reads above leave
        // the stored number as it was.
        EXPECT_EQ(PlayerPrefs::GetInt(Const::Key_CURRENT_CHARACTER_KEY), c.stored);
        EXPECT_EQ(PlayerPrefs::GetInt(Const::Key_Current_LightItem), c.stored);
    }
}

TEST_F(OwnershipTest, AdCountsAndTheirText) {
    EXPECT_EQ(CharAdsOpenHelper::GetWatchCountEachCharacter(3), 0);
    CharAdsOpenHelper::PlusWatchCountEachCharacter(3);
    CharAdsOpenHelper::PlusWatchCountEachCharacter(3);
    EXPECT_EQ(PlayerPrefs::GetInt("1022eid3"), 2);
    // Two ads watched out of the three that row 3 asks for in ads_count.
    EXPECT_EQ(CharAdsOpenHelper::DescOpenRemain(3), "2/3");
}

TEST_F(OwnershipTest, CoinValuesAndRewardRecords) {
    // Pairs on both sides of each step: 60, 120, 210 and 400 still belong to the lower value, and
    // one point more gives the next. A score below 0 gives 1 coin, and the value stops at 5.
    const std::pair<int, int> cases[] = {{-5, 1},  {0, 1},   {60, 1},  {61, 2},  {120, 2}, {121, 3},
                                         {210, 3}, {211, 4}, {400, 4}, {401, 5}, {9999, 5}};
    for (auto [score, coins] : cases) EXPECT_EQ(GameSystem::ScoreToCoin(score), coins) << score;
    EXPECT_EQ(GameSystem::ToItemType(3), ItemType::Item);
    EXPECT_EQ(GameSystem::ToItemType(0), ItemType::Null);
    // A number without an item type becomes Null instead of being cast to an enum value that does
    // not exist.
    EXPECT_EQ(GameSystem::ToItemType(7), ItemType::Null);
    // Indexes start at 0 and ids at 1.
    EXPECT_EQ(GameSystem::CharacterIndexToId(0), 1);
    EXPECT_EQ(GameSystem::CharacterIdToIndex(1), 0);
    const RewardEventData r = GameSystem::GetRewardEventData(RewardFromType::Achievements, 12, ItemType::Gold, 300);
    EXPECT_EQ(r, (RewardEventData{RewardFromType::Achievements, 12, ItemType::Gold, 300}));
}

// ---- a purchase and a kill ----

class PurchaseKillTest : public OwnershipTest {
protected:
    void SetUp() override {
        OwnershipTest::SetUp();
        ASSERT_FALSE(folder.empty());
    }
    void TearDown() override {
        // Closes the folder's store first. The scratch folder is a member and lives until the
        // fixture is destroyed, after TearDown has run.
        PlayerPrefs::OpenInMemory();
        OwnershipTest::TearDown();
    }

    // Runs `work` in a child on the store of `folder` holding 500 coins; the child is killed
    // where `work` says. The parent then reads what the kill left.
    void KilledChild(const std::function<void(CoinManager*)>& work) {
        PlayerPrefs::OpenInMemory();  // the parent holds no file open across the fork
        ASSERT_TRUE(loglark_test::KilledBySigkill(loglark_test::RunInChild([&] {
            PlayerPrefs::Open(folder);
            // Put in the store before MakeWallet, so the wallet starts with 500.
            PlayerPrefs::SetInt(Const::Key_PPK_COINS, 500);
            work(MakeWallet(0));
        })));
        // Opens the folder afresh: the parent's memory saw none of the child's changes, so what it
        // reads now came from the files.
        PlayerPrefs::Open(folder);
    }

    // Has to stay above folder, since members are initialised in the order they are declared and
    // folder takes its path from this one.
    loglark_test::ScratchFolder scratch{"purchase"};
    const std::string folder = scratch.string();
};

TEST_F(PurchaseKillTest, AKillInsideAPurchaseLeavesItNotBegun) {
    KilledChild([](CoinManager* wallet) {
        // The callback's writes and the charge are kept as one unit. The flag is set before the
        // kill, yet neither it nor the 100 coins may show up afterwards. An ownership write placed
        // outside the callback would lose that tie.
        wallet->AddCoinsWith(-100, 0, [] {
            PlayerPrefs::SetInt(Character::CharacterHasKey(2), 1);
            raise(SIGKILL);
        });
    });
    EXPECT_FALSE(PlayerPrefs::HasKey(Character::CharacterHasKey(2)));
    // The 500 written before the purchase began is still there, so the kill undoes the purchase
    // and nothing earlier.
    EXPECT_EQ(PlayerPrefs::GetInt(Const::Key_PPK_COINS), 500);
}

TEST_F(PurchaseKillTest, AKillRightAfterAPurchaseLeavesItWhole) {
    KilledChild([](CoinManager*) {
        // Row 9 costs 250 of the 500 coins. Both the flag and the new balance have to be in the
        // files by the time this returns, because the kill leaves no later chance to write.
        GameSystem::UnLockCharacter(Chart_Character::Get(9));
        raise(SIGKILL);
    });
    EXPECT_EQ(PlayerPrefs::GetInt(Character::CharacterHasKey(9)), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(Const::Key_PPK_COINS), 250);
}

// ---- templates and display objects ----

class TemplateTest : public OwnershipTest {
protected:
    void SetUp() override {
        OwnershipTest::SetUp();
        // Covers the nine rows of the character table, because LoadCharacter fails if one of them
        // has no template.
        for (int id = 1; id <= 9; ++id) RegisterCharacter(id);
        // Item 3 alone gets templates, one for screens and one to be carried. Item 4 stays
        // without, which the last check in the display test relies on.
        for (const char* path : {"LightItemUI/LightItemUI_03", "Item/Item03"}) {
            const std::string name = path;
            // The name is captured by value, since the function is kept and called long after this
            // turn of the loop has ended.
            Resources::RegisterPrefab(name, [name] {
                GameObject* go = GameObject::Create(name);
                go->AddComponent<LightItem>();
                GameObject::Create("Glow")->transform()->SetParent(go->transform());
                return go;
            });
        }
    }
    static void RegisterCharacter(int id) {
        const std::string path = CharacterManager::PrefabPath(id);
        Resources::RegisterPrefab(path, [path] {
            GameObject* go = GameObject::Create(path);
            go->AddComponent<Character>();
            GameObject* body = GameObject::Create("Body");
            // Layer 8 differs from the root's 0, so a test can see whether a layer was kept or
            // replaced. The body is also made inactive, to show that the layer change reaches
            // children that are switched off.
            body->SetLayer(8);
            body->transform()->SetParent(go->transform());
            body->SetActive(false);
            return go;
        });
    }
    // Walks the whole tree below the object and stops at the first one on another layer.
    static bool AllOnLayer(GameObject* go, int layer) {
        if (go->layer() != layer) return false;
        for (int i = 0; i < go->childCount(); ++i)
            if (!AllOnLayer(go->child(i), layer)) return false;
        return true;
    }
};

TEST_F(TemplateTest, PathsCarryTwoDigitIds) {
    EXPECT_EQ(CharacterManager::PrefabPath(9), "CharacterPrefabs/09");
    EXPECT_EQ(CharacterManager::PrefabPath(12), "CharacterPrefabs/12");
    EXPECT_EQ(ItemManager::ItemUIPath(3), "LightItemUI/LightItemUI_03");
    EXPECT_EQ(ItemManager::ItemPath(3), "Item/Item03");
    // Two digits are a minimum width: 3 is padded to 03 and 10 stays as it is.
    EXPECT_EQ(ItemManager::ItemPath(10), "Item/Item10");
}

TEST_F(TemplateTest, CharacterTemplatesLoadAllOrNothing) {
    // Drops the templates SetUp registered. Only 1 to 8 are put back, so row 9 of the table has
    // none.
    Resources::Clear();
    Characters(kCharacters);
    for (int id = 1; id <= 8; ++id) RegisterCharacter(id);
    CharacterManager* manager = CharacterManager::Ready();
    EXPECT_EQ(CharacterManager::Ready(), manager);
    EXPECT_EQ(manager->gameObject()->name(), "CharacterManager");
    EXPECT_TRUE(manager->gameObject()->keptAcrossLoads());
    // A try block and not EXPECT_THROW, because the message is checked too: it has to name the
    // missing path.
    try {
        manager->LoadCharacter();
        ADD_FAILURE() << "a missing template must be named";
    } catch (const ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find("CharacterPrefabs/09"), std::string::npos) << e.what();
    }
    // The eight templates that were there are not kept after the failure, so the count is 0 and
    // not 8.
    EXPECT_EQ(manager->countAllCharacter(), 0);
    RegisterCharacter(9);
    // The same manager can load again once the gap is filled; the failed attempt leaves nothing in
    // the way.
    manager->LoadCharacter();
    EXPECT_EQ(manager->countAllCharacter(), 9);
    EXPECT_EQ(manager->GetResources(9)->path, "CharacterPrefabs/09");
    // An id without a template gives null here and no exception, so callers have to check.
    EXPECT_EQ(manager->GetResources(10), nullptr);
    CharacterManager::SetCurrentCharacterIndex(4);
    // Follows the stored selection, set to 4 just above.
    EXPECT_EQ(manager->GetCurrentCharacter()->path, "CharacterPrefabs/04");
}

TEST_F(TemplateTest, DisplayObjectsKnowTheirRowAndScreensPutThemOnTheUiLayer) {
    const int ui = LayerMask::NameToLayer("UI");
    GameObject* a = GameSystem::InstantiateCharacterForUI(9, Vector3(1, 2, 3), Euler(0, 90, 0));
    EXPECT_EQ(a->name(), "CharacterPrefabs/09");
    EXPECT_EQ(a->GetComponent<Character>()->data.id, 9);
    EXPECT_EQ(a->GetComponent<Character>()->data.gold, 250);
    EXPECT_TRUE(AllOnLayer(a, ui)) << "inactive children too";
    EXPECT_NEAR(glm::length(a->transform()->position() - Vector3(1, 2, 3)), 0.0f, 1e-5f);

    GameObject* parent = GameObject::Create("Stage");
    // Moved off the origin, so a local offset taken for a world position would show: (0, 1, 0)
    // under this parent is (10, 1, 0) in the world.
    parent->transform()->SetPosition({10, 0, 0});
    GameObject* b = GameSystem::InstantiateCharacterForUI(2, parent->transform(), {0, 1, 0}, Euler(0, 180, 0));
    EXPECT_EQ(b->transform()->parent(), parent->transform());
    EXPECT_EQ(b->transform()->localPosition(), Vector3(0, 1, 0));
    EXPECT_TRUE(AllOnLayer(b, ui));

    // The runner's body keeps its own layers, at the carrier's origin.
    GameObject* body = GameSystem::InstantiateCharacter(3, parent->transform());
    EXPECT_EQ(body->transform()->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(body->layer(), 0);
    // The child's layer 8 is still there, so this path does not run the UI layer change.
    EXPECT_EQ(body->child(0)->layer(), 8);

    GameObject* item = GameSystem::InstantiateItemForUI(3, Vector3(0, 0, 0), QuaternionIdentity());
    EXPECT_EQ(item->name(), "LightItemUI/LightItemUI_03");
    EXPECT_EQ(item->GetComponent<LightItem>()->data.id, 3);
    EXPECT_TRUE(AllOnLayer(item, ui));
    EXPECT_EQ(ItemManager::mResourcesUI.count(3), 1u) << "kept for the next screen";

    // Works from the same UI template as the call above but leaves the layer alone. A screen that
    // needs the UI layer has to set it or go through InstantiateItemForUI.
    GameObject* onScreen = ItemManager::Instantiate_LightItem_ForUI(3, parent->transform(), {0, 0, -1}, Euler(0, 0, 0));
    EXPECT_EQ(onScreen->layer(), 0) << "no layer change";
    EXPECT_EQ(onScreen->transform()->localPosition(), Vector3(0, 0, -1));

    GameObject* carried = ItemManager::Ready()->Instantiate_LightItem(3, parent->transform());
    EXPECT_EQ(carried->name(), "Item/Item03");
    // The row is attached to the carried object as well: 8 is the light_range of item 3 in the
    // table.
    EXPECT_EQ(carried->GetComponent<LightItem>()->data.light_range, 8.0f);
    // Item 4 has a row but no registered template, so a missing template is an exception here and
    // not a null object.
    EXPECT_THROW(ItemManager::ins->Instantiate_LightItem(4, parent->transform()), ResourceError);
}

}  // namespace
}  // namespace progress_test
