/*
 * Paints ten round badges in code and hands them out as sprites by name. Registering stores a
 * maker per name; when one runs, it lays down shadow, rim and ring, paints the chosen motif on a
 * layer of its own, blends that layer in through a round mask, adds a gloss and turns the picture
 * into a sprite. Coordinates are pixels with y growing upwards, and later strokes cover earlier
 * ones.
 */
#include "content/world/MapIconLook.h"

#include <cmath>

#include "content/world/IconPainter.h"
#include "content/world/LookKit.h"
#include "content/world/Painter.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture.h"

namespace loglark_content {

using namespace engine;

namespace {

constexpr int kSize = 128;
constexpr float C = 64.0f;  // the badge's centre
constexpr float R = 54.0f;  // the inside of its rim

Color H(unsigned rgb, float a = 1.0f) { return LookKit::Hex(rgb, a); }

// The sprite's registered name and its texture's name both come from here, so they agree: map 3
// gives "UI/MapIcon03".
std::string PathOf(int conceptId) { return "UI/MapIcon" + LookKit::Two(conceptId); }

// Paints only inside the badge's face.
void Inside(Painter& p, const std::function<void(Painter&)>& paint) {
    // A motif paints over the whole square, sky and ground running to the edges; a layer of its
    // own lets the mask cut it round without touching the rim.
    Painter layer(kSize, kSize);
    paint(layer);
    p.Shade([&](float x, float y, Color& c) {
        const float d = exact::Hypot(x - C, y - C);
        // A soft edge one pixel wide: up to distance 53.5 cover is 1, at 54 it is 0.5, from 54.5
        // on it is 0.
        const float cover = std::clamp(R - d + 0.5f, 0.0f, 1.0f);
        const Color l = layer.Get(static_cast<int>(x), static_cast<int>(y));
        const float a = l.a * cover;
        c = Color(c.r + (l.r - c.r) * a, c.g + (l.g - c.g) * a, c.b + (l.b - c.b) * a, std::max(c.a, a));
    });
}

void Sky(Painter& p, unsigned top, unsigned bottom) {
    // y / kSize is 0 at the bottom and near 1 at the top. The old colour is replaced, not blended,
    // so a motif must call this first.
    p.Shade([&](float, float y, Color& c) { c = LerpColor(H(bottom), H(top), y / kSize); });
}

void Motif(int conceptId, Painter& p) {
    switch (conceptId) {
        case 1:
            Sky(p, 0x8FD3F5, 0xCFEFD8);
            p.Disc(80, 40, 44, H(0x5E9A3A));
            p.Polygon({{20, 30}, {48, 30}, {34, 100}}, H(0x2E6A3E));
            p.RoundRect(60, 20, 66, 60, 2, H(0x6A4428));
            p.Disc(63, 70, 26, H(0x74B042));
            p.Disc(50, 60, 18, H(0x5E9A3A));
            p.Disc(76, 58, 18, H(0x86C04A));
            // The ground comes last so that it hides the foot of the trunk, which starts at 20
            // while the ground reaches 30.
            p.Shade(0, 0, kSize, 30, [](float, float, Color& c) { c = H(0x4E8A3A); });
            break;
        case 2:
            Sky(p, 0x7FD8F0, 0xD8F6F4);
            p.Shade(0, 0, kSize, 44,
                    [](float, float y, Color& c) { c = LerpColor(H(0x1E7AB8), H(0x6ACDE8), y / 44.0f); });
            p.Ellipse(64, 38, 60, 14, H(0xE8D4A0));
            p.Polygon({{44, 40}, {82, 40}, {80, 96}, {46, 96}}, H(0x8A7A6A));
            p.RoundRect(42, 78, 84, 86, 2, H(0x5E524A));
            p.Polygon({{60, 76}, {68, 76}, {72, 56}, {62, 54}}, H(0x6A5E54));
            p.RoundRect(52, 48, 74, 52, 1, H(0x5E524A));
            p.RoundRect(46, 96, 80, 106, 3, H(0xB8543A));
            break;
        case 3:
            Sky(p, 0xF2C98A, 0xF8E4C0);
            IconPainter::Sun(p, 86, 86, 16, H(0xFFE070), H(0xFFFFFF), 0);
            // The far dune swings between 38 and 66, the near one between 22 and 46; the near one
            // is painted second to stand in front.
            p.FillBelow([](float x) { return 52.0f + 14.0f * exact::Sin(x / 22.0f); },
                        [](float, float, float) { return H(0xE8B870); });
            p.FillBelow([](float x) { return 34.0f + 12.0f * exact::Sin(x / 16.0f + 2.0f); },
                        [](float, float, float) { return H(0xD89A48); });
            break;
        case 4:
            Sky(p, 0xA8DCC8, 0xDDF2E0);
            for (int i = 0; i < 3; ++i) {
                const float x = 40.0f + 24.0f * static_cast<float>(i);
                p.RoundRect(x - 6, 0, x + 6, 110 - 10.0f * static_cast<float>(i % 2), 4,
                            H(i == 1 ? 0x5E9A36 : 0x7AB44A));
                // Joints at 26, 54 and 82; the next would be 110, past the limit.
                for (float y = 26; y < 100; y += 28) p.RoundRect(x - 8, y, x + 8, y + 4, 2, H(0x3E7A2A));
                p.Ellipse(x + 14, 86 - 10.0f * static_cast<float>(i), 14, 5, H(0x4E9A3A));
            }
            break;
        case 5:
            Sky(p, 0xA8CCF0, 0xE6F2FA);
            p.Polygon({{8, 30}, {60, 104}, {120, 30}}, H(0x6A80A8));
            // The snow shares the summit at (60, 104), and its lower corners sit just inside the
            // slopes: at x 44 the left slope is at 30 + 74 * 36 / 52 = 81.2, and the cap has 81.
            p.Polygon({{44, 81}, {60, 104}, {77, 80}, {68, 74}, {60, 84}, {52, 74}}, H(0xF4FAFF));
            p.Polygon({{60, 30}, {94, 82}, {124, 30}}, H(0x8AA0C8));
            p.Shade(0, 0, kSize, 32, [](float, float, Color& c) { c = H(0x4A6A98); });
            break;
        case 6:
            Sky(p, 0x6A3A48, 0xB86A50);
            p.Disc(70, 104, 16, H(0x5A4A50, 0.8f));
            p.Disc(82, 116, 20, H(0x5A4A50, 0.6f));
            p.Polygon({{8, 20}, {52, 88}, {76, 88}, {120, 20}}, H(0x3A2224));
            p.Ellipse(64, 88, 12, 4, H(0xFFB040));
            p.Line(60, 86, 54, 50, 6, H(0xFF7A1E));
            p.Line(54, 50, 58, 24, 5, H(0xFF7A1E));
            p.Line(70, 86, 78, 56, 5, H(0xFF9A2A));
            break;
        case 7:
            Sky(p, 0x9AB8A8, 0xC8D8C8);
            p.Shade(0, 0, kSize, 40,
                    [](float, float y, Color& c) { c = LerpColor(H(0x2E463E), H(0x5A7A6A), y / 40.0f); });
            for (int i = 0; i < 4; ++i) {
                const float x = 36.0f + 18.0f * static_cast<float>(i);
                const float top = 86.0f + 10.0f * static_cast<float>(i % 2);
                p.Line(x, 20, x + 2, top, 3, H(0x6A8A3A));
                p.RoundRect(x - 4, top - 24, x + 6, top, 5, H(0x6A4424));
            }
            p.RoundRect(10, 44, 118, 52, 4, H(0xE8F0EA, 0.7f));
            break;
        case 8:
            Sky(p, 0xF4C8D8, 0xFFF0F0);
            for (int t = 0; t < 3; ++t) {
                // Storeys start at 42, 62 and 82 with w 26, 20 and 14. A roof ends at y + 22, two
                // pixels above the start of the next storey, so no gap shows; the last ends at
                // 104, where the spire begins.
                const float y = 42.0f + 20.0f * static_cast<float>(t), w = 26.0f - 6.0f * static_cast<float>(t);
                p.RoundRect(64 - w * 0.6f, y, 64 + w * 0.6f, y + 14, 2, H(0xF0E0D0));
                p.Polygon(
                    {{64 - w - 8, y + 12}, {64 + w + 8, y + 12}, {64 + w * 0.4f, y + 22}, {64 - w * 0.4f, y + 22}},
                    H(0xC83A3A));
            }
            p.Line(64, 104, 64, 114, 3, H(0xC83A3A));
            // Painted last so that the cloud covers the bottom of the lowest storey.
            for (int i = 0; i < 5; ++i) p.Disc(20.0f + 22.0f * static_cast<float>(i), 38, 16, H(0xFFFFFF));
            break;
        case 9:
            Sky(p, 0x2E2A50, 0x5A4A80);
            p.Disc(64, 50, 40, H(0x8A60E0, 0.35f), 20.0f);
            IconPainter::Shape(p, {{54, 24}, {74, 24}, {76, 80}, {64, 104}, {52, 80}}, H(0xB87AF8), H(0xE0C8FF), 2);
            IconPainter::Shape(p, {{34, 24}, {48, 24}, {44, 62}, {34, 74}, {28, 56}}, H(0x6AD8FF), H(0xC8F4FF), 2);
            IconPainter::Shape(p, {{80, 24}, {94, 24}, {100, 56}, {92, 70}, {84, 58}}, H(0xE0A8FF), H(0xF4E4FF), 2);
            p.Shade(0, 0, kSize, 26, [](float, float, Color& c) { c = H(0x241C3E); });
            break;
        default:
            Sky(p, 0x1E1A4A, 0x8A7AB0);
            for (int i = 0; i < 14; ++i)
                p.Disc(10.0f + 108.0f * Painter::Hash(i, 1, 7), 50.0f + 70.0f * Painter::Hash(i, 2, 7), 1.4f,
                       H(0xFFFFFF));
            // Ten strokes joined end to end, (5, 3) apart, from the star at (30, 98) up to (80,
            // 128); the width falls from 5 to 1.4 and alpha from 1 to 0.19.
            for (int k = 0; k < 10; ++k)
                p.Line(30.0f + 5.0f * static_cast<float>(k), 98.0f + 3.0f * static_cast<float>(k),
                       35.0f + 5.0f * static_cast<float>(k), 101.0f + 3.0f * static_cast<float>(k),
                       5.0f - 0.4f * static_cast<float>(k), H(0xFFF0C0, 1.0f - 0.09f * static_cast<float>(k)));
            IconPainter::Star(p, 30, 98, 12, 5, H(0xFFE27A), H(0xFFFFFF), 2);
            p.RoundRect(74, 16, 94, 76, 2, H(0xC4BACE));
            p.RoundRect(70, 76, 98, 84, 2, H(0xA89EB8));
            p.Polygon({{74, 84}, {94, 84}, {94, 92}, {84, 88}, {74, 96}}, H(0xC4BACE));
            p.Shade(0, 0, kSize, 18, [](float, float, Color& c) { c = H(0x3A3466); });
            break;
    }
}

std::shared_ptr<Sprite> Icon(int conceptId) {
    static const unsigned rims[10] = {0x3E7A2A, 0x1E7AB8, 0xC8782A, 0x3E8A3A, 0x4A6A98,
                                      0x8A2A1E, 0x3E5A4A, 0xC8587A, 0x5A3AA0, 0x3A3470};
    Painter p(kSize, kSize);
    // A soft shadow, a white rim, a coloured ring, then the scene.
    p.Disc(C, C - 2, 63, Color(0, 0, 0, 0.25f), 3.0f);
    // White of radius 62 under a coloured disc of 58 leaves a rim 4 wide; the scene's radius of 54
    // then leaves a ring 4 wide.
    p.Disc(C, C, 62, H(0xFFFFFF));
    p.Disc(C, C, R + 4, H(rims[conceptId - 1]));
    Inside(p, [conceptId](Painter& q) { Motif(conceptId, q); });
    // A gloss across the top.
    p.Shade([](float x, float y, Color& c) {
        // Strongest at (64, 94) with a mix of 0.12, down to 0.06 at 20 pixels away and none at 40;
        // alpha is kept.
        const float d = exact::Hypot(x - C, y - C - 30.0f);
        if (exact::Hypot(x - C, y - C) < R && d < 40.0f)
            c = LerpColor(c, Color(1, 1, 1, c.a), 0.12f * (1.0f - d / 40.0f));
    });
    auto sprite = Sprite::FromTexture(p.ToTexture(PathOf(conceptId)), 200.0f);
    return sprite;
}

}  // namespace

void MapIconLook::Register() {
    // c is captured by value because the maker runs after the loop has moved on.
    for (int c = 1; c <= 10; ++c) Resources::Register<Sprite>(PathOf(c), [c] { return Icon(c); });
}

std::string MapIconLook::IconSprite(int conceptId) {
    LookKit::CheckConcept(conceptId, "MapIconLook");
    // One name stands for all ten, since Register puts them in together.
    if (!Resources::Has<Sprite>(PathOf(conceptId))) Register();
    return PathOf(conceptId);
}

}  // namespace loglark_content
