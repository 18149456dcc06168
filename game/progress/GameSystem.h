#pragma once
// GameSystem: the ownership rules of characters and lantern items, the value of a collected
// coin, the reward records of the reward box and the making of display objects.

#include "game/Common.h"
#include "game/rules/Enums.h"

namespace loglark {

struct ChartData_Character;
struct ChartData_Item;
struct RewardEventData;

class GameSystem {
public:
    GameSystem() = delete;

    static int ScoreToCoin(int score);
    static int CharacterIndexToId(int n) { return n + 1; }
    static int CharacterIdToIndex(int n) { return n - 1; }

    static bool CanOpenCharacter(const ChartData_Character& data);
    static bool CanOpenCharacter_Gold(const ChartData_Character& data);
    static bool CanOpenCharacter_Ads(const ChartData_Character& data);
    static bool CanOpenLightItem(const ChartData_Item& data);
    static bool UnLockCharacter(const ChartData_Character& data);
    static bool UnLockCharacter_Gold(const ChartData_Character& data);
    static bool UnLockCharacter_Ads(const ChartData_Character& data);
    static bool UnLockCharacter_Achievement(const ChartData_Character& data);
    static bool UnLock_LightItem(const ChartData_Item& data);
    // kept: part of the game's interface; nothing calls these yet.
    static bool UnLock_LightItem_Gold(const ChartData_Item& data);
    static bool UnLock_LightItem_Achievement(const ChartData_Item& data);
    static ItemType ToItemType(int n);
    static RewardEventData GetRewardEventData(RewardFromType rewardFrom, int id, ItemType itemType, int value);

    static GameObject* InstantiateCharacterForUI(int charId, const Vector3& position, const Quaternion& rotation);
    static GameObject* InstantiateCharacterForUI(int charId, Transform* parent, const Vector3& localPosition,
                                                 const Quaternion& localRotation);
    static GameObject* InstantiateItemForUI(int lightItemId, const Vector3& position, const Quaternion& rotation);
    // The runner's body: under `parent` at local zero, unrotated, on its own layers.
    static GameObject* InstantiateCharacter(int charId, Transform* parent);
    static int BoolToInt(bool b) { return b ? 1 : 0; }
};

}  // namespace loglark
