#include "content/world/WorldAtlas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/world/LookCache.h"
#include "content/world/LookKit.h"
#include "content/world/Painter.h"

namespace loglark_content {

using namespace engine;

namespace {

constexpr int S = WorldAtlas::kSize;
constexpr float kPx = 1.0f / static_cast<float>(S);

// Noise that repeats around the log: `fu` whole cells around.
float N(float u, float v, int fu, float fv, int seed) {
    return Painter::Noise(u * static_cast<float>(fu), v * fv, fu, seed);
}
float F(float u, float v, int fu, float fv, int octaves, int seed) {
    return Painter::Fbm(u * static_cast<float>(fu), v * fv, octaves, fu, seed);
}
float Smooth(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
Color Mix(const Color& a, const Color& b, float t) { return LerpColor(a, b, std::clamp(t, 0.0f, 1.0f)); }
Color H(unsigned rgb) { return LookKit::Hex(rgb); }

// Furrows running along the log: 0 in a groove, 1 on a ridge.
float Furrows(float u, float v, int count, int seed, float wobble = 0.6f) {
    const float w = F(u, v, 5, 3.0f, 2, seed) * wobble;
    const float s = 0.5f + 0.5f * exact::Sin((u * static_cast<float>(count) + w) * 2.0f * Mathf::PI);
    return s;
}

// Cracks: thin dark lines where a warped noise crosses one value.
float Crack(float u, float v, int fu, float fv, int seed, float width) {
    const float n = F(u, v, fu, fv, 3, seed);
    return 1.0f - Smooth(0.0f, width, std::fabs(n - 0.5f));
}

// A cellular pattern (plates): distance to the nearest of jittered points, 0 at a point's
// heart, about 1 at a border; `edge` is how close the second point is (0 on a border).
void Cells(float u, float v, int cu, int cv, int seed, float& nearest, float& edge) {
    const float x = u * static_cast<float>(cu), y = v * static_cast<float>(cv);
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float d1 = 9.0f, d2 = 9.0f;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            const int cx = ix + i, cy = iy + j;
            const int wx = ((cx % cu) + cu) % cu;
            const float px = static_cast<float>(cx) + Painter::Hash(wx, cy, seed);
            const float py = static_cast<float>(cy) + Painter::Hash(wx, cy, seed + 7);
            const float d = exact::Hypot(x - px, y - py);
            if (d < d1) {
                d2 = d1;
                d1 = d;
            } else if (d < d2) {
                d2 = d;
            }
        }
    nearest = d1;
    edge = d2 - d1;
}

// ---- Bark, per map. u runs around the log, v along it (0 and 1 at the joints). ----

Color BarkWoods(float u, float v) {
    const float f = Furrows(u, v, 15, 3);
    const float grain = N(u, v, 96, 6.0f, 4);
    Color c = Mix(H(0x2E1C10), H(0x8A6240), 0.15f + 0.7f * f * f + 0.15f * grain);
    // Knots.
    float k, e;
    Cells(u, v, 6, 3, 21, k, e);
    c = Mix(c, H(0x24160C), (1.0f - Smooth(0.02f, 0.08f, k)) * 0.7f);
    // Patches of moss on one side of the log, soft at their edges.
    const float side = 0.5f + 0.5f * exact::Cos((u - 0.3f) * 2.0f * Mathf::PI);
    const float moss = Smooth(0.6f, 0.7f, F(u, v, 8, 4.0f, 4, 9) * 0.7f + side * 0.4f);
    Color m = Mix(H(0x3E6222), H(0x6E9636), F(u, v, 40, 16.0f, 2, 12));
    c = Mix(c, m, moss * (0.6f + 0.4f * f));
    const float lichen = Smooth(0.9f, 0.93f, N(u, v, 50, 18.0f, 17));
    return Mix(c, H(0xA8B878), lichen * 0.6f * (1.0f - moss));
}

Color BarkIsland(float u, float v) {
    // A palm stem: overlapping leaf bases in rows, each a shallow cup with a dark lower edge.
    const int rows = 6, cols = 9;
    const float rv = v * static_cast<float>(rows);
    const int row = static_cast<int>(std::floor(rv));
    const float shift = (row % 2 == 0) ? 0.0f : 0.5f;
    const float cu = u * static_cast<float>(cols) + shift;
    const float fu = cu - std::floor(cu), fv = rv - static_cast<float>(row);
    // Distance to the scale's lower rim: a curve bowing downwards across the scale.
    const float rim = fv - 0.18f * (1.0f - 4.0f * (fu - 0.5f) * (fu - 0.5f));
    const float fibre = N(u, v, 160, 12.0f, 31);
    Color c = Mix(H(0x7A6244), H(0xB49A72), 0.3f + 0.45f * Smooth(0.0f, 0.9f, rim) + 0.25f * fibre);
    c = Mix(c, H(0x4A3624), (1.0f - Smooth(0.0f, 0.08f, rim)) * 0.9f);
    return Mix(c, H(0x8E8A5A), Smooth(0.7f, 0.8f, F(u, v, 10, 5.0f, 3, 33)) * 0.3f);
}

Color BarkDunes(float u, float v) {
    // Sun-bleached driftwood: silvery grain, long cracks, sand in the hollows.
    const float grain = F(u, v, 48, 1.5f, 3, 41);
    Color c = Mix(H(0x9A8A70), H(0xD4C4A2), 0.3f + 0.7f * grain);
    const float streak = 0.5f + 0.5f * exact::Sin((u * 30.0f + F(u, v, 6, 2.0f, 2, 44) * 1.5f) * 2.0f * Mathf::PI);
    c = Mix(c, H(0xE6DABE), streak * streak * streak * 0.3f);
    c = Mix(c, H(0x5E4E3A), Crack(u, v, 8, 1.0f, 47, 0.014f) * 0.85f);
    const float sand = Smooth(0.64f, 0.76f, F(u, v, 12, 6.0f, 3, 49));
    return Mix(c, H(0xE0B868), sand * 0.55f);
}

Color BarkBamboo(float u, float v) {
    const float streak = N(u, v, 64, 2.0f, 51);
    Color c = Mix(H(0x54882E), H(0x86B448), 0.45f + 0.4f * streak + 0.15f * exact::Sin(u * 2.0f * Mathf::PI * 9.0f));
    // The nodes at both joints: a pale ring with a dark line, and powder beside it.
    const float d = std::min(v, 1.0f - v);
    c = Mix(c, H(0xC8D878), 1.0f - Smooth(0.03f, 0.08f, d));
    c = Mix(c, H(0x3C6420), 1.0f - Smooth(0.0f, 0.025f, d));
    c = Mix(c, H(0xD8E8C8), (1.0f - Smooth(0.08f, 0.2f, d)) * Smooth(0.06f, 0.09f, d) * 0.45f);
    // A few darker speckles.
    return Mix(c, H(0x4A7A28), Smooth(0.86f, 0.9f, N(u, v, 48, 20.0f, 55)) * 0.6f);
}

Color BarkFjord(float u, float v) {
    // Dark pine plates under frost.
    float k, e;
    Cells(u, v, 12, 4, 61, k, e);
    Color c = Mix(H(0x2E2622), H(0x5E4C40), Smooth(0.02f, 0.18f, e) * (0.6f + 0.4f * N(u, v, 32, 8.0f, 62)));
    const float frost = Smooth(0.55f, 0.75f, F(u, v, 8, 3.0f, 4, 63) + 0.12f * exact::Cos(u * 2.0f * Mathf::PI));
    Color ice = Mix(H(0xA8C4DE), H(0xE8F2FC), N(u, v, 64, 20.0f, 64));
    c = Mix(c, ice, frost * 0.8f);
    c = Mix(c, H(0xE0EEFA), Smooth(0.86f, 0.9f, N(u, v, 90, 30.0f, 65)) * 0.7f);
    // Frost gathers in the cracks between the plates.
    return Mix(c, H(0xDCEBFA), (1.0f - Smooth(0.0f, 0.05f, e)) * 0.5f);
}

Color BarkVolcano(float u, float v) {
    float k, e;
    Cells(u, v, 10, 3, 71, k, e);
    Color c = Mix(H(0x17110F), H(0x3E3230), Smooth(0.03f, 0.3f, e) * (0.5f + 0.5f * N(u, v, 40, 10.0f, 72)));
    // Embers between the charred plates.
    const float crack = 1.0f - Smooth(0.0f, 0.06f, e);
    c = Mix(c, Mix(H(0xB8300A), H(0xFF8A1E), N(u, v, 20, 6.0f, 73)), crack);
    return Mix(c, H(0x6A5A58), Smooth(0.8f, 0.88f, N(u, v, 90, 30.0f, 74)) * 0.5f);  // ash
}

Color BarkMarsh(float u, float v) {
    // A waterlogged log: dark, soft furrows under a blanket of moss, a few pale lichens.
    const float f = Furrows(u, v, 11, 81, 1.0f);
    Color c = Mix(H(0x2A241A), H(0x564A34), 0.3f + 0.6f * f);
    const float moss = Smooth(0.5f, 0.62f, F(u, v, 6, 3.0f, 4, 82));
    c = Mix(c, Mix(H(0x34563E), H(0x5A7E52), F(u, v, 24, 8.0f, 2, 83)), moss * 0.9f);
    return Mix(c, H(0xA8B890), Smooth(0.88f, 0.91f, N(u, v, 30, 10.0f, 84)) * 0.6f);
}

Color BarkTemple(float u, float v) {
    const float grain = F(u, v, 12, 1.0f, 3, 91);
    Color c = Mix(H(0xA62A22), H(0xD8483A), 0.3f + 0.5f * grain);
    c = Mix(c, H(0xF07A5E), Smooth(0.55f, 0.75f, exact::Sin(u * 2.0f * Mathf::PI * 2.0f + 1.0f) * 0.5f + 0.5f) * 0.15f);
    // Gold bands with a cloud scroll at each joint.
    const float d = std::min(v, 1.0f - v);
    const float band = 1.0f - Smooth(0.14f, 0.15f, d);
    const float scroll = 0.5f + 0.5f * exact::Sin(u * 2.0f * Mathf::PI * 10.0f + exact::Sin(d * 60.0f) * 1.2f);
    Color gold = Mix(H(0xB8862A), H(0xF6D46A), 0.4f + 0.6f * scroll);
    c = Mix(c, gold, band);
    c = Mix(c, H(0x5A1A12), (1.0f - Smooth(0.0f, 0.008f, std::fabs(d - 0.15f))) * 0.8f);
    return Mix(c, H(0x7A3A12), (1.0f - Smooth(0.0f, 0.012f, d)) * 0.6f);
}

Color BarkCaverns(float u, float v) {
    float k, e;
    Cells(u, v, 9, 3, 101, k, e);
    const float rough = F(u, v, 24, 8.0f, 3, 102);
    Color c = Mix(H(0x3C3650), H(0x76708E), 0.3f + 0.5f * rough + 0.2f * Smooth(0.0f, 0.2f, e));
    c = Mix(c, H(0x262236), (1.0f - Smooth(0.0f, 0.03f, e)) * 0.8f);
    // Glinting mineral veins.
    const float vein = Crack(u, v, 6, 2.0f, 103, 0.012f);
    c = Mix(c, H(0x8AE8FF), vein * 0.8f);
    return Mix(c, H(0xE0B0FF), Smooth(0.93f, 0.95f, N(u, v, 80, 24.0f, 104)));
}

Color BarkRuins(float u, float v) {
    // A fluted stone drum: grooves round the column, a carved band, cracks and moss.
    const float flute = 0.5f + 0.5f * exact::Cos(u * 2.0f * Mathf::PI * 16.0f);
    const float stone = F(u, v, 16, 5.0f, 3, 111);
    Color c = Mix(H(0x7A7068), H(0xB8AC9C), 0.3f + 0.35f * (1.0f - flute * flute * flute) + 0.35f * stone);
    const float d = std::min(v, 1.0f - v);
    c = Mix(c, H(0xA89C8C), 1.0f - Smooth(0.07f, 0.08f, d));
    c = Mix(c, H(0x6A6058), (1.0f - Smooth(0.0f, 0.006f, std::fabs(d - 0.075f))) * 0.7f);
    c = Mix(c, H(0x463E38), Crack(u, v, 5, 1.5f, 113, 0.012f) * 0.9f);
    const float moss = Smooth(0.66f, 0.74f, F(u, v, 6, 3.0f, 4, 114));
    return Mix(c, Mix(H(0x3A5A44), H(0x5A7A50), stone), moss * 0.85f);
}

Color Bark(int conceptId, float u, float v) {
    switch (conceptId) {
        case 1: return BarkWoods(u, v);
        case 2: return BarkIsland(u, v);
        case 3: return BarkDunes(u, v);
        case 4: return BarkBamboo(u, v);
        case 5: return BarkFjord(u, v);
        case 6: return BarkVolcano(u, v);
        case 7: return BarkMarsh(u, v);
        case 8: return BarkTemple(u, v);
        case 9: return BarkCaverns(u, v);
        default: return BarkRuins(u, v);
    }
}

// ---- The cut end: u around, r from the heart (0) to the rim (1). ----
Color Rings(int conceptId, float u, float r) {
    const float wob = F(u, r, 6, 2.0f, 2, 200 + conceptId) * 0.06f;
    const float ring = 0.5f + 0.5f * exact::Cos((r + wob) * 2.0f * Mathf::PI * 7.0f);
    const float grain = N(u, r, 64, 4.0f, 210 + conceptId);
    switch (conceptId) {
        case 4: {  // hollow bamboo
            if (r < 0.72f) return Mix(H(0x1E2A10), H(0x3A4A1E), r / 0.72f);
            if (r < 0.9f) return Mix(H(0xE8E4B8), H(0xD8D4A0), grain);
            return H(0x6EA83E);
        }
        case 6: {  // charred, glowing at the heart
            Color c = Mix(H(0x1A1210), H(0x3A2A24), ring * 0.5f + grain * 0.3f);
            c = Mix(H(0xFFB040), c, Smooth(0.05f, 0.45f, r + wob));
            return r > 0.92f ? H(0x201814) : c;
        }
        case 8: {  // a gold end cap with a red boss
            Color c = Mix(H(0xC8962E), H(0xF8DA70), 0.5f + 0.5f * exact::Cos(r * 2.0f * Mathf::PI * 4.0f));
            if (r < 0.28f) c = Mix(H(0xB02A20), H(0xE04A36), grain);
            return c;
        }
        case 9:
        case 10: {  // stone
            Color c = conceptId == 9 ? Mix(H(0x4A4460), H(0x7A7494), grain) : Mix(H(0xB8AEC4), H(0xE4DCE8), grain);
            return Mix(c, conceptId == 9 ? H(0x2A2438) : H(0x7A7088),
                       Crack(u, r, 4, 2.0f, 220 + conceptId, 0.02f) * 0.8f);
        }
        default: break;
    }
    static const unsigned light[10] = {0xE8C890, 0xD8C098, 0xF0E4C8, 0, 0xE8D4B0, 0, 0xB8A070, 0, 0, 0};
    static const unsigned dark[10] = {0xB08050, 0xA88860, 0xC8B490, 0, 0xB89870, 0, 0x7A6440, 0, 0, 0};
    Color c = Mix(H(light[conceptId - 1]), H(dark[conceptId - 1]), ring * 0.6f + grain * 0.25f);
    c = Mix(c, H(dark[conceptId - 1]) * 0.8f, 1.0f - Smooth(0.0f, 0.08f, r));  // the pith
    if (conceptId == 5) c = Mix(c, H(0xF0F8FF), Smooth(0.55f, 0.7f, F(u, r, 6, 3.0f, 3, 230)) * 0.7f);
    // The bark rim.
    return Mix(c, Bark(conceptId, u, 0.5f) * 0.85f, Smooth(0.86f, 0.92f, r));
}

// ---- Branch wood: u around, v along. ----
Color Wood(int conceptId, float u, float v) {
    const float grain = N(u, v, 24, 3.0f, 300 + conceptId);
    const float streak = 0.5f + 0.5f * exact::Sin((u * 8.0f + grain) * 2.0f * Mathf::PI);
    static const unsigned dark[10] = {0x3E2816, 0x6A5236, 0x7A6A54, 0x4E8A2C, 0x3A302A,
                                      0x151010, 0x2E2A1C, 0x8A2218, 0x3A3450, 0x8A8098};
    static const unsigned light[10] = {0x7E5634, 0xB09468, 0xD8CCB0, 0x9CCA56, 0x6E5E50,
                                       0x3E3230, 0x5E5438, 0xD04A36, 0x7E7898, 0xD8D0DC};
    return Mix(H(dark[conceptId - 1]), H(light[conceptId - 1]), 0.3f + 0.45f * streak + 0.25f * grain);
}

std::shared_ptr<Texture> Paint(int conceptId) {
    Painter p(S, S);
    // Bark: the lower half.
    p.Shade(0, 0, S, S / 2, [&](float x, float y, Color& c) {
        c = Bark(conceptId, x / static_cast<float>(S), y / static_cast<float>(S / 2));
        c.a = 1.0f;
    });
    // Rings: the upper-left quarter, polar.
    p.Shade(0, S / 2, S / 2, S, [&](float x, float y, Color& c) {
        c = Rings(conceptId, x / static_cast<float>(S / 2),
                  (y - static_cast<float>(S / 2)) / static_cast<float>(S / 2));
        c.a = 1.0f;
    });
    // Wood and the white patch: the upper-right quarter.
    p.Shade(S / 2, S / 2, S, S * 7 / 8, [&](float x, float y, Color& c) {
        c = Wood(conceptId, (x - static_cast<float>(S / 2)) / static_cast<float>(S / 2),
                 (y - static_cast<float>(S / 2)) / static_cast<float>(S * 3 / 8));
        c.a = 1.0f;
    });
    p.Shade(S / 2, S * 7 / 8, S, S, [](float, float, Color& c) { c = Color(1, 1, 1, 1); });
    return p.ToTexture("World " + LookKit::Two(conceptId));
}

// What glows on the bark (black where nothing does), matching the bark's own patterns.
Color Glow(int conceptId, float u, float v) {
    float k, e;
    switch (conceptId) {
        case 6: {
            Cells(u, v, 10, 3, 71, k, e);
            const float crack = 1.0f - Smooth(0.0f, 0.05f, e);
            return Mix(H(0x000000), Mix(H(0xC8380A), H(0xFF9A2A), N(u, v, 20, 6.0f, 73)), crack) *
                   (0.75f + 0.25f * N(u, v, 8, 2.0f, 75));
        }
        case 9: {
            const float vein = Crack(u, v, 6, 2.0f, 103, 0.01f);
            return H(0x40B8E8) * vein * 0.8f + H(0xB070F0) * Smooth(0.93f, 0.95f, N(u, v, 80, 24.0f, 104));
        }
        case 10: {
            // Star glyphs in the carved band.
            const float d = std::min(v, 1.0f - v);
            const float band = 1.0f - Smooth(0.0f, 0.012f, std::fabs(d - 0.04f));
            const float glyph = Smooth(0.55f, 0.6f, 0.5f + 0.5f * exact::Sin(u * 2.0f * Mathf::PI * 24.0f)) * band;
            return H(0xFFE08A) * glyph * 0.9f;
        }
        default: return H(0x000000);
    }
}

}  // namespace

std::shared_ptr<Texture> WorldAtlas::GlowForConcept(int conceptId) {
    LookKit::CheckConcept(conceptId, "WorldAtlas");
    if (conceptId != 6 && conceptId != 9 && conceptId != 10) return nullptr;
    return LookCache::Get<Texture>("WorldGlow/" + LookKit::Two(conceptId), [conceptId] {
        constexpr int w = 256, h = 128;
        Painter p(w, h);
        p.Shade([&](float x, float y, Color& c) {
            c = Glow(conceptId, x / static_cast<float>(w), y / static_cast<float>(h));
            c.a = 1.0f;
        });
        return p.ToTexture("World Glow " + LookKit::Two(conceptId));
    });
}

std::shared_ptr<Texture> WorldAtlas::ForConcept(int conceptId) {
    LookKit::CheckConcept(conceptId, "WorldAtlas");
    return LookCache::Get<Texture>("World/" + LookKit::Two(conceptId), [conceptId] { return Paint(conceptId); });
}

// Each region keeps a pixel clear of its edges, so that filtering never reaches a neighbour.
Rect WorldAtlas::Bark() { return Rect(0.0f, kPx, 1.0f, 0.5f - 2 * kPx); }
Rect WorldAtlas::Rings() { return Rect(0.0f, 0.5f + kPx, 0.5f, 0.5f - 2 * kPx); }
Rect WorldAtlas::Wood() { return Rect(0.5f, 0.5f + kPx, 0.5f, 0.375f - 2 * kPx); }
Rect WorldAtlas::White() { return Rect(0.75f, 0.94f, 0.0f, 0.0f); }

}  // namespace loglark_content
