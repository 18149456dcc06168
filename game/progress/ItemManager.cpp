/*
 * Turns a lantern item id into a selected, counted or instantiated item. The selection lives in
 * the preference store; it is stored as given, and the fallback for an unknown id happens when it
 * is read. Objects are made from a template whose path is built from the id, then marked with
 * their table row. Screen templates are kept in a static map, while run templates are requested
 * from Resources on each call.
 */
#include "game/progress/ItemManager.h"

#include <cstdio>

#include "engine/prefs/PlayerPrefs.h"
#include "game/data/Chart_Item.h"
#include "game/progress/LightItem.h"
#include "game/rules/Const.h"
#include "game/util/SingleInstance.h"

namespace loglark {

namespace {
// The id is padded to two digits but not cut: 7 gives "07" and 123 gives "123".
std::string WithId(const char* prefix, int id) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", id);
    return std::string(prefix) + digits;
}
}  // namespace

std::string ItemManager::ItemPath(int lightItemId) { return WithId("Item/Item", lightItemId); }

std::string ItemManager::ItemUIPath(int lightItemId) { return WithId("LightItemUI/LightItemUI_", lightItemId); }

ItemManager* ItemManager::Ready() {
    if (ins) return ins.get();
    GameObject* go = GameObject::Create("ItemManager");
    auto* manager = go->AddComponent<ItemManager>();
    TakeInstance(manager, ins);
    DontDestroyOnLoad(go);
    return manager;
}

void ItemManager::Awake() { TakeFreeInstance(this, ins); }

void ItemManager::OnDestroy() { ReleaseInstance(this, ins); }

int ItemManager::CurrentLightItemId() {
    const int id = PlayerPrefs::GetInt(Const::Key_Current_LightItem, Const::LightItemIndex_Default);
    const Chart_Item::Table& table = Chart_Item::dic();
    // As for the character: a lantern the table does not hold falls back to the default.
    if (id == Const::LightItemIndex_Default || table.empty() || table.Find(id)) return id;
    // Remembers the last id warned about, so frequent calls do not repeat the same warning. The
    // preference itself is left alone: if 9 is stored and the table lacks it, the result is 1 and
    // the store still holds 9.
    static int lastWarned = Const::LightItemIndex_Default;
    if (id != lastWarned) {
        lastWarned = id;
        Log::Warning("the selected lantern " + std::to_string(id) + " (" + std::string(Const::Key_Current_LightItem) +
                     ") is not in the item table; lantern " + std::to_string(Const::LightItemIndex_Default) +
                     " is used");
    }
    return Const::LightItemIndex_Default;
}

void ItemManager::SetCurrentLightItemId(int id) {
    PlayerPrefs::SetInt(Const::Key_Current_LightItem, id);
    PlayerPrefs::Save();
}

int ItemManager::CountAllItems() { return Chart_Item::Count(); }

int ItemManager::GetHasCount() {
    int n = 0;
    for (const ChartData_Item& row : Chart_Item::dic()) n += LightItem::IsUnlocked1(row) ? 1 : 0;
    return n;
}

// Loads a template at the first request for its id and reuses it afterwards. The returned
// reference stays valid when other ids are added, because std::map does not move its elements.
const Prefab& ItemManager::GetResourcesUI(int lightItemId) {
    auto it = mResourcesUI.find(lightItemId);
    if (it == mResourcesUI.end())
        it = mResourcesUI.emplace(lightItemId, Resources::LoadPrefab(ItemUIPath(lightItemId))).first;
    return it->second;
}

void ItemManager::MarkLightItem(GameObject* go, int lightItemId) {
    if (!go) return;
    // The row is copied into the component; without a row the component keeps the data it already
    // had.
    if (LightItem* item = go->GetComponentInChildren<LightItem>(true))
        if (const ChartData_Item* row = Chart_Item::dic().Find(lightItemId)) item->data = *row;
}

GameObject* ItemManager::Instantiate_LightItem_ForUI(int lightItemId, Transform* parent, const Vector3& localPosition,
                                                     const Quaternion& localRotation) {
    GameObject* go = Instantiate(GetResourcesUI(lightItemId), parent);
    MarkLightItem(go, lightItemId);
    go->transform()->SetLocalPosition(localPosition);
    go->transform()->SetLocalRotation(localRotation);
    return go;
}

GameObject* ItemManager::Instantiate_LightItem(int lightItemId, Transform* parent) {
    GameObject* go = Instantiate(Resources::LoadPrefab(ItemPath(lightItemId)), parent);
    MarkLightItem(go, lightItemId);
    return go;
}

}  // namespace loglark
