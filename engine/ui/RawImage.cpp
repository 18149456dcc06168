#include "engine/ui/RawImage.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

float RawImage::preferredWidth() const {
    return mTexture ? std::round(static_cast<float>(mTexture->width()) * std::fabs(mUvRect.width)) : 0.0f;
}

float RawImage::preferredHeight() const {
    return mTexture ? std::round(static_cast<float>(mTexture->height()) * std::fabs(mUvRect.height)) : 0.0f;
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !mTexture) return;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preferredWidth());
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, preferredHeight());
}

void RawImage::PopulateDrawList(UiDrawList& out, float groupAlpha) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Color color = DrawColor(groupAlpha);
    if (color.a <= 0.0f) return;
    Rect uv = mUvRect;
    if (mTexture && mTexture->wrapMode == WrapMode::Repeat) {
        // A repeating texture looks the same a whole tile on: keep the offset small so that a
        // rect scrolled for hours loses no precision.
        uv.x -= std::floor(uv.x);
        uv.y -= std::floor(uv.y);
    }
    out.AddQuad(UiDrawKind::RawImage, this, rt->localToWorldMatrix(), rt->rect(), uv, color, mTexture.get());
}

}  // namespace engine
