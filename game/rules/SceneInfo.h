#pragma once
// Marker placed in every scene: which scene it is, and the scenes seen last and before that.

#include "game/Common.h"
#include "game/rules/Enums.h"

namespace loglark {

class SceneInfo : public Component {
public:
    eScene scene = eScene::Null;

    // The scene that started last and the one before it; Null until scenes have started.
    static inline eScene lastScene = eScene::Null;
    static inline eScene preScene = eScene::Null;

    void Start() override;
};

}  // namespace loglark
