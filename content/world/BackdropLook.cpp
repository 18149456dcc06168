/*
 * Paints one 1024 x 512 picture per map in code and hangs it behind the scene as a sprite. Picture
 * picks a scene painter by conceptId; the painter lays down a backdrop, then land, props and mist
 * roughly from far to near, so what comes later covers what came before. The outlines come from
 * small height functions (Ridge, Bumps, Firs, Peaks) that turn x and a seed into a y, and Land or
 * FillBelow fills beneath them. Picture keeps the result in LookCache, so Prepare can paint ahead
 * of Build; FitToCamera then places and scales the finished object.
 */
#include "content/world/BackdropLook.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "content/world/LookCache.h"
#include "content/world/LookKit.h"
#include "content/world/Painter.h"
#include "content/world/SkyLook.h"
#include "content/world/SkyTint.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace loglark_content {

using namespace engine;

namespace {

// Width to height must stay 2:1 like kWidth to kHeight: Build derives the sprite's scale from the
// width alone, 1024 / 64 = 16 pixels per unit, and the height follows as 512 / 16 = 32 units.
constexpr int kTexWidth = 1024;
constexpr int kTexHeight = 512;

Color H(unsigned rgb) { return LookKit::Hex(rgb); }
// The clamp lets callers pass a weight that strays outside 0..1: the rock of the Fjord walls uses
// noise * 1.3 - 0.15, which can go below zero and would otherwise push the colour past its two
// ends.
Color Mix(const Color& a, const Color& b, float t) { return LerpColor(a, b, std::clamp(t, 0.0f, 1.0f)); }
// An eased step: 0 up to a, 1 from b on, with flat ends so that no edge shows where a blend
// starts. A quarter of the way it gives 0.0625 * 2.5 = 0.156, halfway 0.5. Keep a below b; equal
// values would divide by zero.
float Smooth(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

constexpr float W = static_cast<float>(kTexWidth);
constexpr float Hh = static_cast<float>(kTexHeight);
// The horizon, a third of the way up.
constexpr float kHorizon = Hh / 3.0f;

// A rolling line: `base` plus up to `amp` pixels of smooth noise, `features` bumps across.
float Ridge(float x, float base, float amp, float features, int seed, int octaves = 4) {
    return base + amp * Painter::Fbm(x / W * features, 0.5f, octaves, 0, seed);
}

// Round tree tops (or puffs): the highest of jittered half-discs along the line.
float Bumps(float x, float base, float spacing, float radius, int seed) {
    // Stands for no disc at all. Where none covers x this is what the caller gets, a height far
    // below the picture's foot, so a gap between two trees is possible.
    float top = -1e9f;
    // Five cells are searched, two on either side of the one holding x. A centre strays at most
    // 0.3 of a cell, so a disc outside the window is at least 2.2 spacings away. Radii go up to
    // 1.3 * radius and must stay under that, or tops get cut at cell borders: for 40 and 40 it is
    // 52 against 88.
    const int i0 = static_cast<int>(std::floor(x / spacing)) - 2;
    for (int i = i0; i <= i0 + 4; ++i) {
        const float cx = (static_cast<float>(i) + 0.5f + (Painter::Hash(i, 1, seed) - 0.5f) * 0.6f) * spacing;
        const float r = radius * (0.7f + 0.6f * Painter::Hash(i, 2, seed));
        const float lift = base + radius * 0.6f * Painter::Hash(i, 3, seed);
        const float dx = x - cx;
        if (std::fabs(dx) < r) top = std::max(top, lift + std::sqrt(r * r - dx * dx));
    }
    return top;
}

// Pointed firs: the highest of jittered triangles with a little tiering.
float Firs(float x, float base, float spacing, float height, int seed) {
    float top = -1e9f;
    const int i0 = static_cast<int>(std::floor(x / spacing)) - 2;
    for (int i = i0; i <= i0 + 4; ++i) {
        const float cx = (static_cast<float>(i) + 0.5f + (Painter::Hash(i, 4, seed) - 0.5f) * 0.8f) * spacing;
        const float h = height * (0.6f + 0.6f * Painter::Hash(i, 5, seed));
        const float dx = std::fabs(x - cx);
        const float tier = 0.08f * h * (0.5f + 0.5f * exact::Sin(dx * 0.9f));
        // A fir falls 2.6 pixels per pixel sideways: one 120 high stands 68 over base at 20 pixels
        // from its stem, less up to 9.6 for the tiers. Nothing stops the slope at base, so the
        // line may dip below it between trees.
        top = std::max(top, base + h - dx * 2.6f - tier);
    }
    return top;
}

// Smooth peaks (karst, mountains, dunes): the highest of bell curves.
float Peaks(float x, float base, float spacing, float height, float width, int seed, float sharp = 2.0f) {
    float top = base;
    // Seven cells here, since a bell has no hard edge. With the widths and spacings used by the
    // scenes below, one outside this window has faded to about a pixel or less, so dropping it
    // leaves no visible step.
    const int i0 = static_cast<int>(std::floor(x / spacing)) - 3;
    for (int i = i0; i <= i0 + 6; ++i) {
        const float cx = (static_cast<float>(i) + 0.5f + (Painter::Hash(i, 6, seed) - 0.5f) * 0.7f) * spacing;
        const float h = height * (0.5f + 0.7f * Painter::Hash(i, 7, seed));
        const float w = width * (0.7f + 0.6f * Painter::Hash(i, 8, seed));
        const float d = std::fabs(x - cx) / w;
        // One width from its centre a bell has dropped to 1/e, about 37% of its height, whatever
        // sharp is. With sharp at 1 the top is a needle point, at 2 a rounded hill, above that
        // flatter with steeper sides. d must not be negative, because a power such as 1.4 has no
        // real value there.
        top = std::max(top, base + h * exact::Exp(-exact::Pow(d, sharp)));
    }
    return top;
}

// A layer of land: a colour that darkens a touch towards its foot and fades into the haze
// with distance (0 near .. 1 far).
void Land(Painter& p, const std::function<float(float)>& top, const Color& c, const Color& haze, float far) {
    // Three quarters is the most haze a layer can get, so even at far = 1 a quarter of its own
    // colour is left.
    const Color base = Mix(c, haze, far * 0.75f);
    p.FillBelow(top, [&](float, float y, float height) {
        // The position is relative to the column's own height, so the dark foot reaches higher
        // under a hill than in a dip. The max with 1 avoids dividing by zero in a column of no
        // height.
        const float t = std::clamp(y / std::max(height, 1.0f), 0.0f, 1.0f);
        return Mix(LookKit::Shade(base, -0.12f), base, t);
    });
}

void Clouds(Painter& p, int count, float y0, float y1, const Color& c, int seed, float size = 1.0f) {
    for (int i = 0; i < count; ++i) {
        const float cx = W * Painter::Hash(i, 11, seed);
        const float cy = y0 + (y1 - y0) * Painter::Hash(i, 12, seed);
        const float s = size * (40.0f + 50.0f * Painter::Hash(i, 13, seed));
        for (int k = 0; k < 5; ++k) {
            // Five puffs sit side by side from -0.9s to 0.9s, the outermost shrunk to 64% so that
            // the cloud tapers. Each is raised by 0.3r and squashed to 0.7r, which puts its
            // underside 0.4r below cy; the wide flat ellipse after the loop ties them together.
            const float ox = (static_cast<float>(k) - 2.0f) * s * 0.45f;
            const float r = s * (0.45f + 0.3f * Painter::Hash(i, 14 + k, seed)) *
                            (1.0f - std::fabs(static_cast<float>(k) - 2.0f) * 0.18f);
            p.Ellipse(cx + ox, cy + r * 0.3f, r, r * 0.7f, c, 2.0f);
        }
        p.Ellipse(cx, cy, s * 1.1f, s * 0.22f, c, 2.0f);
    }
}

void Stars(Painter& p, int count, float y0, int seed, float alpha) {
    for (int i = 0; i < count; ++i) {
        const float x = W * Painter::Hash(i, 21, seed), y = y0 + (Hh - y0) * Painter::Hash(i, 22, seed);
        const float r = 0.8f + 1.4f * Painter::Hash(i, 23, seed) * Painter::Hash(i, 24, seed);
        p.Disc(x, y, r, Color(1, 1, 1, alpha * (0.5f + 0.5f * Painter::Hash(i, 25, seed))), 1.0f);
    }
}

void Sky(Painter& p, const SkyColors& sky, const Color& top) {
    // Plain fog colour from the foot to the horizon, sky colour at 55% of the height, the scene's
    // own top colour at the upper edge. Land mixes far layers towards the same fog, so they sink
    // into this band.
    p.VerticalGradient({{0.0f, sky.fog}, {kHorizon / Hh, sky.fog}, {0.55f, sky.sky}, {1.0f, top}});
}

void Woods(Painter& p, const SkyColors& s) {
    Sky(p, s, H(0x5AB4EC));
    Clouds(p, 7, Hh * 0.6f, Hh * 0.9f, Color(1, 1, 1, 0.85f), 1);
    Land(
        p, [](float x) { return Ridge(x, kHorizon + 40, 70, 4, 2); }, H(0x6A9AA8), s.fog, 0.8f);
    Land(
        p, [](float x) { return Bumps(x, kHorizon + 10, 30, 30, 3); }, H(0x4E8A5A), s.fog, 0.5f);
    Land(
        p, [](float x) { return Firs(x, kHorizon - 40, 38, 120, 4); }, H(0x2E6A3E), s.fog, 0.2f);
    Land(
        p, [](float x) { return Bumps(x, kHorizon - 90, 40, 40, 5); }, H(0x3E7A3A), s.fog, 0.0f);
}

void Island(Painter& p, const SkyColors& s) {
    Sky(p, s, H(0x3AA8E8));
    Clouds(p, 6, Hh * 0.62f, Hh * 0.92f, Color(1, 1, 1, 0.9f), 11);
    // The sea, with light on it.
    p.Shade(0, 0, kTexWidth, static_cast<int>(kHorizon + 8), [](float x, float y, Color& c) {
        const float t = y / (kHorizon + 8.0f);
        c = Mix(H(0x1E7AB8), H(0x6ACDE8), t);
        // Noise sampled at x / 14 but y / 3 comes out as wide, thin streaks, and values below 0.82
        // give no glint. Multiplying by t afterwards makes the light strongest at the horizon and
        // nil at the foot.
        const float glint = Smooth(0.82f, 0.95f, Painter::Noise(x / 14.0f, y / 3.0f, 0, 12));
        c = Mix(c, H(0xE8FAFF), glint * 0.6f * t);
        c.a = 1.0f;
    });
    // A far island with a peak, and a near one with moai and palms.
    Land(
        p, [](float x) { return Peaks(x - 600, kHorizon - 4, 900, 120, 160, 13, 1.6f); }, H(0x5A9A7A), s.fog, 0.7f);
    Land(
        p, [](float x) { return Ridge(x, kHorizon - 60, 40, 3, 14); }, H(0xE8D4A0), s.fog, 0.1f);
    // Moai stand in a row on the far shore.
    const Color moai = Mix(H(0x6A5E56), s.fog, 0.35f);
    for (int i = 0; i < 6; ++i) {
        const float cx = 470.0f + static_cast<float>(i) * 26.0f, base = kHorizon + 8.0f,
                    h = 24.0f + 4.0f * static_cast<float>(i % 2);
        p.Polygon({{cx - 6, base}, {cx + 6, base}, {cx + 5, base + h}, {cx - 5, base + h}}, moai);
        p.Polygon({{cx + 4, base + h * 0.75f}, {cx + 9, base + h * 0.45f}, {cx + 5, base + h * 0.4f}}, moai);
    }
    // Palms on the near beach: curved stems and drooping fronds.
    for (int i = 0; i < 5; ++i) {
        const float x0 = 40.0f + static_cast<float>(i) * 230.0f + 60.0f * Painter::Hash(i, 1, 16);
        const float h = 90.0f + 50.0f * Painter::Hash(i, 2, 16), lean = (i % 2 ? 1.0f : -1.0f) * 22.0f;
        const float base = kHorizon - 60.0f;
        const Color stem = H(0x5A4A3A), frond = H(0x2E6A3A);
        float px = x0, py = base;
        for (int k = 1; k <= 10; ++k) {
            const float t = static_cast<float>(k) / 10.0f;
            // Height grows evenly with t but the lean with its square, so the stem leaves the sand
            // upright and bends near the top: halfway up it has moved 5.5 of its 22 pixels.
            const float nx = x0 + lean * t * t, ny = base + h * t;
            p.Line(px, py, nx, ny, 6.0f - 2.5f * t, stem);
            px = nx;
            py = ny;
        }
        for (int f = 0; f < 7; ++f) {
            // Seven fronds fan from -0.2 to pi + 0.2 radians, a half circle that dips a little
            // below level at both ends. They start at px, py, which the stem loop has left at the
            // stem's top.
            const float a = -0.2f + static_cast<float>(f) * (Mathf::PI + 0.4f) / 6.0f;
            float fx = px, fy = py;
            for (int k = 1; k <= 6; ++k) {
                const float t = static_cast<float>(k) / 6.0f;
                const float nx = px + exact::Cos(a) * 46.0f * t, ny = py + exact::Sin(a) * 22.0f * t - 20.0f * t * t;
                p.Line(fx, fy, nx, ny, 5.0f - 3.0f * t, frond);
                fx = nx;
                fy = ny;
            }
        }
    }
    Land(
        p, [](float x) { return Ridge(x, kHorizon - 80, 20, 3, 17); }, H(0xD8C490), s.fog, 0.0f);
}

void Dunes(Painter& p, const SkyColors& s) {
    Sky(p, s, H(0xE8A060));
    Clouds(p, 3, Hh * 0.7f, Hh * 0.9f, Color(1, 0.96f, 0.9f, 0.6f), 21, 1.3f);
    // Pyramids far off.
    for (int i = 0; i < 3; ++i) {
        const float cx = 300.0f + static_cast<float>(i) * 110.0f, h = 90.0f - 20.0f * static_cast<float>(i);
        p.Polygon({{cx - h * 1.2f, kHorizon}, {cx, kHorizon + h}, {cx + h * 1.2f, kHorizon}},
                  Mix(H(0xC8A070), s.fog, 0.55f));
        p.Polygon({{cx, kHorizon + h}, {cx + h * 1.2f, kHorizon}, {cx + h * 0.3f, kHorizon}},
                  Mix(H(0xA88050), s.fog, 0.5f));
    }
    Land(
        p, [](float x) { return Peaks(x, kHorizon - 10, 260, 60, 180, 22, 1.4f); }, H(0xE8B870), s.fog, 0.6f);
    Land(
        p, [](float x) { return Peaks(x, kHorizon - 50, 220, 70, 140, 23, 1.2f); }, H(0xE0A050), s.fog, 0.3f);
    Land(
        p, [](float x) { return Peaks(x, kHorizon - 90, 300, 60, 200, 24, 1.1f); }, H(0xC88A3A), s.fog, 0.0f);
    // Saguaros on the near dune: a stem and an arm or two turned up.
    const Color cactus = H(0x7A8A3A);
    for (int i = 0; i < 4; ++i) {
        const float cx = 100.0f + static_cast<float>(i) * 260.0f + 60.0f * Painter::Hash(i, 3, 25);
        // The same Peaks arguments as the near dune above, so that the cactus stands on the drawn
        // line; change one and the other must follow. Taking off 4 pixels buries its foot.
        const float base = Peaks(cx, kHorizon - 90, 300, 60, 200, 24, 1.1f) - 4.0f;
        const float h = 46.0f + 22.0f * Painter::Hash(i, 4, 25);
        p.RoundRect(cx - 6, base, cx + 6, base + h, 6, cactus);
        for (int side = -1; side <= 1; side += 2) {
            if (side > 0 && i % 2) continue;
            const float y = base + h * (0.35f + 0.15f * Painter::Hash(i, 5 + side, 25));
            const float sx = static_cast<float>(side);
            p.RoundRect(std::min(cx, cx + sx * 16.0f), y, std::max(cx, cx + sx * 16.0f), y + 9, 4.5f, cactus);
            p.RoundRect(cx + sx * 16.0f - 4.5f, y, cx + sx * 16.0f + 4.5f, y + h * 0.45f, 4.5f, cactus);
        }
    }
}

void Bamboo(Painter& p, const SkyColors& s) {
    Sky(p, s, H(0x8ACCB8));
    Land(
        p, [](float x) { return Peaks(x, kHorizon + 20, 120, 210, 40, 31, 2.2f); }, H(0x8AB8A8), s.fog, 0.85f);
    // Laid between two layers, the mist veils the sky and peaks already drawn and leaves the
    // nearer ones clear. It is at half strength up to the horizon and gone 70 pixels above it.
    p.Shade(
        [](float, float y, Color& c) { c = Mix(c, H(0xE8F4EE), (1.0f - Smooth(kHorizon, kHorizon + 70, y)) * 0.5f); });
    Land(
        p, [](float x) { return Peaks(x, kHorizon - 10, 150, 170, 45, 32, 2.0f); }, H(0x5E9A7A), s.fog, 0.55f);
    p.Shade([](float, float y, Color& c) {
        c = Mix(c, H(0xE8F4EE), (1.0f - Smooth(kHorizon - 40, kHorizon + 30, y)) * 0.5f);
    });
    Land(
        p, [](float x) { return Ridge(x, kHorizon - 60, 40, 5, 33); }, H(0x3E7A4E), s.fog, 0.2f);
    // Bamboo stems at both sides, with their nodes and leaves.
    for (int i = 0; i < 14; ++i) {
        const bool left = i < 7;
        const float x = left ? 20.0f + static_cast<float>(i) * 26.0f : W - 20.0f - static_cast<float>(i - 7) * 26.0f;
        const Color c = Mix(H(0x3E7A2E), H(0x6AA83E), Painter::Hash(i, 1, 34));
        p.Line(x, 0, x + 6.0f * (left ? 1.0f : -1.0f), Hh, 9.0f, c);
        for (float y = 40; y < Hh; y += 70.0f + 20.0f * Painter::Hash(i, 2, 34))
            p.Line(x - 7, y, x + 7, y, 3.0f, LookKit::Shade(c, -0.25f));
        for (int k = 0; k < 3; ++k) {
            const float y = Hh * (0.55f + 0.15f * static_cast<float>(k)) + 20.0f * Painter::Hash(i, k, 35);
            const float dir = (left ? 1.0f : -1.0f) * (k % 2 ? 1.0f : -1.0f);
            p.Ellipse(x + dir * 26.0f, y - 6.0f, 26.0f, 6.0f, LookKit::Shade(c, 0.1f), 1.5f);
        }
    }
}

void Fjord(Painter& p, const SkyColors& s) {
    Sky(p, s, H(0x6A98D8));
    // Faint bands of aurora.
    p.Shade(0, static_cast<int>(Hh * 0.55f), kTexWidth, kTexHeight, [](float x, float y, Color& c) {
        // A bell across the height, 26 pixels wide, whose centre weaves between 72% and 84% of the
        // picture. Shading starts at 55%, at least 87 pixels below the centre, where the bell is
        // close to zero, so the cut does not show.
        const float band = exact::Exp(-exact::Pow((y - Hh * (0.78f + 0.06f * exact::Sin(x / 140.0f))) / 26.0f, 2.0f));
        c = Mix(c, H(0x9AF0D0), band * 0.35f);
    });
    // Far mountains of blue rock with snow on their heights only.
    auto far = [](float x) { return Peaks(x, kHorizon + 10, 150, 170, 60, 41, 1.2f); };
    p.FillBelow(far, [&](float x, float y, float) {
        const Color rock = Mix(H(0x6A7A9A), s.fog, 0.45f);
        // Snow starts 105 to 123 pixels over the horizon, while single peaks top out between 95
        // and 214 over it. A low one therefore stays bare rock.
        const float snowLine = kHorizon + 105.0f + 18.0f * Painter::Noise(x / 14.0f, 0.3f, 0, 42);
        const float shade = Painter::Fbm(x / 40.0f, y / 60.0f, 3, 0, 48);
        return Mix(Mix(rock, LookKit::Shade(rock, -0.15f), shade * 0.4f), H(0xF4F8FF),
                   Smooth(snowLine - 4.0f, snowLine + 4.0f, y));
    });
    // The water of the fjord.
    p.Shade(0, 0, kTexWidth, static_cast<int>(kHorizon), [](float x, float y, Color& c) {
        c = Mix(H(0x3A5A80), H(0x8AB0D0), y / kHorizon);
        c = Mix(c, H(0xE0F0FF), Smooth(0.85f, 0.95f, Painter::Noise(x / 20.0f, y / 2.5f, 0, 43)) * 0.5f);
        c.a = 1.0f;
    });
    // Floes of ice on the water.
    for (int i = 0; i < 5; ++i) {
        const float cx = 300.0f + static_cast<float>(i) * 110.0f + 40.0f * Painter::Hash(i, 1, 46);
        const float w = 18.0f + 14.0f * Painter::Hash(i, 2, 46), y = kHorizon - 8.0f - 30.0f * Painter::Hash(i, 3, 46);
        p.RoundRect(cx - w, y, cx + w, y + 6, 3, H(0xE8F4FF));
        p.RoundRect(cx - w * 0.9f, y - 3, cx + w * 0.9f, y, 2, H(0x9AC0E0));
    }
    // Steep dark walls on either side, snow along their rims.
    auto walls = [](float x) {
        // Each side is a slope plus noise. The left base falls from 60 over the horizon to about
        // 53 under it at the middle, the right one climbs from 50 under to about 104 over, which
        // leaves the middle open for the water and the far mountains.
        return x < W * 0.5f ? Ridge(x, kHorizon + 60 - x * 0.22f, 50, 4, 44)
                            : Ridge(x, kHorizon - 50 + (x - W * 0.5f) * 0.3f, 50, 4, 45);
    };
    p.FillBelow(walls, [](float x, float y, float top) {
        const Color rock = Mix(H(0x2E3A52), H(0x4E5E7C), Painter::Fbm(x / 60.0f, y / 90.0f, 3, 0, 47) * 1.3f - 0.15f);
        return Mix(rock, H(0xE8F2FF), Smooth(top - 10.0f, top - 4.0f, y));
    });
}

void Volcano(Painter& p, const SkyColors& s) {
    Sky(p, s, H(0x3A1E2A));
    // Smoke rising from the crater.
    for (int i = 0; i < 9; ++i) {
        const float t = static_cast<float>(i) / 8.0f;
        // Later puffs are higher, wider (40 to 100 pixels) and thinner (alpha 0.55 to 0.25), and t
        // * t carries them off to the right. They are drawn before the cone so that it covers the
        // lower part of the first ones.
        p.Disc(W * 0.55f + 60.0f * t * t + 20.0f * exact::Sin(t * 5.0f), kHorizon + 250 + 170 * t, 40 + 60 * t,
               Color(0.25f, 0.18f, 0.2f, 0.55f - 0.3f * t), 12.0f);
    }
    auto cone = [](float x) {
        const float d = std::fabs(x - W * 0.55f);
        return kHorizon + 250.0f - std::max(0.0f, d - 40.0f) * 0.8f - 10.0f * Painter::Noise(x / 30.0f, 1, 0, 51);
    };
    Land(p, cone, H(0x4A2A2A), s.fog, 0.4f);
    // The glowing crater and lava running down.
    p.Ellipse(W * 0.55f, kHorizon + 248, 44, 8, H(0xFFB040), 2.0f);
    for (int i = 0; i < 3; ++i) {
        const float x0 = W * 0.55f - 30.0f + 30.0f * static_cast<float>(i);
        float x = x0;
        for (float y = kHorizon + 245; y > kHorizon + 30; y -= 6.0f) {
            // Each 6-pixel step wanders by up to 5 pixels and drifts by 5% of the stream's
            // starting offset: the outer two spread by 1.5 a step, the middle one has no drift.
            // The noise row is the stream's index, which keeps the three from wandering alike.
            const float nx =
                x + (Painter::Noise(y / 30.0f, static_cast<float>(i), 0, 52) - 0.5f) * 10.0f + (x0 - W * 0.55f) * 0.05f;
            p.Line(x, y, nx, y - 6.0f, 6.0f - (kHorizon + 245 - y) * 0.015f, H(0xFF7A1E));
            x = nx;
        }
    }
    Land(
        p, [](float x) { return Ridge(x, kHorizon - 30, 60, 8, 53, 5); }, H(0x2A1A1C), s.fog, 0.15f);
    Land(
        p, [](float x) { return Peaks(x, kHorizon - 80, 110, 70, 20, 54, 1.0f); }, H(0x1A1012), s.fog, 0.0f);
    // Embers in the air.
    for (int i = 0; i < 40; ++i)
        p.Disc(W * Painter::Hash(i, 1, 55), kHorizon + (Hh - kHorizon) * Painter::Hash(i, 2, 55), 1.5f,
               Color(1.0f, 0.6f, 0.2f, 0.8f));
}

void Marsh(Painter& p, const SkyColors& s) {
    Sky(p, s, H(0x7A988A));
    Land(
        p, [](float x) { return Bumps(x, kHorizon + 10, 40, 32, 61); }, H(0x5A7A6A), s.fog, 0.75f);
    // Dead trees: crooked trunks with bare limbs.
    for (int i = 0; i < 5; ++i) {
        const float x = 80.0f + static_cast<float>(i) * 210.0f + 60.0f * Painter::Hash(i, 1, 62);
        const float h = 150.0f + 80.0f * Painter::Hash(i, 2, 62);
        const Color c = Mix(H(0x2A3A30), s.fog, 0.35f);
        p.Line(x, kHorizon - 20, x + 10, kHorizon + h, 12, c);
        p.Line(x + 6, kHorizon + h * 0.6f, x + 50, kHorizon + h * 0.85f, 6, c);
        p.Line(x + 4, kHorizon + h * 0.75f, x - 40, kHorizon + h * 0.95f, 5, c);
        p.Line(x + 30, kHorizon + h * 0.75f, x + 38, kHorizon + h * 0.95f, 3, c);
    }
    // Mist over the water.
    p.Shade(0, 0, kTexWidth, static_cast<int>(kHorizon + 140), [](float x, float y, Color& c) {
        const float mist = Smooth(0.3f, 0.7f, Painter::Fbm(x / 160.0f, y / 40.0f, 3, 0, 63)) *
                           (1.0f - Smooth(kHorizon, kHorizon + 140, y));
        c = Mix(c, H(0xD8E4DA), mist * 0.6f);
    });
    // The water must follow the mist: it sets the colour outright below kHorizon - 30, so the mist
    // is left on the trees and the bank above that line.
    p.Shade(0, 0, kTexWidth, static_cast<int>(kHorizon - 30), [](float x, float y, Color& c) {
        c = Mix(H(0x2E463E), H(0x5A7A6A), y / kHorizon);
        c = Mix(c, H(0xA8C0B0), Smooth(0.8f, 0.95f, Painter::Noise(x / 24.0f, y / 2.0f, 0, 64)) * 0.4f);
        c.a = 1.0f;
    });
    Land(
        p,
        [](float x) {
            // Reeds along the near bank.
            const float blade = 0.5f + 0.5f * exact::Sin(x * 0.7f + Painter::Noise(x / 9.0f, 0, 0, 65) * 6.0f);
            return kHorizon - 60 + 50.0f * blade * blade * Painter::Noise(x / 40.0f, 1, 0, 66);
        },
        H(0x3A5A30), s.fog, 0.0f);
}

void Temple(Painter& p, const SkyColors& s) {
    Sky(p, s, H(0xC8A8E8));
    // Floating islands, each with a pagoda.
    for (int i = 0; i < 3; ++i) {
        const float cx = 180.0f + static_cast<float>(i) * 330.0f,
                    cy = kHorizon + 120.0f + 60.0f * Painter::Hash(i, 1, 71);
        const float far = 0.3f + 0.2f * static_cast<float>(i % 2);
        const Color rock = Mix(H(0x8A7A8A), s.fog, far), roof = Mix(H(0xB83A3A), s.fog, far),
                    wall = Mix(H(0xF0E0D0), s.fog, far);
        p.Polygon({{cx - 70, cy}, {cx + 70, cy}, {cx + 20, cy - 60}, {cx - 10, cy - 80}, {cx - 40, cy - 50}}, rock);
        p.Ellipse(cx, cy + 4, 72, 10, Mix(H(0x7AB86A), s.fog, far));
        for (int t = 0; t < 3; ++t) {
            // A storey sits 28 above the last and is 8 narrower. Its roof ends 30 over y, 2 past
            // the next storey's floor, so no gap shows; the third roof ends at cy + 94,
            // overlapping the spire that starts at cy + 92.
            const float y = cy + 8.0f + 28.0f * static_cast<float>(t), w = 34.0f - 8.0f * static_cast<float>(t);
            p.RoundRect(cx - w * 0.6f, y, cx + w * 0.6f, y + 18, 2, wall);
            p.Polygon({{cx - w - 10, y + 16}, {cx + w + 10, y + 16}, {cx + w * 0.5f, y + 30}, {cx - w * 0.5f, y + 30}},
                      roof);
        }
        p.Line(cx, cy + 92, cx, cy + 112, 3, roof);
    }
    // A sea of clouds below.
    for (int layer = 0; layer < 3; ++layer) {
        const float base = kHorizon + 30.0f - 45.0f * static_cast<float>(layer);
        const Color c = Mix(H(0xFFFFFF), H(0xF0D8E8), 0.3f * static_cast<float>(layer));
        p.FillBelow([base, layer](float x) { return Bumps(x, base, 38, 34, 72 + layer); },
                    [c](float, float, float) { return c; });
    }
}

void Caverns(Painter& p, const SkyColors& s) {
    // A glow deep in the cave behind, walls closing in.
    p.VerticalGradient({{0.0f, H(0x1A1430)}, {0.35f, s.fog}, {0.55f, H(0x3A2E60)}, {1.0f, H(0x140E26)}});
    p.Ellipse(W * 0.5f, kHorizon + 60, 300, 130, Color(0.55f, 0.4f, 0.9f, 0.35f), 80.0f);
    Land(
        p, [](float x) { return Peaks(x, kHorizon - 20, 90, 120, 22, 81, 1.0f); }, H(0x3A3058), s.fog, 0.4f);
    // Stalactites from the roof (its edge worked out once a column).
    std::vector<float> roof(static_cast<std::size_t>(kTexWidth));
    for (int x = 0; x < kTexWidth; ++x)
        roof[static_cast<std::size_t>(x)] = Hh - 40.0f - Peaks(static_cast<float>(x) + 0.5f, 0, 60, 150, 14, 82, 1.0f);
    p.Shade(0, static_cast<int>(Hh * 0.4f), kTexWidth, kTexHeight, [&roof](float x, float y, Color& c) {
        const float edge = roof[static_cast<std::size_t>(x)];
        if (y > edge - 1.0f) c = Mix(c, H(0x1E1836), std::clamp((y - edge) + 0.5f, 0.0f, 1.0f));
    });
    // Clusters of glowing crystals.
    for (int i = 0; i < 9; ++i) {
        const float cx = 60.0f + static_cast<float>(i) * 115.0f + 40.0f * Painter::Hash(i, 1, 83);
        const float cy = kHorizon - 30.0f + 60.0f * Painter::Hash(i, 2, 83);
        const Color c = Painter::Hash(i, 3, 83) > 0.5f ? H(0x8AE8FF) : H(0xD08AFF);
        p.Disc(cx, cy + 20, 50, Color(c.r, c.g, c.b, 0.25f), 40.0f);
        for (int k = 0; k < 4; ++k) {
            // Measured from upright, hence sine for x and cosine for y: four shards lean at -0.6,
            // -0.2, 0.2 and 0.6 radians.
            const float a = -0.6f + 0.4f * static_cast<float>(k);
            const float len = 30.0f + 30.0f * Painter::Hash(i, k + 4, 83);
            const float bx = cx + static_cast<float>(k - 2) * 8.0f;
            p.Polygon({{bx - 6, cy},
                       {bx + 6, cy},
                       {bx + 6 + exact::Sin(a) * len, cy + exact::Cos(a) * len},
                       {bx + exact::Sin(a) * (len + 12), cy + exact::Cos(a) * (len + 12)},
                       {bx - 6 + exact::Sin(a) * len, cy + exact::Cos(a) * len}},
                      LookKit::Shade(c, static_cast<float>(k % 2) * 0.3f));
        }
    }
    Land(
        p, [](float x) { return Ridge(x, kHorizon - 60, 50, 6, 84); }, H(0x241C3E), s.fog, 0.0f);
}

void Ruins(Painter& p, const SkyColors& s) {
    Sky(p, s, H(0x1E1A4A));
    Stars(p, 160, kHorizon + 60, 91, 0.9f);
    // Falling stars.
    for (int i = 0; i < 5; ++i) {
        const float x = 100.0f + static_cast<float>(i) * 200.0f + 60.0f * Painter::Hash(i, 1, 92);
        const float y = Hh * (0.6f + 0.35f * Painter::Hash(i, 2, 92));
        for (int k = 0; k < 12; ++k)
            p.Line(x + static_cast<float>(k) * 6.0f, y + static_cast<float>(k) * 3.0f,
                   x + static_cast<float>(k + 1) * 6.0f, y + static_cast<float>(k + 1) * 3.0f,
                   3.0f - 0.2f * static_cast<float>(k), Color(1.0f, 0.95f, 0.8f, 0.9f - 0.07f * static_cast<float>(k)));
        p.Disc(x, y, 4.0f, H(0xFFF6D0));
    }
    p.Disc(W * 0.8f, Hh * 0.8f, 36, H(0xF4F0FF));  // the moon
    // A disc in a sky tone, shifted up and to the right, bites into the moon and leaves a
    // crescent. It is meant to blend with the sky behind it, so changing the sky colours affects
    // this one too.
    p.Disc(W * 0.8f + 14, Hh * 0.8f + 8, 30, Mix(H(0x3A3A78), s.sky, 0.3f));
    Land(
        p, [](float x) { return Ridge(x, kHorizon + 20, 60, 3, 93); }, H(0x3A3466), s.fog, 0.5f);
    // Broken columns and an arch.
    const Color stone = Mix(H(0x4A4470), s.fog, 0.25f);
    for (int i = 0; i < 7; ++i) {
        const float cx = 60.0f + static_cast<float>(i) * 150.0f;
        const float h = 80.0f + 110.0f * Painter::Hash(i, 1, 94);
        p.RoundRect(cx - 14, kHorizon - 10, cx + 14, kHorizon + h, 2, stone);
        p.Polygon({{cx - 16, kHorizon + h},
                   {cx + 16, kHorizon + h},
                   {cx + 16, kHorizon + h + 8 + 10 * Painter::Hash(i, 2, 94)},
                   {cx - 4, kHorizon + h + 3},
                   {cx - 16, kHorizon + h + 12}},
                  stone);
    }
    Land(
        p, [](float x) { return Ridge(x, kHorizon - 60, 50, 5, 95); }, H(0x2A2450), s.fog, 0.0f);
}

std::shared_ptr<Texture> Picture(int conceptId) {
    // The picture is made when the cache has none under this key, so the cost falls on whoever
    // asks first.
    return LookCache::Get<Texture>("Backdrop/" + LookKit::Two(conceptId), [conceptId] {
        const SkyColors sky = SkyLook::ForConcept(conceptId);
        Painter p(kTexWidth, kTexHeight);
        // The default branch paints map 10. It would take a number outside 1..10 as well, which is
        // why Prepare and Build check the id before coming here.
        switch (conceptId) {
            case 1: Woods(p, sky); break;
            case 2: Island(p, sky); break;
            case 3: Dunes(p, sky); break;
            case 4: Bamboo(p, sky); break;
            case 5: Fjord(p, sky); break;
            case 6: Volcano(p, sky); break;
            case 7: Marsh(p, sky); break;
            case 8: Temple(p, sky); break;
            case 9: Caverns(p, sky); break;
            default: Ruins(p, sky); break;
        }
        // The foot of the picture melts into the haze the trunks stand in.
        p.Shade(0, 0, kTexWidth, static_cast<int>(kHorizon), [&](float, float y, Color& c) {
            // 35% fog at the very foot, easing to none at the horizon, so it joins the picture
            // above without a seam.
            c = Mix(c, sky.fog, (1.0f - Smooth(0.0f, kHorizon, y)) * 0.35f);
            c.a = 1.0f;
        });
        return p.ToTexture("Backdrop " + LookKit::Two(conceptId));
    });
}

}  // namespace

void BackdropLook::Prepare(int conceptId) {
    // Checked first, so that a bad id fails before a picture is painted and cached under it.
    LookKit::CheckConcept(conceptId, "BackdropLook");
    Picture(conceptId);
}

SpriteRenderer* BackdropLook::Build(int conceptId, GameObject* root) {
    LookKit::CheckConcept(conceptId, "BackdropLook");
    auto sprite = Sprite::FromTexture(Picture(conceptId), static_cast<float>(kTexWidth) / kWidth);
    auto* r = root->AddComponent<SpriteRenderer>();
    r->SetSprite(std::move(sprite));
    // A material of its own: each backdrop fades alone.
    auto material = Material::Create(ShaderKind::Transparent, "Backdrop " + LookKit::Two(conceptId));
    r->SetMaterial(material);
    r->SetSortingOrder(-100);
    root->AddComponent<SkyTint>()->sprite = r;
    return r;
}

void BackdropLook::FitToCamera(GameObject* root, const Camera& camera, float distance) {
    float viewHeight;
    if (camera.orthographic())
        viewHeight = camera.orthographicSize() * 2.0f;
    else
        viewHeight = 2.0f * distance * exact::Tan(camera.fieldOfView() * 0.5f * Mathf::Deg2Rad);
    // The larger of the two ratios below wins, so that both directions are covered. A 16:9 view 20
    // high is 35.6 wide: 35.6 / 64 = 0.556 and 20 / 32 = 0.625, so scale is 0.625 * 1.08 = 0.675
    // and the picture measures 43.2 x 21.6. Views wider than 2:1 are ruled by their width.
    const float viewWidth = viewHeight * camera.aspect();
    // Cover the view with a little to spare; the horizon (a third of the way up the picture)
    // lands a little below the middle of the view.
    const float scale = std::max(viewWidth / kWidth, viewHeight / kHeight) * 1.08f;
    Transform* t = root->transform();
    // Raises the picture by 35% of the spare height. Staying under 50% keeps its lower edge out of
    // sight: with 21.6 against a view of 20 the shift is 0.56, which leaves 0.8 - 0.56 = 0.24 to
    // spare below.
    const Vector3 local(0, (kHeight * scale - viewHeight) * 0.35f, distance);
    // As a child of the camera the local pose is enough and moves along with it. Otherwise the
    // same point and rotation are turned into world values, which hold until the camera moves;
    // then this has to be called again.
    if (t->parent() == camera.transform()) {
        t->SetLocalPosition(local);
        t->SetLocalRotation(QuaternionIdentity());
    } else {
        t->SetPosition(camera.transform()->TransformPoint(local));
        t->SetRotation(camera.transform()->rotation());
    }
    t->SetLocalScale({scale, scale, 1.0f});
}

}  // namespace loglark_content
