#pragma once
// Collider: the shape of an object for ray casts and trigger contacts.
//
// A collider follows its transform's world placement (position, rotation, lossy scale) and
// takes part while it is enabled and its object is active. Its layer and tag are its object's.
// Trigger contacts are sent as OnTriggerEnter to the enabled components of both objects (and
// of the objects of their bodies); see Physics::ProcessTriggers.

#include <limits>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WorldShape.h"
#include "engine/render/Bounds.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
public:
    bool isTrigger() const { return mIsTrigger; }
    void SetIsTrigger(bool trigger) { mIsTrigger = trigger; }

    // The body this collider moves with: a Rigidbody on its object or the nearest parent.
    Rigidbody* attachedRigidbody() const;
    // The world box around the collider.
    Bounds bounds() const;
    // This collider alone; the same rules as Physics::Raycast.
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = kInfinity) const;
    // The point of the collider nearest to a world point (the point itself when inside).
    Vector3 ClosestPoint(const Vector3& point) const;
    int layer() const;

    // The world shape, brought up to date with the transform.
    const WorldShape& worldShape() const;

    void OnEnable() final;
    void OnDisable() final;

    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

protected:
    // The shape in world space from the transform and the collider's own settings.
    virtual WorldShape ComputeWorldShape() const = 0;
    // Settings changed: the cached world shape is stale.
    void MarkShapeDirty() { mShapeDirty = true; }

private:
    friend class Physics;
    bool mIsTrigger = false;
    int mRegistryIndex = -1;
    mutable WorldShape mShape;
    mutable unsigned mShapeVersion = 0;
    mutable bool mShapeDirty = true;
    mutable Rigidbody* mBody = nullptr;
    mutable const Transform* mBodyTransform = nullptr;
    mutable unsigned mBodyVersion = 0;
    mutable unsigned mBodyEpoch = 0;
    // A moving body's centre at the previous contact pass, for the sweep between passes.
    Vector3 mSweepFrom{0, 0, 0};
    bool mHasSweepFrom = false;
};

}  // namespace engine
