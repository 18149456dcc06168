#pragma once
// LoopRotation: turns its object about its own y axis at `speed` degrees per second of game time.

#include "game/Common.h"

namespace loglark {

class LoopRotation : public Component {
public:
    Transform* mTn = nullptr;
    float speed = 1.0f;

    void Awake() override;
    void Update() override;
};

}  // namespace loglark
