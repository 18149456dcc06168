#pragma once
// RawImage: draws a rectangle of a texture (uvRect, normalised) over its rect. Moving uvRect
// scrolls the picture; sizes beyond 1 tile it when the texture repeats.

#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& texture() const { return mTexture; }
    void SetTexture(std::shared_ptr<Texture> texture) { mTexture = std::move(texture); }
    Rect uvRect() const { return mUvRect; }
    void SetUvRect(const Rect& r) { mUvRect = r; }

    // Sizes the rect to the texture's pixels times the uvRect's size.
    void SetNativeSize() override;
    // The texture's pixels times the uvRect's size.
    float preferredWidth() const override;
    float preferredHeight() const override;
    void PopulateDrawList(UiDrawList& out, float groupAlpha) const override;

private:
    std::shared_ptr<Texture> mTexture;
    Rect mUvRect{0, 0, 1, 1};
};

}  // namespace engine
