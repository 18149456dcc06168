/*
 * Builds world-space boxes and spheres and answers overlap, containment, closest-point and ray
 * tests on them. The factories compute the axis-aligned bounds together with the exact shape, and
 * Overlaps rejects pairs by those bounds before it picks an exact test by kind. Pairs with a
 * sphere reduce to a squared distance, while two boxes go through separating axes. The exact tests
 * count touching as overlap.
 */
#include "engine/physics/WorldShape.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

bool BoxBox(const WorldShape& a, const WorldShape& b) {
    // Separating axes: the three face normals of each box and the nine edge cross products.
    const glm::mat3& A = a.axes;
    const glm::mat3& B = b.axes;
    const Vector3 d = b.center - a.center;
    float R[3][3], AbsR[3][3];
    // A small slack keeps near-parallel edges from making a zero cross product look separating.
    constexpr float kSlack = 1e-5f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // R holds b's axes expressed in a's frame, so the tests below reuse its entries
            // instead of projecting again.
            R[i][j] = glm::dot(A[i], B[j]);
            AbsR[i][j] = std::fabs(R[i][j]) + kSlack;
        }
    const float t[3] = {glm::dot(d, A[0]), glm::dot(d, A[1]), glm::dot(d, A[2])};
    const Vector3& ea = a.half;
    const Vector3& eb = b.half;
    for (int i = 0; i < 3; ++i) {
        // The reach of b along a's axis i. For aligned boxes of half size 1 whose centers are 2.5
        // apart on that axis, 2.5 > 1 + 1 separates them.
        const float rb = eb[0] * AbsR[i][0] + eb[1] * AbsR[i][1] + eb[2] * AbsR[i][2];
        if (std::fabs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * AbsR[0][j] + ea[1] * AbsR[1][j] + ea[2] * AbsR[2][j];
        const float tj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        if (std::fabs(tj) > ra + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
            const float rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
            // The cross product axis is not normalized. Both sides of the comparison carry the
            // same length factor, so the result still holds.
            const float tt = std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]);
            if (tt > ra + rb) return false;
        }
    }
    return true;
}

}  // namespace

WorldShape WorldShape::MakeBox(const Vector3& center, const Vector3& half, const Quaternion& rotation) {
    WorldShape s;
    s.kind = Kind::Box;
    s.center = center;
    // Half sizes must not be negative: ClosestPoint clamps between -half and half.
    s.half = glm::abs(half);
    // Normalizing keeps the axes unit length, which every projection onto them relies on.
    s.axes = glm::mat3_cast(glm::normalize(rotation));
    Vector3 ext{0, 0, 0};
    // Half sizes (2, 1, 1) turned 45 degrees about z reach 0.707 * 2 + 0.707 * 1, about 2.12,
    // along x.
    for (int i = 0; i < 3; ++i) ext += glm::abs(s.axes[i]) * s.half[i];
    s.min = center - ext;
    s.max = center + ext;
    return s;
}

WorldShape WorldShape::MakeSphere(const Vector3& center, float radius) {
    WorldShape s;
    s.kind = Kind::Sphere;
    s.center = center;
    s.radius = std::fabs(radius);
    s.min = center - Vector3(s.radius);
    s.max = center + Vector3(s.radius);
    return s;
}

Vector3 WorldShape::ClosestPoint(const Vector3& p) const {
    if (kind == Kind::Sphere) {
        const Vector3 d = p - center;
        const float len = glm::length(d);
        // A point inside is its own closest point. This also keeps a point at the center from
        // dividing by zero below.
        if (len <= radius) return p;
        return center + d * (radius / len);
    }
    const Vector3 d = p - center;
    Vector3 q = center;
    for (int i = 0; i < 3; ++i) q += axes[i] * std::clamp(glm::dot(d, axes[i]), -half[i], half[i]);
    return q;
}

bool WorldShape::Contains(const Vector3& p) const {
    const Vector3 d = p - center;
    if (kind == Kind::Sphere) return glm::dot(d, d) <= radius * radius;
    for (int i = 0; i < 3; ++i)
        if (std::fabs(glm::dot(d, axes[i])) > half[i]) return false;
    return true;
}

bool WorldShape::OverlapsSphere(const Vector3& c, float r) const {
    // A center inside the shape gives distance zero, so it overlaps even with radius 0.
    const Vector3 d = ClosestPoint(c) - c;
    return glm::dot(d, d) <= r * r;
}

bool WorldShape::Overlaps(const WorldShape& o) const {
    if (!AabbOverlaps(o)) return false;
    if (kind == Kind::Sphere && o.kind == Kind::Sphere) {
        const Vector3 d = o.center - center;
        const float r = radius + o.radius;
        return glm::dot(d, d) <= r * r;
    }
    if (kind == Kind::Sphere) return o.OverlapsSphere(center, radius);
    if (o.kind == Kind::Sphere) return OverlapsSphere(o.center, o.radius);
    return BoxBox(*this, o);
}

// Expects dir to be unit length, since the sphere's quadratic leaves out its squared length. The
// outputs are written only on a hit.
bool WorldShape::Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, float& distance,
                         Vector3& normal) const {
    if (kind == Kind::Sphere) {
        const Vector3 m = origin - center;
        const float c = glm::dot(m, m) - radius * radius;
        if (c < 0.0f) return false;  // starts inside
        const float b = glm::dot(m, dir);
        if (b > 0.0f) return false;  // outside and pointing away
        const float disc = b * b - c;
        if (disc < 0.0f) return false;
        // The nearer root is the entry point. From 5 away, aimed at the center of a radius 1
        // sphere, b = -5, c = 24 and disc = 1, so t = 4.
        const float t = -b - std::sqrt(disc);
        if (t > maxDistance) return false;
        distance = std::max(t, 0.0f);
        const Vector3 p = origin + dir * distance;
        // A sphere of radius zero has no surface direction, so the normal faces back along the
        // ray.
        normal = radius > 0.0f ? (p - center) / radius : -dir;
        return true;
    }
    // Slabs in the box's own frame.
    const Vector3 d = origin - center;
    float tmin = -std::numeric_limits<float>::infinity();
    float tmax = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0.0f;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        const float o = glm::dot(d, axes[i]);
        const float v = glm::dot(dir, axes[i]);
        // A start exactly on a face does not count as inside, so it can still hit at distance 0.
        if (std::fabs(o) >= half[i]) inside = false;
        if (std::fabs(v) < 1e-12f) {
            if (std::fabs(o) > half[i]) return false;  // parallel to the slab and outside it
            continue;
        }
        float t1 = (-half[i] - o) / v;
        float t2 = (half[i] - o) / v;
        float sign = -1.0f;  // entering through the -axis face
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        // The ray is in the box only once it has entered every slab, so the latest entry gives the
        // distance and the face. From x = -3 along +x, a box of half size 1 at the origin gives t1
        // = 2 and normal -x.
        if (t1 > tmin) {
            tmin = t1;
            enterAxis = i;
            enterSign = sign;
        }
        tmax = std::min(tmax, t2);
        // It leaves one slab before entering another, so it misses the box.
        if (tmin > tmax) return false;
    }
    if (inside || enterAxis < 0) return false;
    // A negative entry means that the box lies behind the origin.
    if (tmin < 0.0f || tmin > maxDistance) return false;
    distance = tmin;
    normal = axes[enterAxis] * enterSign;
    return true;
}

}  // namespace engine
