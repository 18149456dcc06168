#pragma once
// UiPatternMove: scrolls the texture of a raw image (a repeating pattern) by a steady speed,
// in texture units per second of game time.

#include "game/Common.h"

namespace engine {
class RawImage;
}

namespace loglark {

class UiPatternMove : public Component {
public:
    Ref<RawImage> rawImage;  // the object's own when not set
    float speedX = 1.0f;
    float speedY = 1.0f;

    void Awake() override;
    void Update() override;
};

}  // namespace loglark
