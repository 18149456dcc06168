/*
 * Gives UI elements their links to the tree: the rect they fill, the canvas they belong to and
 * their place in its order. Lookups of the canvas climb the parents on each call, while the rect
 * cast is kept.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    Transform* t = transform();
    // The cast is redone only when the transform pointer differs, and a failed cast is remembered
    // as null too.
    if (t != mCastOf) {
        mCastOf = t;
        mCastRect = dynamic_cast<RectTransform*>(t);
    }
    return mCastRect;
}

Canvas* Graphic::canvas() const {
    for (const GameObject* g = gameObject(); g; g = g->parentObject())
        for (const auto& c : g->components())
            if (auto* cv = dynamic_cast<Canvas*>(c.get()); cv && cv->IsAlive() && cv->enabled()) return cv;
    return nullptr;
}

// A stamp from an earlier ordering makes the stored depth stale, so it needs no resetting.
int Graphic::depth() const { return mDepthStamp == UiSystem::orderStamp() ? mDepth : -1; }

bool Graphic::IsRaycastLocationValid(const Vector2& localPoint) const {
    (void)localPoint;
    return true;
}

void Graphic::Awake() {
    if (!rectTransform())
        Log::Error("UI element on '" + name() +
                   "' has a plain Transform and is not drawn: make its object with CreateWith<RectTransform>");
}

Color Graphic::DrawColor(float groupAlpha) const {
    Color c = mColor * mTint;
    c.a *= groupAlpha;
    return c;
}

}  // namespace engine
