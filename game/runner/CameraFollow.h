#pragma once
// CameraFollow: keeps its object at the distance it started at from a target, closing the
// gap by the fraction smoothing x frame time each frame (a soft follow, not a rigid one).

#include "game/Common.h"

namespace loglark {

class CameraFollow : public Component {
public:
    Ref<Transform> target;
    float smoothing = 5.0f;
    Vector3 offset{0.0f, 0.0f, 0.0f};  // own position minus the target's, taken at start

    void Start() override;
    void LateUpdate() override;
};

}  // namespace loglark
