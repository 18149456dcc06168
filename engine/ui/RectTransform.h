#pragma once
// RectTransform: the placement of a UI element as a rectangle within its parent's rectangle.
//
// The anchors (anchorMin, anchorMax: fractions of the parent rect) mark a region of the
// parent; the element's size is that region's size plus sizeDelta, and its pivot (a fraction
// of its own rect) sits at anchoredPosition from the point of the region the pivot names.
// Anchors that are together keep a fixed size; anchors apart stretch with the parent.
//
// localPosition is kept in step with these values (and follows when the parent's rect
// changes), so world conversions of Transform work on UI elements. Moving the element through
// Transform (a tween of its local position, SetParent keeping the world position) is read
// back into anchoredPosition the next time the UI looks at it.
// A parent that is not a RectTransform counts as a rect of size zero at its origin.

#include <array>
#include <cstdint>

#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace engine {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;

    Vector2 anchorMin() const { return mAnchorMin; }
    void SetAnchorMin(const Vector2& v);
    Vector2 anchorMax() const { return mAnchorMax; }
    void SetAnchorMax(const Vector2& v);
    void SetAnchors(const Vector2& min, const Vector2& max);
    Vector2 pivot() const { return mPivot; }
    // The rect turns about its new pivot; anchoredPosition stays, so the rect moves.
    void SetPivot(const Vector2& v);
    Vector2 sizeDelta() const { return mSizeDelta; }
    void SetSizeDelta(const Vector2& v);

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(const Vector2& v);
    // anchoredPosition with the local z.
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(const Vector3& v);

    // The corners of the rect relative to the anchors' corners (left-bottom and right-top).
    Vector2 offsetMin() const;
    void SetOffsetMin(const Vector2& v);
    Vector2 offsetMax() const;
    void SetOffsetMax(const Vector2& v);

    // The rect in local coordinates: the pivot is at the origin.
    Rect rect() const;
    // The parent's rect (zero for a parent that is not a RectTransform, or none).
    Rect parentRect() const;
    // Corners clockwise from the bottom-left: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    void GetWorldCorners(Vector3 (&corners)[4]) const;

    // Sets the size along an axis, keeping the anchors (sizeDelta takes up the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the element to one edge of its parent, `inset` from it, with that size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Anchors on the parent's corners with zero offsets: the element covers its parent.
    void StretchToParent();

    // Where a world ray meets this element's plane (local z = 0), in local coordinates; false
    // when it runs along the plane or meets it behind its origin.
    bool RayToLocalPoint(const Vector3& origin, const Vector3& direction, Vector2& local) const;
    // Whether a local point lies in the rect (edges included).
    bool ContainsLocalPoint(const Vector2& local) const;

    // Reads back changes made through Transform (see above) for this element and its
    // ancestors. The UI calls it before it uses the placement; getters call it too.
    void SyncPlacement() const;

private:
    // Reads back changes of this element alone (its parent must be in step).
    void SyncSelf() const;
    // Syncs every RectTransform from the root down to t.
    static void SyncDown(const Transform* t);
    // Computes localPosition from the values and records what it wrote; re-places the child
    // elements when the rect changed.
    void Place() const;
    // The parent's rect as its last placement left it.
    Rect PlacedParentRect() const;
    // The parent if it is a RectTransform (cached: the cast is the costly part of a sync).
    const RectTransform* RectParent() const;
    Vector2 ReferencePoint(const Rect& parent) const;
    Rect RawRect(const Rect& parent) const;

    Vector2 mAnchorMin{0.5f, 0.5f};
    Vector2 mAnchorMax{0.5f, 0.5f};
    Vector2 mPivot{0.5f, 0.5f};
    Vector2 mSizeDelta{100.0f, 100.0f};
    mutable Vector2 mAnchoredPosition{0.0f, 0.0f};

    // What the last placement wrote and from what (to tell changes made behind our back).
    mutable Vector3 mPlacedLocal{0.0f, 0.0f, 0.0f};
    mutable Vector2 mPlacedReference{0.0f, 0.0f};
    mutable Rect mPlacedRect{-50.0f, -50.0f, 100.0f, 100.0f};
    mutable std::int64_t mPlacedParent = 0;
    mutable const Transform* mCastParent = nullptr;
    mutable std::int64_t mCastParentId = 0;  // the pointer alone could be a new object's
    mutable const RectTransform* mCastRectParent = nullptr;
};

}  // namespace engine
