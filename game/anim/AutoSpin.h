#pragma once
// AutoSpin: turns its object about `axis` (in its own axes) at `speed` degrees per second of
// game time. A zero axis stands still.

#include "game/Common.h"

namespace loglark {

class AutoSpin : public Component {
public:
    Transform* myTn = nullptr;
    Vector3 axis{0.0f, 1.0f, 0.0f};
    float speed = 0.0f;

    void Start() override;
    void Update() override;
};

}  // namespace loglark
