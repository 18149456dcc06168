#pragma once
// CircleCollider2D: a circle of `radius` around `offset`, in the transform's x-y plane. The
// radius scales with the larger of the x and y scales, so it stays a circle.

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return mRadius; }
    void SetRadius(float r) { mRadius = r; }

    bool OverlapPoint(const Vector2& point) const override;
    bool OverlapArea(const Vector2& min, const Vector2& max) const override;
    Vector2 worldCenter() const;
    float worldRadius() const;

private:
    float mRadius = 0.5f;
};

}  // namespace engine
