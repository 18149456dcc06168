/*
 * Builds the world-space sphere, using absolute scales so that a mirrored axis of -3 still counts
 * as 3.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

WorldShape SphereCollider::ComputeWorldShape() const {
    const Transform* t = transform();
    const Vector3 s = glm::abs(t->lossyScale());
    return WorldShape::MakeSphere(t->TransformPoint(mCenter), mRadius * std::max({s.x, s.y, s.z}));
}

}  // namespace engine
