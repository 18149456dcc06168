/*
 * Keeps the chosen character's id in the preference store and the character templates in a map
 * keyed by id. The selection and the ownership check are static and work with no manager alive,
 * while the template lookups need LoadCharacter to have filled the map first and answer null until
 * then. One instance holds the map across scene loads, and a duplicate leaves the shared reference
 * alone.
 */
#include "game/progress/CharacterManager.h"

#include <cstdio>

#include "engine/prefs/PlayerPrefs.h"
#include "game/data/Chart_Character.h"
#include "game/rules/Const.h"
#include "game/util/SingleInstance.h"

namespace loglark {

std::string CharacterManager::PrefabPath(int charId) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", charId);
    return std::string("CharacterPrefabs/") + digits;
}

CharacterManager* CharacterManager::Ready() {
    if (Instance) return Instance.get();
    GameObject* go = GameObject::Create("CharacterManager");
    auto* manager = go->AddComponent<CharacterManager>();
    TakeInstance(manager, Instance);
    DontDestroyOnLoad(go);
    return manager;
}

void CharacterManager::Awake() { KeepFirstInstance(Instance, this, mDuplicate); }

void CharacterManager::OnDestroy() {
    if (mDuplicate) return;
    ReleaseInstance(this, Instance);
}

int CharacterManager::CurrentCharacterIndex() {
    const int id = PlayerPrefs::GetInt(Const::Key_CURRENT_CHARACTER_KEY, Const::CharIndex_Default);
    const Chart_Character::Table& table = Chart_Character::dic();
    // A selection the table does not hold (an edited store, a character taken out of the data)
    // must not stop every start: the default runs instead, and the store keeps what it holds.
    if (id == Const::CharIndex_Default || table.empty() || table.Find(id)) return id;
    // An unknown id is logged only when it differs from the last one logged: 99 asked for ten
    // times in a row gives one warning.
    static int lastWarned = Const::CharIndex_Default;
    if (id != lastWarned) {
        lastWarned = id;
        Log::Warning("the selected character " + std::to_string(id) + " (" +
                     std::string(Const::Key_CURRENT_CHARACTER_KEY) + ") is not in the character table; character " +
                     std::to_string(Const::CharIndex_Default) + " is used");
    }
    return Const::CharIndex_Default;
}

void CharacterManager::SetCurrentCharacterIndex(int id) {
    PlayerPrefs::SetInt(Const::Key_CURRENT_CHARACTER_KEY, id);
    PlayerPrefs::Save();
}

void CharacterManager::LoadCharacter() {
    if (!mDicResources.empty()) return;
    // All or nothing: a missing template (a ResourceError naming it) leaves the map empty.
    std::map<int, Prefab> loaded;
    for (const ChartData_Character& row : Chart_Character::dic())
        loaded.emplace(row.id, Resources::LoadPrefab(PrefabPath(row.id)));
    mDicResources = std::move(loaded);
}

// The pointer leads into the map, so it holds only while mDicResources keeps that entry; an id not
// loaded gives null.
const Prefab* CharacterManager::GetResources(int id) const {
    auto it = mDicResources.find(id);
    return it == mDicResources.end() ? nullptr : &it->second;
}

const Prefab* CharacterManager::GetCurrentCharacter() const { return GetResources(CurrentCharacterIndex()); }

// Looks at the has-key alone, so a free character with no stored key answers false here though
// Character::IsUnlocked answers true.
bool CharacterManager::HasChar(int charId) {
    return PlayerPrefs::GetInt(Const::CharHasKey(charId), Const::INT_HAS_NOT) == Const::INT_HAS;
}

}  // namespace loglark
