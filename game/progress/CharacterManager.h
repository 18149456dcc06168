#pragma once
// CharacterManager: the selected character and the loaded character templates
// ("CharacterPrefabs/NN"). Placed in a scene, it survives scene loads; a copy destroys itself.

#include <map>
#include <string>

#include "game/Common.h"

namespace loglark {

class CharacterManager : public Component {
public:
    static inline Ref<CharacterManager> Instance;

    std::map<int, Prefab> mDicResources;

    // The selected character's id (the name says index; it holds an id).
    static int CurrentCharacterIndex();
    static void SetCurrentCharacterIndex(int id);
    void LoadCharacter();
    const Prefab* GetResources(int id) const;
    const Prefab* GetCurrentCharacter() const;
    int countAllCharacter() const { return static_cast<int>(mDicResources.size()); }
    static bool HasChar(int charId);

    // Made on demand when no scene placed one.
    static CharacterManager* Ready();
    // "CharacterPrefabs/" + the id in two digits at least ("CharacterPrefabs/07").
    static std::string PrefabPath(int charId);

    void Awake() override;
    void OnDestroy() override;

private:
    bool mDuplicate = false;
};

}  // namespace loglark
