/*
 * Normalises a ray's direction, checking its length first to avoid dividing by zero.
 */
#include "engine/render/Ray.h"

namespace engine {

Ray::Ray(const Vector3& o, const Vector3& d) : origin(o) {
    const float len = glm::length(d);
    direction = len > 0.0f ? d / len : Vector3(0, 0, 1);
}

}  // namespace engine
