#pragma once
// Bounds: an axis-aligned box given by its centre and half size (renderer and mesh bounds).
// Header-only, so that modules that only pass boxes around need not link the render library.

#include <cmath>

#include "engine/math/Math.h"

namespace engine {

struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};  // half the size

    Bounds() = default;
    Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
    static Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        Bounds b;
        b.SetMinMax(min, max);
        return b;
    }

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& min, const Vector3& max) {
        center = (min + max) * 0.5f;
        extents = glm::abs(max - min) * 0.5f;
    }

    // Grows the box to hold the point or the other box.
    void Encapsulate(const Vector3& point) { SetMinMax(glm::min(min(), point), glm::max(max(), point)); }
    void Encapsulate(const Bounds& other) { SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max())); }
    void Expand(float amount) { extents += Vector3(amount * 0.5f); }
    bool Contains(const Vector3& p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
    }
    bool Intersects(const Bounds& o) const {
        const Vector3 d = glm::abs(center - o.center);
        const Vector3 e = extents + o.extents;
        return d.x <= e.x && d.y <= e.y && d.z <= e.z;
    }

    // The box around this box after an affine transform (all eight corners): the centre moves
    // with the matrix, each new half size sums the absolute matrix terms.
    Bounds Transformed(const Matrix4x4& m) const {
        Bounds out;
        out.center = Vector3(m * Vector4(center, 1.0f));
        for (int row = 0; row < 3; ++row) {
            float e = 0.0f;
            for (int col = 0; col < 3; ++col) e += std::fabs(m[col][row]) * extents[col];
            out.extents[row] = e;
        }
        return out;
    }

    bool operator==(const Bounds&) const = default;
};

}  // namespace engine
