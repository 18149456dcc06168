/*
 * Paints pictures in memory as float colours with straight (not premultiplied) alpha, and turns
 * them into 8-bit texture pixels at the end. The shape strokes visit the pixels around the shape,
 * measure how far each pixel's centre lies from the edge, turn that into a coverage and hand it to
 * Blend, so later strokes lie over earlier ones. Shade and VerticalGradient skip the blending and
 * write the stored colours directly. The noise functions stand apart: they depend on nothing but
 * their arguments, which keeps pictures repeatable.
 */
#include "content/world/Painter.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>

namespace loglark_content {

using namespace engine;

namespace {

// Turns a distance in pixels (negative inside) into a ramp one pixel wide, centred on the edge:
// -0.5 or less gives 1, 0 gives 0.5, and 0.5 or more gives 0.
float Coverage(float signedDistance) { return std::clamp(0.5f - signedDistance, 0.0f, 1.0f); }

// Projects p onto the line through a and b and clamps to the ends, so beyond an end the distance
// is measured to that end point. When a and b coincide, t stays 0 and the division by zero is
// avoided.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// Read by painters made on the looks' worker too.
std::atomic<bool> gPaintsPixels{true};

}  // namespace

void Painter::SetPaintsPixels(bool paint) { gPaintsPixels = paint; }
bool Painter::paintsPixels() { return gPaintsPixels; }

Painter::Painter(int width, int height, const Color& fill)
    : mWidth(std::max(width, 1)), mHeight(std::max(height, 1)), mFill(fill), mBlank(!gPaintsPixels) {
    // The switch is read once, at construction, so changing it later leaves this painter as it is.
    // A blank painter has no pixel storage, which is why whatever indexes mPixels must test mBlank
    // first.
    if (!mBlank) mPixels.assign(static_cast<std::size_t>(mWidth) * static_cast<std::size_t>(mHeight), fill);
}

// Coordinates outside the picture read the nearest border pixel, whereas Set and Blend ignore
// them.
Color Painter::Get(int x, int y) const {
    if (mBlank) return mFill;
    x = std::clamp(x, 0, mWidth - 1);
    y = std::clamp(y, 0, mHeight - 1);
    return mPixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(mWidth) + static_cast<std::size_t>(x)];
}

void Painter::Set(int x, int y, const Color& c) {
    if (mBlank || x < 0 || y < 0 || x >= mWidth || y >= mHeight) return;
    mPixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(mWidth) + static_cast<std::size_t>(x)] = c;
}

// Source-over blending with straight alpha. The colours are weighted by alpha and divided by the
// resulting alpha: opaque red at coverage 0.5 over a clear pixel gives oa = 0.5 and stays full red
// instead of darkening.
void Painter::Blend(int x, int y, const Color& c, float coverage) {
    if (mBlank || x < 0 || y < 0 || x >= mWidth || y >= mHeight || coverage <= 0.0f) return;
    Color& d = mPixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(mWidth) + static_cast<std::size_t>(x)];
    const float sa = std::clamp(c.a * coverage, 0.0f, 1.0f);
    const float oa = sa + d.a * (1.0f - sa);
    if (oa <= 0.0f) {
        d = Color(c.r, c.g, c.b, 0.0f);  // keeps the colour under clear pixels: no dark fringes when filtered
        return;
    }
    const float k = d.a * (1.0f - sa);
    d = Color((c.r * sa + d.r * k) / oa, (c.g * sa + d.g * k) / oa, (c.b * sa + d.b * k) / oa, oa);
}

void Painter::Shade(const std::function<void(float, float, Color&)>& shade) { Shade(0, 0, mWidth, mHeight, shade); }

// The rectangle is half-open (x1 and y1 are excluded) and is cut to the picture; a reversed one
// touches nothing. The callback gets the stored colour by reference, so it can read what is there
// as well as replace it.
void Painter::Shade(int x0, int y0, int x1, int y1, const std::function<void(float, float, Color&)>& shade) {
    if (mBlank) return;
    x0 = std::clamp(x0, 0, mWidth);
    x1 = std::clamp(x1, 0, mWidth);
    y0 = std::clamp(y0, 0, mHeight);
    y1 = std::clamp(y1, 0, mHeight);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            shade(
                static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f,
                mPixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(mWidth) + static_cast<std::size_t>(x)]);
}

// Expects stops in ascending height. Rows below the first stop or above the last take that stop's
// colour, and two stops at the same height make a hard edge.
void Painter::VerticalGradient(const std::vector<std::pair<float, Color>>& stops) {
    if (mBlank || stops.empty()) return;
    const float h = static_cast<float>(mHeight);
    Shade([&](float, float y, Color& c) {
        const float v = y / h;
        if (v <= stops.front().first) {
            c = stops.front().second;
            return;
        }
        for (std::size_t i = 1; i < stops.size(); ++i)
            if (v <= stops[i].first) {
                const float t = (v - stops[i - 1].first) / std::max(stops[i].first - stops[i - 1].first, 1e-6f);
                // Smoothstep flattens the blend near both stops, so bands meet without a visible
                // crease: t = 0.25 becomes about 0.156.
                const float s = t * t * (3.0f - 2.0f * t);
                c = LerpColor(stops[i - 1].second, stops[i].second, s);
                return;
            }
        c = stops.back().second;
    });
}

void Painter::FillBelow(const std::function<float(float)>& top,
                        const std::function<Color(float, float, float)>& colour) {
    if (mBlank) return;
    for (int x = 0; x < mWidth; ++x) {
        const float fx = static_cast<float>(x) + 0.5f;
        const float t = top(fx);
        // One row of margin holds the soft edge. With a top of 10.2 the loop runs to row 11: row 9
        // is fully covered, row 10 (centre 10.5) gets 0.2 and row 11 gets 0.
        const int yTop = std::min(static_cast<int>(std::ceil(t + 1.0f)), mHeight);
        for (int y = 0; y < yTop; ++y) {
            const float fy = static_cast<float>(y) + 0.5f;
            Blend(x, y, colour(fx, fy, t), Coverage(fy - t));
        }
    }
}

void Painter::Disc(float cx, float cy, float r, const Color& c, float feather) { Ellipse(cx, cy, r, r, c, feather); }

void Painter::Ellipse(float cx, float cy, float rx, float ry, const Color& c, float feather) {
    if (mBlank) return;
    feather = std::max(feather, 0.5f);
    const int x0 = static_cast<int>(std::floor(cx - rx - feather)), x1 = static_cast<int>(std::ceil(cx + rx + feather));
    const int y0 = static_cast<int>(std::floor(cy - ry - feather)), y1 = static_cast<int>(std::ceil(cy + ry + feather));
    const float r = std::min(rx, ry);
    for (int y = std::max(y0, 0); y <= std::min(y1, mHeight - 1); ++y)
        for (int x = std::max(x0, 0); x <= std::min(x1, mWidth - 1); ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - cx) / std::max(rx, 1e-4f);
            const float dy = (static_cast<float>(y) + 0.5f - cy) / std::max(ry, 1e-4f);
            // Exact for a circle, where both radii are equal; otherwise the normalised distance is
            // scaled by the smaller radius.
            const float d = (std::sqrt(dx * dx + dy * dy) - 1.0f) * r;  // roughly pixels outside the edge
            // The ramp is feather pixels wide, half inside and half outside the edge: with a
            // feather of 4, a pixel 1 outside gets 0.25.
            const float cov = std::clamp(0.5f - d / feather, 0.0f, 1.0f);
            Blend(x, y, c, cov);
        }
}

void Painter::Polygon(const std::vector<Vector2>& points, const Color& c) {
    if (mBlank || points.size() < 3) return;
    Vector2 lo = points[0], hi = points[0];
    for (const Vector2& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const int x0 = std::max(static_cast<int>(std::floor(lo.x)) - 1, 0);
    const int x1 = std::min(static_cast<int>(std::ceil(hi.x)) + 1, mWidth - 1);
    const int y0 = std::max(static_cast<int>(std::floor(lo.y)) - 1, 0);
    const int y1 = std::min(static_cast<int>(std::ceil(hi.y)) + 1, mHeight - 1);
    const std::size_t n = points.size();
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Vector2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            bool inside = false;
            float d = 1e9f;
            // Starting j at the last point includes the closing edge. Each edge serves twice:
            // crossing a ray towards +x flips inside, and its distance may lower d. Winding
            // direction does not matter.
            for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
                const Vector2 a = points[i], b = points[j];
                // The first test also ensures that b.y - a.y is not zero before the division.
                if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
                d = std::min(d, SegmentDistance(p, a, b));
            }
            Blend(x, y, c, Coverage(inside ? -d : d));
        }
}

void Painter::Line(float x0, float y0, float x1, float y1, float width, const Color& c) {
    if (mBlank) return;
    const float r = width * 0.5f;
    const int bx0 = std::max(static_cast<int>(std::floor(std::min(x0, x1) - r)) - 1, 0);
    const int bx1 = std::min(static_cast<int>(std::ceil(std::max(x0, x1) + r)) + 1, mWidth - 1);
    const int by0 = std::max(static_cast<int>(std::floor(std::min(y0, y1) - r)) - 1, 0);
    const int by1 = std::min(static_cast<int>(std::ceil(std::max(y0, y1) + r)) + 1, mHeight - 1);
    for (int y = by0; y <= by1; ++y)
        for (int x = bx0; x <= bx1; ++x) {
            const Vector2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Taking the half width off the distance to the segment rounds the ends; equal end
            // points give a round dot.
            Blend(x, y, c, Coverage(SegmentDistance(p, {x0, y0}, {x1, y1}) - r));
        }
}

void Painter::RoundRect(float x0, float y0, float x1, float y1, float radius, const Color& c) {
    if (mBlank) return;
    const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    const float hw = std::fabs(x1 - x0) * 0.5f, hh = std::fabs(y1 - y0) * 0.5f;
    // Limits the radius to half the shorter side: a 10 by 4 rectangle asked for radius 5 gets 2,
    // which makes its short ends half circles.
    radius = std::min({radius, hw, hh});
    for (int y = std::max(static_cast<int>(cy - hh) - 1, 0); y <= std::min(static_cast<int>(cy + hh) + 1, mHeight - 1);
         ++y)
        for (int x = std::max(static_cast<int>(cx - hw) - 1, 0);
             x <= std::min(static_cast<int>(cx + hw) + 1, mWidth - 1); ++x) {
            const float qx = std::fabs(static_cast<float>(x) + 0.5f - cx) - (hw - radius);
            const float qy = std::fabs(static_cast<float>(y) + 0.5f - cy) - (hh - radius);
            const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
            // Distance to the inner rectangle (shrunk by radius on every side), less the radius.
            // The first term counts outside that rectangle, the second inside it, where it is
            // negative.
            const float d = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
            Blend(x, y, c, Coverage(d));
        }
}

void Painter::CopyTo(Texture& texture) const {
    if (mBlank) return;
    auto& px = texture.MutablePixels();
    // Four bytes per pixel; the smaller of the two sizes limits the copy, so a mismatch cannot run
    // past either buffer.
    const std::size_t n = std::min(px.size() / 4, mPixels.size());
    for (std::size_t i = 0; i < n; ++i) {
        const Color& c = mPixels[i];
        px[i * 4 + 0] = static_cast<std::uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255.0f));
        px[i * 4 + 1] = static_cast<std::uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255.0f));
        px[i * 4 + 2] = static_cast<std::uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255.0f));
        px[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255.0f));
    }
}

std::shared_ptr<Texture> Painter::ToTexture(const std::string& name, WrapMode wrap, FilterMode filter) const {
    auto t = std::make_shared<Texture>(name, mWidth, mHeight);
    CopyTo(*t);
    t->wrapMode = wrap;
    t->filterMode = filter;
    return t;
}

// Unsigned arithmetic makes negative coordinates and overflow wrap in a defined way. The low 16
// bits are kept, so both 0 and 1 can come out.
float Painter::Hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

// Blends the hashes of the four surrounding grid corners. Floor, unlike a plain cast, keeps cells
// continuous below zero.
float Painter::Noise(float x, float y, int period, int seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    fx = fx * fx * (3.0f - 2.0f * fx);
    fy = fy * fy * (3.0f - 2.0f * fy);
    // Adding period after the first remainder handles negatives: with period 4, -1 maps to 3.
    // Column 4 maps to 0, so the last cell runs into the first.
    auto wrap = [period](int v) { return period > 0 ? ((v % period) + period) % period : v; };
    const float a = Hash(wrap(x0), y0, seed), b = Hash(wrap(x0 + 1), y0, seed);
    const float c = Hash(wrap(x0), y0 + 1, seed), d = Hash(wrap(x0 + 1), y0 + 1, seed);
    return (a + (b - a) * fx) * (1.0f - fy) + (c + (d - c) * fx) * fy;
}

float Painter::Fbm(float x, float y, int octaves, int period, int seed) {
    float sum = 0.0f, weight = 0.5f, total = 0.0f, scale = 1.0f;
    for (int o = 0; o < octaves; ++o) {
        // The period grows with the frequency so that every octave repeats over the same stretch
        // of x: period 4 becomes 8 cells at scale 2. The seed shift gives octaves different grids.
        sum += weight * Noise(x * scale, y * scale, period > 0 ? period * static_cast<int>(scale) : 0, seed + o * 17);
        total += weight;
        weight *= 0.5f;
        scale *= 2.0f;
    }
    // Dividing by the summed weights (0.875 for three octaves) keeps the result in 0..1; with no
    // octaves it is 0.
    return total > 0.0f ? sum / total : 0.0f;
}

}  // namespace loglark_content
