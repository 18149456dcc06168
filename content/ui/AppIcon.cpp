#include "content/ui/AppIcon.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "content/world/IconPainter.h"
#include "content/world/LookKit.h"
#include "engine/math/ExactMath.h"

namespace loglark_content {

using namespace engine;

namespace {

Color H(unsigned rgb, float alpha = 1.0f) { return LookKit::Hex(rgb, alpha); }

// The title screen's sky, top to horizon, and its forest.
const Color kSkyTop = H(0x4B80A4);
const Color kSkyMid = H(0x5A96BF);
const Color kSkyLow = H(0x8ED2F5);
const Color kFarTrees = H(0x6FA58A);
const Color kNearTrees = H(0x4D815A);
const Color kGround = H(0x3F7A48);
// The little lark's feathers (its look in the game), the log and its branch.
const Color kInk = H(0x1E1A24);
const Color kOutline = H(0x3A2416);
const Color kFeather = H(0xD99A5A);
const Color kBelly = H(0xFFF0D2);
const Color kBeak = H(0xF6A23A);
const Color kCrest = H(0xB87840);
const Color kBlush = H(0xFF8A8A, 0.75f);
const Color kBark = H(0x7A4A2A);
const Color kWood = H(0xE2B574);
const Color kRing = H(0xC08A4C);
const Color kLeaf = H(0x5AA34A);

float Frac(float x) { return x - std::floor(x); }

// Fir tops along the horizon: a zigzag of peaks `width` apart, `height` tall, shifted by `phase`.
float Firs(float u, float base, float width, float height, float phase) {
    const float t = Frac(u / width + phase);
    const float jitter = 0.75f + 0.5f * Painter::Hash(static_cast<int>(std::floor(u / width + phase)), 7);
    return base + height * jitter * (1.0f - std::fabs(t * 2.0f - 1.0f));
}

// The picture in a frame of `size` pixels: `s` scales the lark and its log about the middle
// (the sky and the forest always reach the edges).
struct Frame {
    float size;
    float s;
    float X(float u) const { return (0.5f + (u - 0.5f) * s) * size; }
    float Y(float v) const { return (0.5f + (v - 0.5f) * s) * size; }
    float L(float d) const { return d * s * size; }
    Vector2 P(float u, float v) const { return {X(u), Y(v)}; }
};

// A ring of radius r and width w round (cx, cy).
void Ring(Painter& p, float cx, float cy, float r, float w, const Color& c) {
    const int x0 = static_cast<int>(cx - r - w) - 1, x1 = static_cast<int>(cx + r + w) + 2;
    const int y0 = static_cast<int>(cy - r - w) - 1, y1 = static_cast<int>(cy + r + w) + 2;
    p.Shade(x0, y0, x1, y1, [&](float x, float y, Color& d) {
        const float dist = std::fabs(std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) - r) - w * 0.5f;
        const float k = std::clamp(0.5f - dist, 0.0f, 1.0f) * c.a;
        if (k <= 0.0f) return;
        d = Color(d.r + (c.r - d.r) * k, d.g + (c.g - d.g) * k, d.b + (c.b - d.b) * k, std::max(d.a, k));
    });
}

void Backdrop(Painter& p, float size) {
    p.VerticalGradient({{0.0f, kSkyLow}, {0.45f, kSkyLow}, {0.75f, kSkyMid}, {1.0f, kSkyTop}});
    // A cloud high on the left.
    const Color cloud(1, 1, 1, 0.92f);
    p.Disc(size * 0.20f, size * 0.80f, size * 0.075f, cloud);
    p.Disc(size * 0.29f, size * 0.83f, size * 0.095f, cloud);
    p.Disc(size * 0.38f, size * 0.79f, size * 0.065f, cloud);
    p.RoundRect(size * 0.13f, size * 0.74f, size * 0.44f, size * 0.80f, size * 0.03f, cloud);
    // Far firs in the haze, nearer ones, then the ground.
    p.FillBelow([&](float x) { return size * Firs(x / size, 0.38f, 0.085f, 0.10f, 0.3f); },
                [](float, float, float) { return kFarTrees; });
    p.FillBelow([&](float x) { return size * Firs(x / size, 0.30f, 0.11f, 0.12f, 0.0f); },
                [](float, float, float) { return kNearTrees; });
    p.FillBelow([&](float x) { return size * (0.20f + 0.02f * exact::Sin(x / size * 6.0f)); },
                [](float, float, float) { return kGround; });
}

// A pointed leaf (or a wing) `length` long along `angle` (radians) from its middle at `at`.
void Leaf(Painter& p, Vector2 at, float length, float width, float angle, const Color& c, float border) {
    std::vector<Vector2> points;
    const Vector2 along(exact::Cos(angle), exact::Sin(angle)), across(-along.y, along.x);
    // Tip to tip along one side, then back along the other.
    for (int i = 0; i < 16; ++i) {
        const float u = i <= 8 ? static_cast<float>(i) / 4.0f - 1.0f : 1.0f - static_cast<float>(i - 8) / 4.0f;
        const float side = (i <= 8 ? 1.0f : -1.0f) * width * 0.5f * (1.0f - u * u);
        points.push_back(at + along * (u * length * 0.5f) + across * side);
    }
    IconPainter::Shape(p, points, c, kOutline, border);
}

// The log seen end on, a branch out of its side, and the little lark sitting on it.
void Motif(Painter& p, const Frame& f) {
    const float border = f.L(0.016f);
    // The branch first: the log's end covers its root.
    IconPainter::Shape(p, {f.P(0.62f, 0.28f), f.P(0.90f, 0.44f), f.P(0.92f, 0.40f), f.P(0.66f, 0.22f)}, kBark, kOutline,
                       border);
    Leaf(p, f.P(0.86f, 0.49f), f.L(0.12f), f.L(0.05f), 0.5f, kLeaf, border);
    Leaf(p, f.P(0.79f, 0.31f), f.L(0.10f), f.L(0.045f), -0.6f, kLeaf, border);

    // The log's end: bark round a face of rings.
    const float lx = f.X(0.5f), ly = f.Y(0.28f);
    p.Disc(lx, ly, f.L(0.235f) + border, kOutline);
    p.Disc(lx, ly, f.L(0.235f), kBark);
    p.Disc(lx, ly, f.L(0.195f), kWood);
    for (const float r : {0.150f, 0.105f, 0.060f}) Ring(p, lx, ly, f.L(r), f.L(0.012f), kRing);
    p.Disc(lx, ly, f.L(0.02f), kRing);
    // A crack from the heart.
    p.Line(lx, ly, lx + f.L(0.10f), ly - f.L(0.09f), f.L(0.012f), kRing);

    // The lark: tail, body with its outline, belly, wing, face, crest.
    const float bx = f.X(0.48f), by = f.Y(0.64f), br = f.L(0.165f);
    IconPainter::Shape(p,
                       {f.P(0.36f, 0.64f), f.P(0.22f, 0.74f), f.P(0.25f, 0.66f), f.P(0.21f, 0.60f), f.P(0.35f, 0.58f)},
                       kCrest, kOutline, border);
    for (const float side : {-1.0f, 1.0f})
        p.Line(bx + side * f.L(0.05f), f.Y(0.50f), bx + side * f.L(0.06f), f.Y(0.465f), f.L(0.022f) + border, kOutline);
    for (const float side : {-1.0f, 1.0f})
        p.Line(bx + side * f.L(0.05f), f.Y(0.50f), bx + side * f.L(0.06f), f.Y(0.465f), f.L(0.022f), kBeak);
    const Vector2 crest[][2] = {
        {{0.45f, 0.78f}, {0.41f, 0.87f}}, {{0.49f, 0.79f}, {0.49f, 0.89f}}, {{0.53f, 0.78f}, {0.57f, 0.86f}}};
    for (const auto& c : crest)
        p.Line(f.X(c[0].x), f.Y(c[0].y), f.X(c[1].x), f.Y(c[1].y), f.L(0.028f) + border * 2.0f, kOutline);
    for (const auto& c : crest) p.Line(f.X(c[0].x), f.Y(c[0].y), f.X(c[1].x), f.Y(c[1].y), f.L(0.028f), kCrest);
    p.Disc(bx, by, br + border, kOutline);
    p.Disc(bx, by, br, kFeather);
    p.Ellipse(f.X(0.52f), f.Y(0.585f), f.L(0.115f), f.L(0.09f), kBelly);
    Leaf(p, f.P(0.40f, 0.61f), f.L(0.16f), f.L(0.085f), Mathf::PI - 0.35f, LookKit::Shade(kCrest, 0.08f),
         border * 0.7f);
    // Beak to the right, where the run goes.
    IconPainter::Shape(p, {f.P(0.615f, 0.675f), f.P(0.70f, 0.645f), f.P(0.615f, 0.615f)}, kBeak, kOutline,
                       border * 0.8f);
    p.Disc(f.X(0.555f), f.Y(0.685f), f.L(0.030f), kInk);
    p.Disc(f.X(0.565f), f.Y(0.697f), f.L(0.010f), Color(1, 1, 1, 1));
    p.Disc(f.X(0.585f), f.Y(0.625f), f.L(0.026f), kBlush);
}

// Alpha outside a square with corners of radius r (in pixels) falls to 0.
void CutTile(Painter& p, float size, float r) {
    p.Shade([&](float x, float y, Color& c) {
        const float h = size * 0.5f;
        const float qx = std::fabs(x - h) - (h - r), qy = std::fabs(y - h) - (h - r);
        const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        const float d = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
        c.a *= std::clamp(0.5f - d, 0.0f, 1.0f);
    });
}

// A phone: its body, and a screen of `screen` inside it.
void Phone(Painter& p, float cx, float cy, float w, float h, const Color& body, const Color& screen) {
    const float r = std::min(w, h) * 0.16f;
    p.RoundRect(cx - w * 0.5f, cy - h * 0.5f, cx + w * 0.5f, cy + h * 0.5f, r, body);
    const float m = std::min(w, h) * 0.09f;
    p.RoundRect(cx - w * 0.5f + m, cy - h * 0.5f + m, cx + w * 0.5f - m, cy + h * 0.5f - m, r * 0.5f, screen);
}

}  // namespace

Color AppIcon::ThemeColor() { return kSkyTop; }
Color AppIcon::BackgroundColor() { return kNearTrees; }

Painter AppIcon::Paint(int size, Shape shape) {
    if (size < 16 || size > 1024)
        throw std::invalid_argument("an icon of " + std::to_string(size) + " pixels (16 to 1024)");
    const float s = static_cast<float>(size);
    Painter p(size, size, kSkyLow);
    Backdrop(p, s);
    // A launcher's mask keeps the middle four fifths of a full-bleed icon; a tile keeps it all.
    Motif(p, Frame{s, shape == Shape::FullBleed ? 0.78f : 0.94f});
    if (shape == Shape::Tile) CutTile(p, s, s * 0.2f);
    return p;
}

Painter AppIcon::TurnPhone(int size) {
    if (size < 16 || size > 1024)
        throw std::invalid_argument("a picture of " + std::to_string(size) + " pixels (16 to 1024)");
    const float s = static_cast<float>(size);
    Painter p(size, size, Color(1, 1, 1, 0));
    const Color white(1, 1, 1, 1);
    // Upright, faint: how it is held; on its side, bright, with the game on its screen: how to.
    Phone(p, s * 0.5f, s * 0.5f, s * 0.30f, s * 0.56f, Color(1, 1, 1, 0.28f), Color(1, 1, 1, 0.0f));
    Phone(p, s * 0.5f, s * 0.5f, s * 0.62f, s * 0.34f, kInk, kSkyMid);
    p.FillBelow([&](float x) { return s * (0.41f + 0.025f * std::fabs(exact::Sin(x / s * 40.0f))); },
                [&](float x, float y, float) {
                    const bool inside = std::fabs(x - s * 0.5f) < s * 0.25f && y > s * 0.37f;
                    return inside ? kNearTrees : Color(0, 0, 0, 0);
                });
    IconPainter::ArcArrow(p, s * 0.5f, s * 0.5f, s * 0.42f, Mathf::PI * 0.62f, Mathf::PI * 0.14f, s * 0.045f, white,
                          kInk, s * 0.012f);
    return p;
}

std::vector<AppIcon::File> AppIcon::Files() {
    std::vector<File> files;
    for (const int size : {48, 72, 96, 144, 192, 512})
        files.push_back({"icon-" + std::to_string(size) + ".png", size, Shape::Tile});
    for (const int size : {192, 512})
        files.push_back({"icon-maskable-" + std::to_string(size) + ".png", size, Shape::FullBleed});
    // A phone's home screen on iOS rounds the corners itself.
    files.push_back({"apple-touch-icon.png", 180, Shape::FullBleed});
    files.push_back({"turn-phone.png", 320, Shape::Tile, true});
    return files;
}

Painter AppIcon::PaintFile(const File& file) {
    return file.turnPhone ? TurnPhone(file.size) : Paint(file.size, file.shape);
}

}  // namespace loglark_content
