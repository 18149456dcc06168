#pragma once
// Graphic: the base of every UI element that draws (Image, RawImage, Text).
//
// A graphic draws in its RectTransform's rect, in the draw list of the nearest canvas above
// it, after the graphics before it in hierarchy order. Its colour is multiplied by a tint
// (set by a button's colour transition) and its alpha by the canvas groups above it.
// raycastTarget makes it catch pointer presses (see EventSystem).
// The object must have a RectTransform (GameObject::CreateWith<RectTransform>).

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Canvas;
class RectTransform;
class UiWalker;
class UiDrawList;

class Graphic : public Component {
public:
    Color color() const { return mColor; }
    void SetColor(const Color& c) { mColor = c; }
    // Shortcut for tweens and fades: the colour with another alpha.
    float alpha() const { return mColor.a; }
    void SetAlpha(float a) { mColor.a = a; }

    bool raycastTarget() const { return mRaycastTarget; }
    void SetRaycastTarget(bool v) { mRaycastTarget = v; }

    // Multiplies the colour when drawn; the colour transitions of buttons set it.
    Color tintColor() const { return mTint; }
    void SetTintColor(const Color& c) { mTint = c; }

    // Null when the object has a plain Transform.
    RectTransform* rectTransform() const;
    // The nearest enabled canvas on this object or above it; null outside any canvas.
    Canvas* canvas() const;
    // Place in its canvas's draw order at the last layout (0 first); -1 when not drawn then.
    int depth() const;

    // Sizes the rect to the graphic's content (sprite or texture pixels); nothing by default.
    virtual void SetNativeSize() {}
    // The size its content asks for (for layouts that place elements side by side); zero by
    // default.
    virtual float preferredWidth() const { return 0.0f; }
    virtual float preferredHeight() const { return 0.0f; }
    // Whether a point inside the rect (local coordinates) catches pointers; the whole rect
    // by default.
    virtual bool IsRaycastLocationValid(const Vector2& localPoint) const;
    // Appends what the graphic draws, its colour's alpha multiplied by `groupAlpha`.
    virtual void PopulateDrawList(UiDrawList& out, float groupAlpha) const = 0;

    void Awake() override;

protected:
    // The colour as drawn: colour times tint, alpha times the groups' alpha.
    Color DrawColor(float groupAlpha) const;

private:
    friend class UiWalker;
    Color mColor{1, 1, 1, 1};
    Color mTint{1, 1, 1, 1};
    bool mRaycastTarget = true;
    int mDepth = -1;
    std::uint32_t mDepthStamp = 0;
    // The transform's cast, cached (a UI object keeps its transform for life).
    mutable Transform* mCastOf = nullptr;
    mutable RectTransform* mCastRect = nullptr;
};

}  // namespace engine
