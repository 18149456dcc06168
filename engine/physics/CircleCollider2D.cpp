/*
 * Tests a circle against a point or a world rectangle by comparing squared distances from its
 * world centre, which needs no square root.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

Vector2 CircleCollider2D::worldCenter() const { return planeLinear() * offset() + planeTranslation(); }

float CircleCollider2D::worldRadius() const {
    const Vector3 s = transform()->lossyScale();
    return std::fabs(mRadius) * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::OverlapPoint(const Vector2& point) const {
    const Vector2 d = point - worldCenter();
    const float r = worldRadius();
    return glm::dot(d, d) <= r * r;
}

bool CircleCollider2D::OverlapArea(const Vector2& min, const Vector2& max) const {
    const Vector2 c = worldCenter();
    // Offset to the nearest point of the rectangle, zero when the centre is inside; min must not
    // exceed max on either axis.
    const Vector2 d = glm::clamp(c, min, max) - c;
    const float r = worldRadius();
    return glm::dot(d, d) <= r * r;
}

}  // namespace engine
