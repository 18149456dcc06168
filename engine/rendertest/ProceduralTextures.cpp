/*
 * Paints test textures from formulas alone, so the same size gives the same pixels on every run.
 * Each painter makes a Texture, takes its pixel buffer once and fills it through Put. Bark,
 * Backdrop and Clouds build on Noise, passing a period equal to their horizontal scale so that the
 * pattern joins up where u wraps from 1 to 0.
 */
#include "engine/rendertest/ProceduralTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// Scrambles a lattice point into a repeatable value from 0 to 1. The arithmetic is unsigned so
// that overflow wraps and negative coordinates work.
float Hash(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

// Eases 0..1 with zero slope at both ends, so that noise cells meet without creases; 0.25 becomes
// about 0.156.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Does no bounds check: x, y and `width` must match the buffer.
void Put(std::vector<std::uint8_t>& px, int width, int x, int y, const Color& c) {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4u;
    px[i] = static_cast<std::uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255.0f));
    px[i + 1] = static_cast<std::uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255.0f));
    px[i + 2] = static_cast<std::uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255.0f));
    px[i + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// Blends the hashes of the four surrounding lattice points. Only x repeats, and only for a period
// above 0. With period 6, column 6 wraps to 0 and column -1 to 5; the second % is needed because
// C++ gives -1 % 6 as -1.
float ProceduralTextures::Noise(float x, float y, int period) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = Smooth(x - static_cast<float>(x0)), fy = Smooth(y - static_cast<float>(y0));
    auto wrap = [period](int v) { return period > 0 ? ((v % period) + period) % period : v; };
    const float a = Hash(wrap(x0), y0), b = Hash(wrap(x0 + 1), y0);
    const float c = Hash(wrap(x0), y0 + 1), d = Hash(wrap(x0 + 1), y0 + 1);
    return (a + (b - a) * fx) * (1.0f - fy) + (c + (d - c) * fx) * fy;
}

std::shared_ptr<Texture> ProceduralTextures::Bark(int width, int height) {
    auto t = std::make_shared<Texture>("Bark", width, height);
    auto& px = t->MutablePixels();
    const Color light{0.55f, 0.38f, 0.22f, 1}, dark{0.24f, 0.15f, 0.08f, 1};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(width);
            const float v = static_cast<float>(y) / static_cast<float>(height);
            // Grooves run along the trunk (v), wobbling a little; knots come from coarse noise.
            const float wobble = Noise(u * 6.0f, v * 3.0f, 6) * 0.6f;
            // Twelve whole waves fit across the width and the wobble has period 6, so the grooves
            // meet at the side edges.
            const float groove = 0.5f + 0.5f * std::sin((u * 12.0f + wobble) * 2.0f * Mathf::PI);
            const float grain = Noise(u * 48.0f, v * 8.0f, 48);
            // The weights add up to 1, so k runs from 0.25 to 1; groove and grain both at 0.5 give
            // 0.4875.
            float k = 0.25f + 0.55f * groove * groove + 0.2f * grain;
            k = std::clamp(k, 0.0f, 1.0f);
            Put(px, width, x, y, LerpColor(dark, light, k));
        }
    t->wrapMode = WrapMode::Repeat;
    return t;
}

std::shared_ptr<Texture> ProceduralTextures::Coin(int size) {
    auto t = std::make_shared<Texture>("Coin", size, size);
    auto& px = t->MutablePixels();
    const Color gold{1.0f, 0.80f, 0.20f, 1}, deep{0.80f, 0.52f, 0.08f, 1}, shine{1.0f, 0.95f, 0.70f, 1};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured from pixel centres, which keeps the coin symmetric: at size 4 the columns
            // sit at -0.75, -0.25, 0.25 and 0.75.
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            Color c = r > 0.78f ? deep : gold;
            if (r < 0.5f && std::fabs(dx) < 0.12f) c = deep;  // the mark in the middle
            // Row 0 is the bottom, so this highlight falls on the upper left.
            if (dx < -0.2f && dy > 0.2f && r < 0.7f) c = LerpColor(c, shine, 0.6f);
            // (1 - r) * size / 2 is the distance to the rim in pixels: full alpha from one pixel
            // inside, zero at the rim and in the corners.
            c.a = std::clamp((1.0f - r) * static_cast<float>(size) * 0.5f, 0.0f, 1.0f);  // soft edge
            Put(px, size, x, y, c);
        }
    return t;
}

std::shared_ptr<Texture> ProceduralTextures::Backdrop(int width, int height) {
    auto t = std::make_shared<Texture>("Backdrop", width, height);
    auto& px = t->MutablePixels();
    const Color top{0.25f, 0.45f, 0.80f, 1}, haze{0.80f, 0.88f, 0.95f, 1};
    const Color farHill{0.45f, 0.62f, 0.70f, 1}, nearHill{0.22f, 0.45f, 0.28f, 1};
    for (int x = 0; x < width; ++x) {
        const float u = static_cast<float>(x) / static_cast<float>(width);
        // The far ridge stays within 0.45 to 0.63 and the near one within 0.28 to 0.44, so the
        // near hills never cover the far ones completely.
        const float farTop = 0.45f + 0.18f * Noise(u * 5.0f, 0.5f, 5);
        const float nearTop = 0.28f + 0.16f * Noise(u * 9.0f, 3.5f, 9);
        for (int y = 0; y < height; ++y) {
            const float v = static_cast<float>(y) / static_cast<float>(height);
            // Hill edges are blended over a pixel so that they stay smooth when magnified.
            const float step = 1.0f / static_cast<float>(height);
            // Painted back to front: sky, far hills, near hills. Each hill's weight is 0.5 at its
            // ridge, 1 half a pixel below and 0 half a pixel above.
            Color c = LerpColor(haze, top, v);
            c = LerpColor(c, LerpColor(farHill, haze, 0.25f * std::min(v / farTop, 1.0f)),
                          std::clamp((farTop - v) / step + 0.5f, 0.0f, 1.0f));
            c = LerpColor(c, LerpColor(nearHill * 0.8f, nearHill, std::min(v / nearTop, 1.0f)),
                          std::clamp((nearTop - v) / step + 0.5f, 0.0f, 1.0f));
            // Set outright, so that scaling nearHill by 0.8 cannot leave the hills partly
            // transparent.
            c.a = 1.0f;
            Put(px, width, x, y, c);
        }
    }
    t->wrapMode = WrapMode::Repeat;
    return t;
}

std::shared_ptr<Texture> ProceduralTextures::Clouds(int width, int height) {
    auto t = std::make_shared<Texture>("Clouds", width, height);
    auto& px = t->MutablePixels();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(width);
            const float v = static_cast<float>(y) / static_cast<float>(height);
            // The offset of 7 makes the finer layer read other lattice rows than the coarse one,
            // so the two do not line up.
            float n = 0.6f * Noise(u * 8.0f, v * 2.0f, 8) + 0.4f * Noise(u * 16.0f, v * 4.0f + 7.0f, 16);
            n *= std::sin(v * Mathf::PI);  // fades out at the top and bottom
            // Noise up to 0.3 is clear sky and from 0.7 solid cloud; 0.5 gives half alpha.
            const float a = std::clamp((n - 0.3f) * 2.5f, 0.0f, 1.0f);
            Put(px, width, x, y, Color(1, 1, 1, a));
        }
    t->wrapMode = WrapMode::Repeat;
    return t;
}

}  // namespace engine
