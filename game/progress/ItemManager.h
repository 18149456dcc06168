#pragma once
// ItemManager: the selected lantern item and its templates ("Item/ItemNN" in the run,
// "LightItemUI/LightItemUI_NN" on screens). Made on demand; survives scene loads.

#include <map>
#include <string>

#include "game/Common.h"

namespace loglark {

class ItemManager : public Component {
public:
    static inline Ref<ItemManager> ins;
    static inline std::map<int, Prefab> mResourcesUI;

    static ItemManager* Ready();
    static int CurrentLightItemId();
    static void SetCurrentLightItemId(int id);
    static int CountAllItems();
    static int GetHasCount();
    static const Prefab& GetResourcesUI(int lightItemId);
    static GameObject* Instantiate_LightItem_ForUI(int lightItemId, Transform* parent, const Vector3& localPosition,
                                                   const Quaternion& localRotation);
    GameObject* Instantiate_LightItem(int lightItemId, Transform* parent);

    // "Item/Item" and "LightItemUI/LightItemUI_" + the id in two digits at least.
    static std::string ItemPath(int lightItemId);
    static std::string ItemUIPath(int lightItemId);
    // Gives the LightItem of a made object its row of the item table, when the table has it.
    static void MarkLightItem(GameObject* go, int lightItemId);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace loglark
