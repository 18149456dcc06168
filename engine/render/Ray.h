#pragma once
// Ray: an origin and a unit direction (from Camera::ScreenPointToRay).

#include "engine/math/Math.h"

namespace engine {

struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};

    Ray() = default;
    // The direction is normalised; a zero direction becomes +Z.
    Ray(const Vector3& o, const Vector3& d);
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
