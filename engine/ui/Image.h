#pragma once
// Image: draws a sprite (or a plain colour without one) in its rect.
//
// Simple stretches the sprite over the rect (or fits it, keeping its shape, with
// preserveAspect). Sliced keeps the sprite's borders at their size and stretches the middle
// (nine quads); borders wider than the rect shrink to fit. Filled draws the part fillAmount
// of the sprite, cut horizontally or vertically from fillOrigin.

#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };
    // Horizontal: Left or Right; vertical: Bottom or Top.
    enum class FillOrigin { Left = 0, Bottom = 0, Right = 1, Top = 1 };

    const std::shared_ptr<Sprite>& sprite() const { return mSprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { mSprite = std::move(sprite); }

    Type type() const { return mType; }
    void SetType(Type t) { mType = t; }
    bool preserveAspect() const { return mPreserveAspect; }
    void SetPreserveAspect(bool v) { mPreserveAspect = v; }
    // Whether a Sliced image draws its middle.
    bool fillCenter() const { return mFillCenter; }
    void SetFillCenter(bool v) { mFillCenter = v; }

    float fillAmount() const { return mFillAmount; }
    // Kept within 0..1.
    void SetFillAmount(float amount);
    FillMethod fillMethod() const { return mFillMethod; }
    void SetFillMethod(FillMethod m) { mFillMethod = m; }
    FillOrigin fillOrigin() const { return mFillOrigin; }
    void SetFillOrigin(FillOrigin o) { mFillOrigin = o; }

    // The sprite's size in canvas units (pixels at 100 pixels per unit); zero without one.
    Vector2 nativeSize() const;
    void SetNativeSize() override;
    // The sprite's size; for a sliced image only its borders, the least it can shrink to.
    float preferredWidth() const override;
    float preferredHeight() const override;
    void PopulateDrawList(UiDrawList& out, float groupAlpha) const override;

private:
    Rect SpriteUv() const;
    Rect FittedRect(const Rect& r) const;
    void AddSliced(UiDrawList& out, const Matrix4x4& toWorld, const Rect& r, const Color& color) const;

    std::shared_ptr<Sprite> mSprite;
    Type mType = Type::Simple;
    bool mPreserveAspect = false;
    bool mFillCenter = true;
    float mFillAmount = 1.0f;
    FillMethod mFillMethod = FillMethod::Horizontal;
    FillOrigin mFillOrigin = FillOrigin::Left;
};

}  // namespace engine
