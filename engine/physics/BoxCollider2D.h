#pragma once
// BoxCollider2D: a rectangle of `size` around `offset`, in the transform's x-y plane; it turns
// and scales with the transform.

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return mSize; }
    void SetSize(const Vector2& s) { mSize = s; }

    bool OverlapPoint(const Vector2& point) const override;
    bool OverlapArea(const Vector2& min, const Vector2& max) const override;
    // The four world corners, counter-clockwise in local space from the lower left.
    void WorldCorners(Vector2 (&corners)[4]) const;

private:
    Vector2 mSize{1, 1};
};

}  // namespace engine
