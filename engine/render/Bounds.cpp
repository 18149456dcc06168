/*
 * Computes axis-aligned boxes held as centre and half size. Growing a box goes through its corners
 * and back by SetMinMax, while the overlap test and the transform work directly on the stored
 * form.
 */
#include "engine/render/Bounds.h"

namespace engine {

Bounds Bounds::FromMinMax(const Vector3& min, const Vector3& max) {
    Bounds b;
    b.SetMinMax(min, max);
    return b;
}

void Bounds::SetMinMax(const Vector3& min, const Vector3& max) {
    center = (min + max) * 0.5f;
    extents = glm::abs(max - min) * 0.5f;
}

void Bounds::Encapsulate(const Vector3& point) { SetMinMax(glm::min(min(), point), glm::max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

bool Bounds::Contains(const Vector3& p) const {
    const Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    const Vector3 d = glm::abs(center - o.center);
    const Vector3 e = extents + o.extents;
    // Boxes that only touch count as intersecting.
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}

Bounds Bounds::Transformed(const Matrix4x4& m) const {
    // Centre moves with the matrix; each new half size sums the absolute matrix terms.
    Bounds out;
    out.center = Vector3(m * Vector4(center, 1.0f));
    for (int row = 0; row < 3; ++row) {
        float e = 0.0f;
        // glm indexes the column first. A quarter turn about z takes half sizes (2, 1, 0) to (1,
        // 2, 0); without fabs its -1 term would give a negative size.
        for (int col = 0; col < 3; ++col) e += std::fabs(m[col][row]) * extents[col];
        out.extents[row] = e;
    }
    return out;
}

}  // namespace engine
