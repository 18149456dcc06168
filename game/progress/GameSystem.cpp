/*
 * Decides whether characters and lanterns can be opened, opens them, and builds their display
 * objects. The CanOpen methods only look at the wallet or the ad count, while UnLockCharacter and
 * UnLock_LightItem write a has-key that marks ownership; for gold it is written in the same wallet
 * transaction as the payment. After that come the trace, the save and, for gold characters and for
 * lanterns, a game message. The Instantiate methods copy a template, mark the copy with what it
 * shows and put UI copies on the UI layer.
 */
#include "game/progress/GameSystem.h"

#include "engine/physics/LayerMask.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/data/Chart_Character.h"
#include "game/data/Chart_Item.h"
#include "game/progress/CharAdsOpenHelper.h"
#include "game/progress/Character.h"
#include "game/progress/CharacterManager.h"
#include "game/progress/CoinManager.h"
#include "game/progress/ItemManager.h"
#include "game/progress/LightItem.h"
#include "game/progress/RewardEventData.h"
#include "game/rules/Const.h"
#include "game/rules/GameMessage.h"
#include "game/util/PUtil.h"
#include "game/util/SavedTrace.h"

namespace loglark {

namespace {

const CoinManager* Wallet() { return CoinManager::Instance; }

// A price below 0 would pay the player for buying (the data check refuses it); a price of 0
// opens as any other once the wallet holds it.
bool HasPrice(int gold) { return gold >= 0; }

// Once the has-key is on disk: a line present means the thing is owned on disk.
void TraceOwned(const std::string& hasKey, const char* kind, int id) {
    SavedTrace::Report(hasKey, Const::INT_HAS, "own", {{"kind", kind}, {"id", id}});
}

// Prefers the template the manager already holds; with no manager, or an id it has not loaded, the
// template is loaded by path, so display code need not wait for LoadCharacter.
const Prefab& CharacterPrefab(int charId) {
    if (const CharacterManager* m = CharacterManager::Instance)
        if (const Prefab* p = m->GetResources(charId)) return *p;
    return Resources::LoadPrefab(CharacterManager::PrefabPath(charId));
}

// The display object knows its row when the table has one.
GameObject* MarkCharacter(GameObject* go, int charId) {
    if (Character* c = go->GetComponentInChildren<Character>(true))
        if (const ChartData_Character* row = Chart_Character::dic().Find(charId)) c->data = *row;
    return go;
}

int UiLayer() { return LayerMask::NameToLayer("UI"); }

}  // namespace

// Each bound belongs to the lower tier: 60 gives 1 coin, 61 gives 2, 400 gives 4 and 401 gives 5.
// A score of 0 still earns 1.
int GameSystem::ScoreToCoin(int score) {
    if (score <= 60) return 1;
    if (score <= 120) return 2;
    if (score <= 210) return 3;
    if (score <= 400) return 4;
    return 5;
}

bool GameSystem::CanOpenCharacter(const ChartData_Character& data) {
    switch (data.openType) {
        case CharOpenType::Gold: return CanOpenCharacter_Gold(data);
        case CharOpenType::Ads: return CanOpenCharacter_Ads(data);
        // Achievement, Inapp and Null characters answer false here, though UnLockCharacter still
        // opens an Achievement one.
        default: return false;
    }
}

bool GameSystem::CanOpenCharacter_Gold(const ChartData_Character& data) {
    const CoinManager* wallet = Wallet();
    // HasCoin compares the shown coins: with 100 owned and 30 of them hidden, a price of 80
    // answers false.
    return HasPrice(data.gold) && wallet && wallet->HasCoin(data.gold);
}

bool GameSystem::CanOpenCharacter_Ads(const ChartData_Character& data) {
    // With an ads_count of 5 the fifth watched ad is enough; an ads_count of 0 is met at once.
    return CharAdsOpenHelper::GetWatchCountEachCharacter(data.id) >= data.ads_count;
}

bool GameSystem::CanOpenLightItem(const ChartData_Item& data) {
    if (data.openType != CharOpenType::Gold) return false;
    const CoinManager* wallet = Wallet();
    return HasPrice(data.gold) && wallet && wallet->HasCoin(data.gold);
}

bool GameSystem::UnLockCharacter(const ChartData_Character& data) {
    switch (data.openType) {
        case CharOpenType::Achievement: return UnLockCharacter_Achievement(data);
        case CharOpenType::Ads: return UnLockCharacter_Ads(data);
        case CharOpenType::Gold: return UnLockCharacter_Gold(data);
        default: return false;  // Inapp and Null: no rule opens them
    }
}

bool GameSystem::UnLockCharacter_Gold(const ChartData_Character& data) {
    CoinManager* wallet = CoinManager::Instance;
    if (!wallet || !HasPrice(data.gold)) return false;
    // Owned and paid for land together, and only once on disk: a kill leaves the purchase whole
    // or not begun, and a store that cannot take it refuses it.
    const std::string key = Character::CharacterHasKey(data.id);
    // The lambda runs inside the wallet's transaction. On false the wallet and the store have both
    // gone back, so there is nothing to undo here, and neither trace nor message may follow.
    if (!wallet->PayWith(data.gold, [&] { PlayerPrefs::SetInt(key, Const::INT_HAS); })) return false;
    TraceOwned(key, "character", data.id);
    PlayerPrefs::Save();
    // Sent last, so a listener that reads the key or the wallet finds the purchase done.
    GameMessage::Event_PurchaseChar(data.id);
    return true;
}

// No coins change hands, so the has-key is written by itself, and unlike the gold path no message
// is sent.
bool GameSystem::UnLockCharacter_Ads(const ChartData_Character& data) {
    PlayerPrefs::SetInt(Character::CharacterHasKey(data.id), Const::INT_HAS);
    TraceOwned(Character::CharacterHasKey(data.id), "character", data.id);
    PlayerPrefs::Save();
    return true;
}

bool GameSystem::UnLockCharacter_Achievement(const ChartData_Character& data) {
    PlayerPrefs::SetInt(Character::CharacterHasKey(data.id), Const::INT_HAS);
    TraceOwned(Character::CharacterHasKey(data.id), "character", data.id);
    PlayerPrefs::Save();
    return true;
}

bool GameSystem::UnLock_LightItem(const ChartData_Item& data) {
    const std::string key = LightItem::LightItem_HasKey(data.id);
    switch (data.openType) {
        case CharOpenType::Gold: {
            CoinManager* wallet = CoinManager::Instance;
            if (!wallet || !HasPrice(data.gold)) return false;
            if (!wallet->PayWith(data.gold, [&] { PlayerPrefs::SetInt(key, Const::INT_HAS); })) return false;
            break;
        }
        default:
            // Achievement, and the types no button opens (Ads, Inapp, Null): only an
            // achievement's reward comes here for them, and the lantern is owned whatever its type.
            PlayerPrefs::SetInt(key, Const::INT_HAS);
            break;
    }
    // A refused gold purchase has already returned, so at this point the key is written whichever
    // type came in.
    TraceOwned(key, "item", data.id);
    PlayerPrefs::Save();
    GameMessage::Event_LightItemAdded(data.id);
    // False here does not mean the lantern is not owned: an Ads, Inapp or Null item has its key
    // written and its message sent, then still answers false.
    return data.openType == CharOpenType::Gold || data.openType == CharOpenType::Achievement;
}

bool GameSystem::UnLock_LightItem_Gold(const ChartData_Item& data) {
    CoinManager* wallet = CoinManager::Instance;
    if (!wallet || !HasPrice(data.gold)) return false;
    wallet->RemoveCoins(data.gold);
    return true;
}

bool GameSystem::UnLock_LightItem_Achievement(const ChartData_Item&) { return true; }

ItemType GameSystem::ToItemType(int n) { return loglark::ToItemType(n); }

RewardEventData GameSystem::GetRewardEventData(RewardFromType rewardFrom, int id, ItemType itemType, int value) {
    return RewardEventData{rewardFrom, id, itemType, value};
}

GameObject* GameSystem::InstantiateCharacterForUI(int charId, const Vector3& position, const Quaternion& rotation) {
    GameObject* go = MarkCharacter(Instantiate(CharacterPrefab(charId), position, rotation), charId);
    PUtil::ChangeLayer(go, UiLayer());
    return go;
}

GameObject* GameSystem::InstantiateCharacterForUI(int charId, Transform* parent, const Vector3& localPosition,
                                                  const Quaternion& localRotation) {
    GameObject* go = MarkCharacter(Instantiate(CharacterPrefab(charId), parent), charId);
    PUtil::ChangeLayer(go, UiLayer());
    // The pose is set after parenting, as local values, so it is relative to the parent.
    go->transform()->SetLocalPosition(localPosition);
    go->transform()->SetLocalRotation(localRotation);
    return go;
}

GameObject* GameSystem::InstantiateItemForUI(int lightItemId, const Vector3& position, const Quaternion& rotation) {
    GameObject* go = Instantiate(ItemManager::GetResourcesUI(lightItemId), position, rotation);
    ItemManager::MarkLightItem(go, lightItemId);
    PUtil::ChangeLayer(go, UiLayer());
    return go;
}

GameObject* GameSystem::InstantiateCharacter(int charId, Transform* parent) {
    GameObject* go = MarkCharacter(Instantiate(CharacterPrefab(charId), parent), charId);
    // Zeroing the local pose drops any offset the template carries; the layer is not changed here,
    // unlike for the UI copies.
    go->transform()->SetLocalPosition(Vec3::zero);
    go->transform()->SetLocalRotation(QuaternionIdentity());
    return go;
}

}  // namespace loglark
