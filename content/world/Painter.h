#pragma once
// Painter: a picture made in code, in floating-point colour, with the few strokes the looks
// need: gradients, value noise, soft discs, polygons, thick lines and silhouettes under a
// height profile, all anti-aliased over one pixel. Row 0 is the bottom, as in a Texture.
// The same strokes always give the same pixels.
//
// Where nobody sees a picture (a backend that draws nothing), SetPaintsPixels(false) makes the
// painters made from then on blank: they keep their size (a sprite's size in the world comes
// from it) and skip every stroke; Get gives the fill colour and their textures keep the
// texture's own opaque white.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace loglark_content {

class Painter {
public:
    Painter(int width, int height, const engine::Color& fill = {0, 0, 0, 0});

    // Whether painters made from now on paint their pixels (true unless set otherwise).
    static void SetPaintsPixels(bool paint);
    static bool paintsPixels();

    int width() const { return mWidth; }
    bool blank() const { return mBlank; }
    int height() const { return mHeight; }

    engine::Color Get(int x, int y) const;
    void Set(int x, int y, const engine::Color& c);
    // Paints `c` over the pixel with `coverage` (0..1) times c's alpha.
    void Blend(int x, int y, const engine::Color& c, float coverage = 1.0f);

    // Calls `shade(x, y, colour)` for every pixel of the rectangle (all of it by default),
    // x and y at the pixel's centre.
    void Shade(const std::function<void(float x, float y, engine::Color& c)>& shade);
    void Shade(int x0, int y0, int x1, int y1, const std::function<void(float x, float y, engine::Color& c)>& shade);

    // A vertical gradient through the stops (height 0..1, colour), bottom first.
    void VerticalGradient(const std::vector<std::pair<float, engine::Color>>& stops);
    // Fills below `top(x)` (a height in pixels for each column, asked once a column) with
    // `colour(x, y, top)`.
    void FillBelow(const std::function<float(float x)>& top,
                   const std::function<engine::Color(float x, float y, float top)>& colour);
    void Disc(float cx, float cy, float r, const engine::Color& c, float feather = 1.0f);
    void Ellipse(float cx, float cy, float rx, float ry, const engine::Color& c, float feather = 1.0f);
    // Any simple polygon (even-odd), in pixels.
    void Polygon(const std::vector<engine::Vector2>& points, const engine::Color& c);
    // A line with round ends.
    void Line(float x0, float y0, float x1, float y1, float width, const engine::Color& c);
    // A rectangle with rounded corners.
    void RoundRect(float x0, float y0, float x1, float y1, float radius, const engine::Color& c);

    // A texture of the picture (colours clamped to 0..1).
    std::shared_ptr<engine::Texture> ToTexture(const std::string& name, engine::WrapMode wrap = engine::WrapMode::Clamp,
                                               engine::FilterMode filter = engine::FilterMode::Bilinear) const;
    // The same written into an existing texture of the same size.
    void CopyTo(engine::Texture& texture) const;

    // Smooth value noise in 0..1 on a grid of whole cells, repeating every `period` cells
    // along x (0: never); several octaves summed (each half as strong, twice as fine).
    static float Noise(float x, float y, int period = 0, int seed = 0);
    static float Fbm(float x, float y, int octaves, int period = 0, int seed = 0);
    // A number in 0..1 from whole coordinates.
    static float Hash(int x, int y, int seed = 0);

private:
    int mWidth;
    int mHeight;
    engine::Color mFill;
    bool mBlank;
    std::vector<engine::Color> mPixels;  // empty when blank
};

}  // namespace loglark_content
