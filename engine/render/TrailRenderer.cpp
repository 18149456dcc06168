/*
 * Records an object's path as timed points in a ring buffer and derives the ribbon's width, colour
 * and box from them. Simulate drives it: it ages the points, drops the expired ones, then notes
 * the head and perhaps adds a point. Live points occupy mCount slots from mFirst, wrapping at the
 * end of the ring, and run from oldest to newest.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

namespace {
RenderRegistry<TrailRenderer>& Registry() {
    static auto* registry = new RenderRegistry<TrailRenderer>();
    return *registry;
}
constexpr int kDefaultMaxPoints = 256;
}  // namespace

TrailRenderer::TrailRenderer() : mRing(kDefaultMaxPoints) {}

TrailRenderer::~TrailRenderer() { Registry().Remove(this); }

const std::vector<TrailRenderer*>& TrailRenderer::all() { return Registry().items(); }

void TrailRenderer::OnEnable() {
    RendererComponent::OnEnable();
    Registry().Add(this);
}

void TrailRenderer::OnDisable() {
    Registry().Remove(this);
    RendererComponent::OnDisable();
    // A trail switched off and on again starts afresh instead of spanning the gap.
    Clear();
}

void TrailRenderer::SetEmitting(bool emitting) { mEmitting = emitting; }

void TrailRenderer::SetMaxPoints(int n) {
    n = std::max(2, n);
    if (n == maxPoints()) return;
    // Keep the newest points that fit, oldest first.
    std::vector<Point> ring(static_cast<std::size_t>(n));
    const int keep = std::min(mCount, n);
    // Going from 5 points to 3 copies indices 2, 3 and 4, unrolled to the start of the new ring.
    for (int i = 0; i < keep; ++i) ring[static_cast<std::size_t>(i)] = GetPoint(mCount - keep + i);
    mRing = std::move(ring);
    mFirst = 0;
    mCount = keep;
}

void TrailRenderer::Clear() {
    mFirst = 0;
    mCount = 0;
    mHeadValid = false;
}

const TrailRenderer::Point& TrailRenderer::GetPoint(int index) const {
    // Out of range indices give the nearest end; with no points this returns a leftover slot, so
    // check positionCount() first.
    index = std::clamp(index, 0, std::max(0, mCount - 1));
    return mRing[static_cast<std::size_t>((mFirst + index) % maxPoints())];
}

void TrailRenderer::PushPoint(const Vector3& p) {
    const int size = maxPoints();
    // In a full ring of 4 with mFirst 1, the oldest is given up, mFirst becomes 2, and the new
    // point lands in slot (2 + 3) % 4 = 1, just freed.
    if (mCount == size) {
        mFirst = (mFirst + 1) % size;
        --mCount;
    }
    mRing[static_cast<std::size_t>((mFirst + mCount) % size)] = Point{p, 0.0f};
    ++mCount;
}

// A point whose age equals the limit goes too, so a limit of 0 empties the trail.
void TrailRenderer::DropOlderThan(float age) {
    // Oldest first, so the ones to drop are at the front.
    while (mCount > 0 && !(mRing[static_cast<std::size_t>(mFirst)].age < age)) {
        mFirst = (mFirst + 1) % maxPoints();
        --mCount;
    }
    if (mCount == 0) mFirst = 0;
}

void TrailRenderer::Simulate(float seconds) {
    if (seconds > 0.0f) {
        for (int i = 0; i < mCount; ++i) mRing[static_cast<std::size_t>((mFirst + i) % maxPoints())].age += seconds;
    }
    // Expiry comes before adding, so a new point enters with age 0 and is not aged in the same
    // step.
    DropOlderThan(mTime);
    if (!mEmitting || mTime <= 0.0f) return;
    // The head moves each emitting step, even when the object is still too near the newest point
    // to add another.
    mHead = transform()->position();
    mHeadValid = true;
    if (mCount == 0 || Distance(GetPosition(mCount - 1), mHead) >= mMinVertexDistance) PushPoint(mHead);
}

float TrailRenderer::WidthAt(float age) const {
    // With a lifetime of 5, an age of 1.25 gives t = 0.25, so a width from 1 to 0 is 0.75 there.
    // Without a lifetime the end value is used, avoiding a division by zero.
    const float t = mTime > 0.0f ? age / mTime : 1.0f;
    return Mathf::Lerp(mStartWidth, mEndWidth, t);
}

Color TrailRenderer::ColorAt(float age) const {
    const float t = mTime > 0.0f ? age / mTime : 1.0f;
    return LerpColor(mStartColor, mEndColor, t);
}

Bounds TrailRenderer::bounds() const {
    if (mCount == 0) return Bounds(transform()->position(), Vector3(0));
    Vector3 lo = GetPosition(0), hi = lo;
    for (int i = 1; i < mCount; ++i) {
        lo = glm::min(lo, GetPosition(i));
        hi = glm::max(hi, GetPosition(i));
    }
    // The head may lie beyond the newest point, so it has to widen the box as well.
    if (hasHead()) {
        lo = glm::min(lo, mHead);
        hi = glm::max(hi, mHead);
    }
    Bounds b = Bounds::FromMinMax(lo, hi);
    // The points mark only the centre line; padding by the wider end makes room for the ribbon's
    // width. The absolute value keeps a negative width from shrinking the box.
    b.Expand(std::max(std::fabs(mStartWidth), std::fabs(mEndWidth)));
    return b;
}

}  // namespace engine
