/*
 * Keeps one shared list of 2D colliders and answers point and rectangle queries by a linear scan
 * of it. A query filters by layer, runs the collider's own test and ranks the matches by depth and
 * then id, so single and list queries agree on what is on top. Each collider stores its own index
 * in the list, which lets it leave without a search.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"

namespace engine {

namespace {

std::vector<Collider2D*>& Registry() {
    static std::vector<Collider2D*> r;
    return r;
}

// Nearer the camera (lower z) first; made first among equals.
bool Above(const Collider2D* a, float depthA, const Collider2D* b, float depthB) {
    if (depthA != depthB) return depthA < depthB;
    return a->GetInstanceID() < b->GetInstanceID();
}

template <class Test>
Collider2D* Top(int layerMask, Test&& test) {
    Collider2D* best = nullptr;
    float bestDepth = 0.0f;
    // One pass that keeps the best so far, so nothing is sorted or allocated. List order cannot
    // affect the result.
    for (Collider2D* c : Registry()) {
        if (!LayerMask(layerMask).Contains(c->layer()) || !test(*c)) continue;
        const float d = c->depth();
        if (!best || Above(c, d, best, bestDepth)) {
            best = c;
            bestDepth = d;
        }
    }
    return best;
}

}  // namespace

void Physics2D::Register(Collider2D* c) {
    auto& r = Registry();
    if (c->mRegistryIndex >= 0) return;
    c->mRegistryIndex = static_cast<int>(r.size());
    r.push_back(c);
}

void Physics2D::Unregister(Collider2D* c) {
    auto& r = Registry();
    const int i = c->mRegistryIndex;
    // A stale index must not remove another collider, so the slot has to hold c itself.
    if (i < 0 || static_cast<std::size_t>(i) >= r.size() || r[static_cast<std::size_t>(i)] != c) {
        c->mRegistryIndex = -1;
        return;
    }
    // The last entry fills the gap: removing A from [A, B, C] leaves [C, B], with C's index now 0.
    r[static_cast<std::size_t>(i)] = r.back();
    r[static_cast<std::size_t>(i)]->mRegistryIndex = i;
    r.pop_back();
    c->mRegistryIndex = -1;  // after the move: c may have been the last one
}

void Physics2D::Reset() {
    // Register skips a collider whose index is not negative, so the indices are cleared along with
    // the list.
    for (Collider2D* c : Registry()) c->mRegistryIndex = -1;
    Registry().clear();
}

int Physics2D::colliderCount() { return static_cast<int>(Registry().size()); }

Collider2D* Physics2D::OverlapPoint(const Vector2& point, int layerMask) {
    return Top(layerMask, [&](const Collider2D& c) { return c.OverlapPoint(point); });
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(const Vector2& point, int layerMask) {
    std::vector<Collider2D*> out;
    for (Collider2D* c : Registry())
        if (LayerMask(layerMask).Contains(c->layer()) && c->OverlapPoint(point)) out.push_back(c);
    std::sort(out.begin(), out.end(),
              [](const Collider2D* a, const Collider2D* b) { return Above(a, a->depth(), b, b->depth()); });
    return out;
}

Collider2D* Physics2D::OverlapArea(const Vector2& pointA, const Vector2& pointB, int layerMask) {
    const Vector2 lo = glm::min(pointA, pointB);
    const Vector2 hi = glm::max(pointA, pointB);
    return Top(layerMask, [&](const Collider2D& c) { return c.OverlapArea(lo, hi); });
}

}  // namespace engine
