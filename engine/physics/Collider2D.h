#pragma once
// Collider2D: a flat shape in the x-y plane of its transform, for point and area tests on
// layers (which UI element or 2D object lies under the pointer). Its depth is the world z of
// its transform; the nearest to a camera looking along +Z (the lowest z) is on top.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Collider2D : public Component {
public:
    Vector2 offset() const { return mOffset; }
    void SetOffset(const Vector2& o) { mOffset = o; }
    bool isTrigger() const { return mIsTrigger; }
    void SetIsTrigger(bool trigger) { mIsTrigger = trigger; }
    int layer() const;
    // World z of the transform.
    float depth() const;

    // Whether a world point (x, y) lies on the shape; the edge counts.
    virtual bool OverlapPoint(const Vector2& point) const = 0;
    // Whether the shape touches the axis-aligned world rectangle between two corners.
    virtual bool OverlapArea(const Vector2& min, const Vector2& max) const = 0;

    void OnEnable() final;
    void OnDisable() final;

protected:
    // The transform's placement restricted to the x-y plane: world = linear * local + translation.
    glm::mat2 planeLinear() const;
    Vector2 planeTranslation() const;

private:
    friend class Physics2D;
    Vector2 mOffset{0, 0};
    bool mIsTrigger = false;
    int mRegistryIndex = -1;
};

}  // namespace engine
