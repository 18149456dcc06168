#pragma once
// Physics2D: point and area tests against the enabled 2D colliders.
//
// When several colliders are under a point, the one returned is the nearest to a camera
// looking along +Z (lowest world z); among equal depths, the one made first.

#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/Physics.h"

namespace engine {

class Collider2D;

class Physics2D {
public:
    static constexpr int DefaultRaycastLayers = Physics::DefaultRaycastLayers;
    static constexpr int AllLayers = Physics::AllLayers;

    // The top collider under a world point on the layers of layerMask, or null.
    static Collider2D* OverlapPoint(const Vector2& point, int layerMask = DefaultRaycastLayers);
    // Every collider under the point, top first.
    static std::vector<Collider2D*> OverlapPointAll(const Vector2& point, int layerMask = DefaultRaycastLayers);
    // The top collider touching the rectangle between two corners (given in any order); a
    // zero-sized area is a point test.
    static Collider2D* OverlapArea(const Vector2& pointA, const Vector2& pointB, int layerMask = DefaultRaycastLayers);

    // Forgets every 2D collider (tests).
    static void Reset();
    static int colliderCount();

private:
    friend class Collider2D;
    static void Register(Collider2D* c);
    static void Unregister(Collider2D* c);
};

}  // namespace engine
