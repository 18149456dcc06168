/*
 * Turns anchors, pivot, sizeDelta and anchoredPosition into a local position and a rect, and reads
 * outside moves of the local position back into anchoredPosition. A setter syncs, changes its
 * values and ends in Place, which writes localPosition and passes a changed rect on to the child
 * elements. Reads that depend on the placement sync too: SyncSelf compares the present parent and
 * local position with those Place last recorded. Ancestors have to be in step before an element,
 * since its placement is computed from the parent's mPlacedRect.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
Vector2 Xy(const Vector3& v) { return {v.x, v.y}; }
}  // namespace

// ---- placement ----

const RectTransform* RectTransform::RectParent() const {
    const Transform* p = parent();
    const std::int64_t id = p ? p->GetInstanceID() : 0;
    // A failed cast is cached as null, so a parent that is not UI costs one dynamic_cast until it
    // changes.
    if (p != mCastParent || id != mCastParentId) {
        mCastParent = p;
        mCastParentId = id;
        mCastRectParent = dynamic_cast<const RectTransform*>(p);
    }
    return mCastRectParent;
}

void RectTransform::SyncDown(const Transform* t) {
    if (!t) return;
    if (auto* rt = dynamic_cast<const RectTransform*>(t)) {
        rt->SyncPlacement();
        return;
    }
    SyncDown(t->parent());
}

void RectTransform::SyncPlacement() const {
    // Up the chain of UI parents through the cached links; past a parent that is not UI (rare:
    // UI under a 3D object) the walk goes on by casts.
    if (const RectTransform* p = RectParent())
        p->SyncPlacement();
    else if (parent())
        SyncDown(parent());
    SyncSelf();
}

Rect RectTransform::PlacedParentRect() const {
    if (const RectTransform* p = RectParent()) return p->mPlacedRect;
    return {};
}

Vector2 RectTransform::ReferencePoint(const Rect& parentRect) const {
    // The pivot picks a point between the anchors: anchors 0.25 and 0.75 with pivot 0 give
    // fraction 0.25, which on a parent from x -100 to 100 is x -50.
    const Vector2 anchor = mAnchorMin + (mAnchorMax - mAnchorMin) * mPivot;
    return Vector2(parentRect.x, parentRect.y) + Vector2(parentRect.width, parentRect.height) * anchor;
}

Rect RectTransform::RawRect(const Rect& parentRect) const {
    // On a parent 200 wide, anchors 0 and 1 with sizeDelta -20 give a width of 180, and pivot 0.5
    // puts x at -90. A sizeDelta negative enough gives a negative size, which is kept.
    const Vector2 size = Vector2(parentRect.width, parentRect.height) * (mAnchorMax - mAnchorMin) + mSizeDelta;
    return {-mPivot.x * size.x, -mPivot.y * size.y, size.x, size.y};
}

void RectTransform::SyncSelf() const {
    const Transform* p = parent();
    const std::int64_t parentId = p ? p->GetInstanceID() : 0;
    const bool parentChanged = parentId != mPlacedParent;
    const Vector3 local = localPosition();
    const bool moved = local != mPlacedLocal;
    if (!parentChanged && !moved) return;
    if (moved) {
        // Moved through Transform: the new local position says where the pivot is. After a
        // change of parent it is relative to the new parent's rect.
        const Vector2 reference = parentChanged ? ReferencePoint(PlacedParentRect()) : mPlacedReference;
        mAnchoredPosition = Xy(local) - reference;
    }
    // A new parent with the local position kept: the anchored values stay and the element
    // takes its place in the new parent's rect.
    Place();
}

void RectTransform::Place() const {
    const Rect parentRect = PlacedParentRect();
    const Vector2 reference = ReferencePoint(parentRect);
    const Vector3 local = localPosition();
    const Vector3 wanted(reference + mAnchoredPosition, local.z);
    auto* self = const_cast<RectTransform*>(this);  // placement is a cache of the values above
    if (wanted != local) self->SetLocalPosition(wanted);
    mPlacedLocal = localPosition();
    mPlacedReference = reference;
    const Transform* p = parent();
    mPlacedParent = p ? p->GetInstanceID() : 0;

    const Rect r = RawRect(parentRect);
    // Child placements depend on this rect, not on where the element stands, so a pure move stops
    // here.
    if (r == mPlacedRect) return;
    mPlacedRect = r;
    for (int i = 0; i < childCount(); ++i) {
        if (auto* child = dynamic_cast<const RectTransform*>(GetChild(i))) {
            // SyncSelf takes up a move made to the child through Transform, measured from its old
            // reference; Place alone would overwrite it. Place still has to follow, since SyncSelf
            // returns early for an unmoved child.
            child->SyncSelf();
            child->Place();
        }
    }
}

// ---- values ----

void RectTransform::SetAnchorMin(const Vector2& v) {
    // Syncing before the change saves a pending move through Transform, which Place would
    // otherwise overwrite. The other setters keep this order.
    SyncPlacement();
    mAnchorMin = v;
    Place();
}

void RectTransform::SetAnchorMax(const Vector2& v) {
    SyncPlacement();
    mAnchorMax = v;
    Place();
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    SyncPlacement();
    mAnchorMin = min;
    mAnchorMax = max;
    Place();
}

void RectTransform::SetPivot(const Vector2& v) {
    SyncPlacement();
    mPivot = v;
    Place();
}

void RectTransform::SetSizeDelta(const Vector2& v) {
    SyncPlacement();
    mSizeDelta = v;
    Place();
}

Vector2 RectTransform::anchoredPosition() const {
    SyncPlacement();
    return mAnchoredPosition;
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
    SyncPlacement();
    mAnchoredPosition = v;
    Place();
}

Vector3 RectTransform::anchoredPosition3D() const {
    SyncPlacement();
    return {mAnchoredPosition.x, mAnchoredPosition.y, localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(const Vector3& v) {
    SyncPlacement();
    mAnchoredPosition = Xy(v);
    const Vector3 local = localPosition();
    // Place keeps whatever z the local position has, so a new z is written before it runs.
    if (local.z != v.z) SetLocalPosition({local.x, local.y, v.z});
    Place();
}

Vector2 RectTransform::offsetMin() const {
    SyncPlacement();
    return mAnchoredPosition - mSizeDelta * mPivot;
}

void RectTransform::SetOffsetMin(const Vector2& v) {
    SyncPlacement();
    // Moves the lower-left corner and leaves the other. Position 10, sizeDelta 100 and pivot 0.5
    // mean offsets -40 and 60; setting -60 gives delta -20, sizeDelta 120 and position 0, so
    // offsets -60 and 60.
    const Vector2 delta = v - (mAnchoredPosition - mSizeDelta * mPivot);
    mSizeDelta -= delta;
    mAnchoredPosition += delta * (Vector2(1.0f) - mPivot);
    Place();
}

Vector2 RectTransform::offsetMax() const {
    SyncPlacement();
    return mAnchoredPosition + mSizeDelta * (Vector2(1.0f) - mPivot);
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    SyncPlacement();
    const Vector2 delta = v - (mAnchoredPosition + mSizeDelta * (Vector2(1.0f) - mPivot));
    mSizeDelta += delta;
    mAnchoredPosition += delta * mPivot;
    Place();
}

Rect RectTransform::rect() const {
    SyncPlacement();
    return mPlacedRect;
}

Rect RectTransform::parentRect() const {
    SyncPlacement();
    return PlacedParentRect();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> c = GetLocalCorners();
    const Matrix4x4& m = localToWorldMatrix();
    for (auto& p : c) p = Vector3(m * Vector4(p, 1.0f));
    return c;
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    const auto c = GetWorldCorners();
    std::copy(c.begin(), c.end(), corners);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    SyncPlacement();
    const int a = static_cast<int>(axis);
    const Rect pr = PlacedParentRect();
    const float parentSize = a == 0 ? pr.width : pr.height;
    // Parent size 400 with anchors 0.25 and 0.75 already gives 200, so size 300 needs sizeDelta
    // 100.
    mSizeDelta[a] = size - parentSize * (mAnchorMax[a] - mAnchorMin[a]);
    Place();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    SyncPlacement();
    const int a = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool far = edge == Edge::Top || edge == Edge::Right;
    mAnchorMin[a] = mAnchorMax[a] = far ? 1.0f : 0.0f;
    mSizeDelta[a] = size;
    // With inset 10, size 40 and pivot 0.5 the pivot lands at 30 from a near edge and -30 from a
    // far one. The other axis is untouched.
    mAnchoredPosition[a] = far ? -inset - size * (1.0f - mPivot[a]) : inset + size * mPivot[a];
    Place();
}

void RectTransform::StretchToParent() {
    SyncPlacement();
    mAnchorMin = {0.0f, 0.0f};
    mAnchorMax = {1.0f, 1.0f};
    mSizeDelta = {0.0f, 0.0f};
    mAnchoredPosition = {0.0f, 0.0f};
    Place();
}

// ---- hits ----

bool RectTransform::RayToLocalPoint(const Vector3& origin, const Vector3& direction, Vector2& local) const {
    SyncPlacement();
    const Matrix4x4 inv = worldToLocalMatrix();
    const Vector3 o(inv * Vector4(origin, 1.0f));
    const Vector3 d(inv * Vector4(direction, 0.0f));
    if (std::fabs(d.z) < 1e-12f) return false;
    const float t = -o.z / d.z;
    // The finite check also catches NaN, which passes the comparison with zero. On false, local is
    // left unwritten.
    if (t < 0.0f || !std::isfinite(t)) return false;
    local = Xy(o + d * t);
    return true;
}

bool RectTransform::ContainsLocalPoint(const Vector2& p) const {
    const Rect r = rect();
    // A negative size puts xMax below xMin (width -20 runs from 10 to -10), so the edges are
    // sorted first.
    const float x0 = std::min(r.xMin(), r.xMax()), x1 = std::max(r.xMin(), r.xMax());
    const float y0 = std::min(r.yMin(), r.yMax()), y1 = std::max(r.yMin(), r.yMax());
    return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
}

}  // namespace engine
