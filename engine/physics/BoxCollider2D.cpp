/*
 * Tests a point or an axis-aligned world rectangle against a box that turns and scales with its
 * transform. Point tests carry the point back into local space; area tests carry the corners out
 * to world space and look for a separating axis. Nothing is cached here.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace engine {

namespace {

void Project(const Vector2* pts, int n, const Vector2& axis, float& lo, float& hi) {
    lo = hi = glm::dot(pts[0], axis);
    for (int i = 1; i < n; ++i) {
        const float v = glm::dot(pts[i], axis);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
}

}  // namespace

void BoxCollider2D::WorldCorners(Vector2 (&corners)[4]) const {
    const glm::mat2 l = planeLinear();
    const Vector2 t = planeTranslation();
    const Vector2 h = glm::abs(mSize) * 0.5f;
    const Vector2 local[4] = {offset() + Vector2(-h.x, -h.y), offset() + Vector2(h.x, -h.y),
                              offset() + Vector2(h.x, h.y), offset() + Vector2(-h.x, h.y)};
    for (int i = 0; i < 4; ++i) corners[i] = l * local[i] + t;
}

bool BoxCollider2D::OverlapPoint(const Vector2& point) const {
    const glm::mat2 l = planeLinear();
    const float det = glm::determinant(l);
    if (!(std::fabs(det) > 1e-12f)) return false;  // scaled flat: covers no area
    const Vector2 local = glm::inverse(l) * (point - planeTranslation()) - offset();
    const Vector2 h = glm::abs(mSize) * 0.5f;
    // A hair of slack so that points on an edge count after the round trip through the inverse.
    const float eps = 1e-5f * std::max({1.0f, h.x, h.y});
    return std::fabs(local.x) <= h.x + eps && std::fabs(local.y) <= h.y + eps;
}

bool BoxCollider2D::OverlapArea(const Vector2& min, const Vector2& max) const {
    // A rectangle of no size is tested as a point, with the edge slack of OverlapPoint.
    if (min == max) return OverlapPoint(min);
    if (!(std::fabs(glm::determinant(planeLinear())) > 1e-12f)) return false;
    Vector2 box[4];
    WorldCorners(box);
    const Vector2 rect[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    const Vector2 e0 = box[1] - box[0];
    const Vector2 e1 = box[3] - box[0];
    // The rectangle's own axes, then the normals of two box edges. A unit box at the origin turned
    // 45 degrees and a rectangle from (0.6, 0.6) to (1, 1) overlap on x and y, but along the
    // diagonal the box ends at 0.5 and the rectangle starts near 0.85.
    const Vector2 axes[4] = {{1, 0}, {0, 1}, {-e0.y, e0.x}, {-e1.y, e1.x}};
    for (const Vector2& axis : axes) {
        // A zero-length edge gives no direction to test.
        if (glm::dot(axis, axis) < 1e-20f) continue;
        float alo, ahi, blo, bhi;
        Project(box, 4, axis, alo, ahi);
        Project(rect, 4, axis, blo, bhi);
        if (ahi < blo || bhi < alo) return false;
    }
    return true;
}

}  // namespace engine
