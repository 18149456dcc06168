#pragma once
// ResourcesHolder: keeps two lists of resources of a scene loaded for as long as the scene
// lives (backdrops and blocks), so that nothing has to be loaded in the middle of a run.

#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "game/Common.h"
#include "game/util/SingleInstance.h"

namespace loglark {

class ResourcesHolder : public Component {
public:
    static inline Ref<ResourcesHolder> ins;

    std::vector<std::shared_ptr<Texture>> background;
    std::vector<std::shared_ptr<Texture>> block;

    void Awake() override { TakeInstance(this, ins); }
    void OnDestroy() override { ReleaseInstance(this, ins); }
};

}  // namespace loglark
