#pragma once
// A collider's shape in world space, and the exact tests on it that queries and contacts use.
// Engine-internal: game code goes through Collider, Physics and Physics2D.

#include "engine/math/Math.h"

namespace engine {

struct WorldShape {
    enum class Kind { Box, Sphere };
    Kind kind = Kind::Box;
    Vector3 center{0, 0, 0};
    // Box: half size along its own axes, and those axes (columns, unit length, orthogonal).
    Vector3 half{0, 0, 0};
    glm::mat3 axes{1.0f};
    // Sphere.
    float radius = 0.0f;
    // The world box around the shape.
    Vector3 min{0, 0, 0};
    Vector3 max{0, 0, 0};

    static WorldShape MakeBox(const Vector3& center, const Vector3& half, const Quaternion& rotation);
    static WorldShape MakeSphere(const Vector3& center, float radius);

    bool Contains(const Vector3& p) const;
    // Distance along a unit direction to where the ray enters the shape; false when it misses,
    // enters beyond maxDistance, or starts inside (a ray does not hit the shape it starts in).
    bool Raycast(const Vector3& origin, const Vector3& unitDir, float maxDistance, float& distance,
                 Vector3& normal) const;
    // Touching counts as overlapping.
    bool Overlaps(const WorldShape& other) const;
    bool OverlapsSphere(const Vector3& c, float r) const;
    Vector3 ClosestPoint(const Vector3& p) const;

    // The same shape moved by an offset.
    WorldShape Translated(const Vector3& offset) const {
        WorldShape s = *this;
        s.center += offset;
        s.min += offset;
        s.max += offset;
        return s;
    }

    bool AabbOverlaps(const WorldShape& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
               o.min.z <= max.z;
    }
};

}  // namespace engine
