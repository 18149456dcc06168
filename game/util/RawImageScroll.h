#pragma once
// RawImageScroll: scrolls the texture of a tiled image by `speed` texture units per second of
// game time on both axes. With isStaticMove every such image follows one shared offset
// (moveX, moveY), so tiled backdrops stay in step across scenes; each of them advances it.

#include "game/Common.h"
#include "game/rules/SceneCarry.h"

namespace engine {
class RawImage;
}

namespace loglark {

class RawImageScroll : public Component {
public:
    Ref<RawImage> rawImage;  // the object's own when not set
    bool isStaticMove = false;
    float speed = 0.3f;
    static inline float& moveX = SceneCarry::now.moveX;
    static inline float& moveY = SceneCarry::now.moveY;

    void Awake() override;
    void Update() override;
};

}  // namespace loglark
