/*
 * Keeps a world-space shape and the attached body up to date on demand, and answers the geometric
 * queries from that shape. Both results are cached and worked out again when a version, an epoch
 * or the dirty flag shows a change. Enabling and disabling the collider registers and unregisters
 * it with Physics.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void Collider::OnEnable() {
    mShapeDirty = true;
    Physics::Register(this);
}

void Collider::OnDisable() { Physics::Unregister(this); }

int Collider::layer() const { return gameObject()->layer(); }

const WorldShape& Collider::worldShape() const {
    const Transform* t = transform();
    t->localToWorldMatrix();  // a clean transform bumps its version on the next change
    const unsigned v = t->version();
    // Both tests are needed, as a change of settings sets the flag without moving the transform.
    // Callers get a reference to the cached member, which a later refresh overwrites.
    if (mShapeDirty || v != mShapeVersion) {
        mShape = ComputeWorldShape();
        mShapeVersion = v;
        mShapeDirty = false;
    }
    return mShape;
}

Rigidbody* Collider::attachedRigidbody() const {
    // The body changes with the parents (a new one, or a body switched on or off above), not
    // when they move.
    const Transform* t = transform();
    const unsigned v = t->ancestryVersion();
    const unsigned epoch = Physics::bodyEpoch();
    if (t != mBodyTransform || v != mBodyVersion || epoch != mBodyEpoch) {
        // The search starts at this object and stops at the first enabled body; finding none is
        // cached as null too.
        mBody = nullptr;
        for (const GameObject* g = gameObject(); g && !mBody; g = g->parentObject())
            for (const auto& c : g->components())
                if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->isActiveAndEnabled()) {
                    mBody = rb;
                    break;
                }
        mBodyTransform = t;
        mBodyVersion = v;
        mBodyEpoch = epoch;
    }
    return mBody;
}

Bounds Collider::bounds() const {
    const WorldShape& s = worldShape();
    return Bounds((s.min + s.max) * 0.5f, s.max - s.min);
}

bool Collider::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance) const {
    const float len = glm::length(direction);
    // The negated comparisons also reject NaN; an infinite maxDistance passes.
    if (!(len > 0.0f) || !std::isfinite(len) || !(maxDistance >= 0.0f)) return false;
    // With a unit direction, distances are world units: (0, 0, 2) with maxDistance 5 reaches 5
    // units, not 10.
    const Vector3 dir = direction / len;
    float d;
    Vector3 n;
    if (!worldShape().Raycast(origin, dir, maxDistance, d, n)) return false;
    hit = {const_cast<Collider*>(this), origin + dir * d, n, d};
    return true;
}

Vector3 Collider::ClosestPoint(const Vector3& point) const { return worldShape().ClosestPoint(point); }

}  // namespace engine
