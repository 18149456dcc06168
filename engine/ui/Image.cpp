/*
 * Turns a sprite, or a plain colour, into textured quads for the draw list. PopulateDrawList
 * chooses between nine slices, a partial fill and a single quad, and pairs each piece of the rect
 * with the matching piece of the texture. One factor converts sprite pixels to canvas units for
 * native size, preferred size and slice borders alike, so layout and drawing agree. Nothing is
 * cached, so a change to the sprite shows at the next call.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

namespace {
// UI units per sprite pixel: canvases count 100 pixels to a unit.
constexpr float kReferencePixelsPerUnit = 100.0f;

// A sprite with 50 pixels per unit gives 2, so 64 of its pixels span 128 canvas units. Zero or
// negative densities fall back to 1 instead of dividing.
float UnitsPerPixel(const Sprite& s) { return s.pixelsPerUnit > 0 ? kReferencePixelsPerUnit / s.pixelsPerUnit : 1.0f; }
}  // namespace

// NaN is caught first because comparisons with it are false, so a clamp could let it through.
void Image::SetFillAmount(float amount) { mFillAmount = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount); }

Vector2 Image::nativeSize() const {
    if (!mSprite) return {0, 0};
    const float k = UnitsPerPixel(*mSprite);
    return {mSprite->rect.width * k, mSprite->rect.height * k};
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !mSprite) return;
    // Anchors stay; the size along each axis becomes the sprite's.
    const Vector2 size = nativeSize();
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

float Image::preferredWidth() const {
    if (!mSprite) return 0.0f;
    // Depends on the type alone: a Sliced image whose sprite has no borders asks for zero, though
    // it draws as a single quad.
    if (mType == Type::Sliced) return (mSprite->border.x + mSprite->border.z) * UnitsPerPixel(*mSprite);
    return nativeSize().x;
}

float Image::preferredHeight() const {
    if (!mSprite) return 0.0f;
    if (mType == Type::Sliced) return (mSprite->border.y + mSprite->border.w) * UnitsPerPixel(*mSprite);
    return nativeSize().y;
}

// Gives the sprite's part of the texture as fractions: x 32 and width 64 in a texture 128 wide
// become 0.25 and 0.5. Without a usable texture size it gives the full 0..1 range.
Rect Image::SpriteUv() const {
    if (!mSprite || !mSprite->texture) return {0, 0, 1, 1};
    const float tw = static_cast<float>(mSprite->texture->width());
    const float th = static_cast<float>(mSprite->texture->height());
    if (tw <= 0 || th <= 0) return {0, 0, 1, 1};
    const Rect& r = mSprite->rect;
    return {r.x / tw, r.y / th, r.width / tw, r.height / th};
}

Rect Image::FittedRect(const Rect& r) const {
    const Vector2 native = nativeSize();
    if (!mPreserveAspect || native.x <= 0 || native.y <= 0 || r.width == 0 || r.height == 0) return r;
    // Largest rect of the sprite's shape inside r, placed by the pivot like the rect itself.
    const float spriteAspect = native.x / native.y;
    const float rectAspect = r.width / r.height;
    Rect out = r;
    // A 200 by 100 sprite in a 100 by 100 rect has aspect 2 against 1, so the width stays, the
    // height becomes 50 and y moves by 25, half the spare height.
    if (spriteAspect > rectAspect) {
        out.height = r.width / spriteAspect;
        out.y = r.y + (r.height - out.height) * 0.5f;
    } else {
        out.width = r.height * spriteAspect;
        out.x = r.x + (r.width - out.width) * 0.5f;
    }
    return out;
}

void Image::AddSliced(UiDrawList& out, const Matrix4x4& toWorld, const Rect& r, const Color& color) const {
    const Texture* tex = mSprite->texture.get();
    const Rect uv = SpriteUv();
    const Vector4 b = mSprite->border;  // left, bottom, right, top in pixels
    const float k = UnitsPerPixel(*mSprite);
    float l = b.x * k, bo = b.y * k, ri = b.z * k, t = b.w * k;
    // Borders wider (taller) than the rect shrink together so that they meet.
    if (l + ri > std::fabs(r.width) && l + ri > 0) {
        // Borders of 30 and 10 in a rect 20 wide scale by 0.5 to 15 and 5, keeping their
        // proportion. The absolute value allows for rects of negative width.
        const float s = std::fabs(r.width) / (l + ri);
        l *= s, ri *= s;
    }
    if (bo + t > std::fabs(r.height) && bo + t > 0) {
        const float s = std::fabs(r.height) / (bo + t);
        bo *= s, t *= s;
    }
    const float sw = mSprite->rect.width > 0 ? mSprite->rect.width : 1.0f;
    const float sh = mSprite->rect.height > 0 ? mSprite->rect.height : 1.0f;
    // Four cut positions per axis bound three columns and three rows; cell x runs from xs[x] to
    // xs[x + 1].
    const float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - ri, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bo, r.yMax() - t, r.yMax()};
    // Texture cuts use the full border pixels, not the shrunken l and ri, so a squeezed border
    // still shows all its art. A left border of 16 in a sprite 64 wide cuts at a quarter of
    // uv.width.
    const float us[4] = {uv.x, uv.x + uv.width * (b.x / sw), uv.x + uv.width * (1.0f - b.z / sw), uv.x + uv.width};
    const float vs[4] = {uv.y, uv.y + uv.height * (b.y / sh), uv.y + uv.height * (1.0f - b.w / sh), uv.y + uv.height};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !mFillCenter) continue;
            const Rect q{xs[x], ys[y], xs[x + 1] - xs[x], ys[y + 1] - ys[y]};
            // A side without a border yields a column or row of zero size, which needs no quad.
            if (q.width == 0 || q.height == 0) continue;
            out.AddQuad(UiDrawKind::Image, this, toWorld, q, {us[x], vs[y], us[x + 1] - us[x], vs[y + 1] - vs[y]},
                        color, tex);
        }
}

void Image::PopulateDrawList(UiDrawList& out, float groupAlpha) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Color color = DrawColor(groupAlpha);
    if (color.a <= 0.0f) return;
    const Matrix4x4& toWorld = rt->localToWorldMatrix();
    Rect r = rt->rect();
    const Texture* tex = mSprite ? mSprite->texture.get() : nullptr;

    // Without borders a Sliced image falls through to the single quad at the end, where
    // preserveAspect applies; real slicing ignores that setting.
    if (mType == Type::Sliced && mSprite && mSprite->border != Vector4(0)) {
        AddSliced(out, toWorld, r, color);
        return;
    }
    if (mType == Type::Filled) {
        if (mFillAmount <= 0.0f) return;
        // Fitted before cutting, so the fill amount is a share of the sprite as shown, not of the
        // whole rect.
        r = FittedRect(r);
        Rect uv = SpriteUv();
        const bool fromFar = mFillOrigin == FillOrigin::Right;  // Right and Top share the value
        if (mFillMethod == FillMethod::Horizontal) {
            const float w = r.width * mFillAmount, uw = uv.width * mFillAmount;
            // The start moves while r.width and uv.width still hold their full values. Filling
            // 0.25 of a width of 200 from the right gives w = 50 and moves x by 150, and uv.x by
            // three quarters of its width, so the visible part is cut, not squashed.
            if (fromFar) r.x += r.width - w, uv.x += uv.width - uw;
            r.width = w, uv.width = uw;
        } else {
            const float h = r.height * mFillAmount, vh = uv.height * mFillAmount;
            if (fromFar) r.y += r.height - h, uv.y += uv.height - vh;
            r.height = h, uv.height = vh;
        }
        out.AddQuad(UiDrawKind::Image, this, toWorld, r, uv, color, tex);
        return;
    }
    out.AddQuad(UiDrawKind::Image, this, toWorld, FittedRect(r), SpriteUv(), color, tex);
}

}  // namespace engine
