#include "game/sound/BGMPrefab.h"

#include "game/rules/GameSetting.h"
#include "game/sound/SoundPaths.h"

namespace loglark {

void BGMPrefab::RegisterAll() {
    for (int concept_ = 1; concept_ <= GameSetting::ConceptMax; ++concept_) {
        std::string path = SoundPaths::ConceptBgm(concept_);
        if (Resources::TryLoadPrefab(path)) continue;
        Resources::RegisterPrefab(path, [path] {
            GameObject* go = GameObject::Create("BGM_" + path.substr(path.size() - 4));
            // The clip itself is made on first use (see the content's music).
            go->AddComponent<BGMPrefab>()->cilpBGM = Resources::Load<AudioClip>(path);
            return go;
        });
    }
}

}  // namespace loglark
