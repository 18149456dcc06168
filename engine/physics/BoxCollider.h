#pragma once
// BoxCollider: a box of `size` around `center`, both in the object's own space. Rotated with
// its transform it is an oriented box.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 center() const { return mCenter; }
    void SetCenter(const Vector3& c) {
        mCenter = c;
        MarkShapeDirty();
    }
    Vector3 size() const { return mSize; }
    void SetSize(const Vector3& s) {
        mSize = s;
        MarkShapeDirty();
    }

protected:
    WorldShape ComputeWorldShape() const override;

private:
    Vector3 mCenter{0, 0, 0};
    Vector3 mSize{1, 1, 1};
};

}  // namespace engine
