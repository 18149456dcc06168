/*
 * Holds RGBA8 pixels on the CPU and converts them to and from float colours. Each write that lands
 * raises mVersion, which is how a holder of an uploaded copy can tell that it is out of date.
 */
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {

namespace {
// Clamps, then rounds to nearest: 0.5 gives 127.5 + 0.5, stored as 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

// The buffer is sized from the clamped members, which are declared before it and so are set first.
// It starts as opaque white.
Texture::Texture(std::string name, int width, int height)
    : mName(std::move(name)),
      mWidth(std::max(1, width)),
      mHeight(std::max(1, height)),
      mPixels(static_cast<std::size_t>(mWidth) * static_cast<std::size_t>(mHeight) * 4u, 255) {}

// Writes outside the image are dropped without a version change, while GetPixel clamps to the
// nearest edge pixel.
void Texture::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return;
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(mWidth) + static_cast<std::size_t>(x)) * 4u;
    mPixels[i] = ToByte(c.r);
    mPixels[i + 1] = ToByte(c.g);
    mPixels[i + 2] = ToByte(c.b);
    mPixels[i + 3] = ToByte(c.a);
    ++mVersion;
}

Color Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, mWidth - 1);
    y = std::clamp(y, 0, mHeight - 1);
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(mWidth) + static_cast<std::size_t>(x)) * 4u;
    return {mPixels[i] / 255.0f, mPixels[i + 1] / 255.0f, mPixels[i + 2] / 255.0f, mPixels[i + 3] / 255.0f};
}

void Texture::Fill(const Color& c) {
    const std::uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (std::size_t i = 0; i < mPixels.size(); i += 4) std::copy(px, px + 4, mPixels.begin() + static_cast<long>(i));
    ++mVersion;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    // Read the size before the move below empties `texture`, which must not be null.
    s->rect = Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    s->texture = std::move(texture);
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
}

}  // namespace engine
