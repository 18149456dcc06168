#pragma once
// Ray: an origin and a unit direction (from Camera::ScreenPointToRay). Header-only, so that
// modules that only pass rays around need not link the render library.

#include "engine/math/Math.h"

namespace engine {

struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};

    Ray() = default;
    // The direction is normalised; a zero direction becomes +Z.
    Ray(const Vector3& o, const Vector3& d) : origin(o) {
        const float len = glm::length(d);
        direction = len > 0.0f ? d / len : Vector3(0, 0, 1);
    }
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
