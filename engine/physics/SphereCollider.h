#pragma once
// SphereCollider: a sphere of `radius` around `center` (object space). The radius scales with
// the largest axis of the lossy scale, so the shape stays a sphere.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    Vector3 center() const { return mCenter; }
    void SetCenter(const Vector3& c) {
        mCenter = c;
        MarkShapeDirty();
    }
    float radius() const { return mRadius; }
    void SetRadius(float r) {
        mRadius = r;
        MarkShapeDirty();
    }

protected:
    WorldShape ComputeWorldShape() const override;

private:
    Vector3 mCenter{0, 0, 0};
    float mRadius = 0.5f;
};

}  // namespace engine
