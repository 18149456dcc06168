/*
 * Turns the centre, scaled half size and rotation into the world box that Collider caches.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

WorldShape BoxCollider::ComputeWorldShape() const {
    const Transform* t = transform();
    return WorldShape::MakeBox(t->TransformPoint(mCenter), mSize * t->lossyScale() * 0.5f, t->rotation());
}

}  // namespace engine
