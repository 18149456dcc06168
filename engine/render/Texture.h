#pragma once
// Texture: an RGBA8 image in memory, made in code (procedural patterns) or loaded. The
// backend uploads it on first use and again whenever `version` changes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

class Texture {
public:
    Texture(std::string name, int width, int height);

    const std::string& name() const { return mName; }
    int width() const { return mWidth; }
    int height() const { return mHeight; }

    // Row-major RGBA, 4 bytes a pixel, row 0 at the bottom.
    const std::vector<std::uint8_t>& pixels() const { return mPixels; }
    std::vector<std::uint8_t>& MutablePixels() {
        ++mVersion;
        return mPixels;
    }
    void SetPixel(int x, int y, const Color& c);
    Color GetPixel(int x, int y) const;
    void Fill(const Color& c);

    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;

    // Changes whenever the pixels change.
    std::uint64_t version() const { return mVersion; }

private:
    std::string mName;
    int mWidth;
    int mHeight;
    std::vector<std::uint8_t> mPixels;
    std::uint64_t mVersion = 1;
};

// A part of a texture drawn as a sprite or a UI image, with its size in pixels.
struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect;                  // in pixels of the texture
    Vector2 pivot{0.5f, 0.5f};  // 0..1 within the rect
    float pixelsPerUnit = 100.0f;
    // Nine-slice borders in pixels (left, bottom, right, top); zero for none.
    Vector4 border{0, 0, 0, 0};

    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.0f);
};

}  // namespace engine
