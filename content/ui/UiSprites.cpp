#include "content/ui/UiSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/world/Painter.h"
#include "engine/core/Resources.h"

namespace loglark_content {

using namespace engine;

namespace {

constexpr float kPixelsPerUnit = 200.0f;  // drawn at twice the shown size

// Signed distance (pixels) from a rounded rectangle centred at (cx, cy) with half sizes hw, hh.
float RoundedRect(float x, float y, float cx, float cy, float hw, float hh, float r) {
    const float qx = std::fabs(x - cx) - (hw - r);
    const float qy = std::fabs(y - cy) - (hh - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float Circle(float x, float y, float cx, float cy, float r) { return exact::Hypot(x - cx, y - cy) - r; }

// Distance to a stroke from (ax, ay) to (bx, by) with round ends, `r` thick on each side.
float Segment(float x, float y, float ax, float ay, float bx, float by, float r) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return exact::Hypot(px - dx * t, py - dy * t) - r;
}

// Signed distance to a polygon (points in order, either winding).
float Polygon(float x, float y, const std::vector<Vector2>& p) {
    float d = (x - p[0].x) * (x - p[0].x) + (y - p[0].y) * (y - p[0].y);
    float sign = 1.0f;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        const float ex = p[j].x - p[i].x, ey = p[j].y - p[i].y;
        const float wx = x - p[i].x, wy = y - p[i].y;
        const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
        const float bx = wx - ex * t, by = wy - ey * t;
        d = std::min(d, bx * bx + by * by);
        const bool c1 = y >= p[i].y, c2 = y<p[j].y, c3 = ex * wy> ey * wx;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

// The corners of a star of `points` points around (cx, cy), the first straight up.
std::vector<Vector2> Star(float cx, float cy, float outer, float inner, int points) {
    std::vector<Vector2> p;
    for (int i = 0; i < points * 2; ++i) {
        const float a = 1.5707963f + 3.14159265f * static_cast<float>(i) / static_cast<float>(points);
        const float r = i % 2 == 0 ? outer : inner;
        p.push_back({cx + r * exact::Cos(a), cy + r * exact::Sin(a)});
    }
    return p;
}

// A shape with its corners rounded by `r`: the distance of the shape shrunk by r, less r.
float Rounded(float d, float r) { return d - r; }

// Coverage of a shape at a pixel from its distance: one pixel of anti-aliasing.
float Cover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

float Smooth(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

Color Mix(Color a, Color b, float t) { return a + (b - a) * t; }

// Paints `c` with coverage `a` over what the pixel holds.
Color Over(Color dst, Color c, float a) {
    const float sa = c.a * a;
    const float oa = sa + dst.a * (1.0f - sa);
    if (oa <= 0.0f) return {c.r, c.g, c.b, 0.0f};  // keep the colour: no dark fringes when filtered
    const Color rgb = (Color{c.r, c.g, c.b, 0} * sa + Color{dst.r, dst.g, dst.b, 0} * dst.a * (1.0f - sa)) / oa;
    return {rgb.r, rgb.g, rgb.b, oa};
}

using Shader = std::function<Color(float x, float y)>;

std::shared_ptr<Sprite> Draw(const std::string& name, int size, Vector4 border, const Shader& shade) {
    auto tex = std::make_shared<Texture>(name, size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            tex->SetPixel(x, y, shade(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
    auto sprite = Sprite::FromTexture(std::move(tex), kPixelsPerUnit);
    sprite->border = border;
    return sprite;
}

Color Hex(unsigned rgb) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, 1.0f};
}

}  // namespace

std::shared_ptr<Sprite> UiSprites::Panel() {
    const Color rim = Hex(0xE6D3B0);
    const Color top = Hex(0xFFFCF4);
    const Color bottom = Hex(0xFFF3DE);
    return Draw("UI/Panel", 128, {48, 48, 48, 48}, [=](float x, float y) {
        const float d = RoundedRect(x, y, 64, 64, 62, 62, 44);
        Color c{rim.r, rim.g, rim.b, 0};
        c = Over(c, rim, Cover(d));
        // The face sits inside a 4-pixel rim, a touch darker towards the bottom.
        const float inner = RoundedRect(x, y, 64, 64, 58, 58, 40);
        c = Over(c, Mix(bottom, top, Smooth(20, 110, y)), Cover(inner));
        return c;
    });
}

std::shared_ptr<Sprite> UiSprites::PanelShadow() {
    return Draw("UI/PanelShadow", 128, {56, 56, 56, 56}, [](float x, float y) {
        const float d = RoundedRect(x, y, 64, 64, 60, 60, 52);
        const float a = 0.30f * (1.0f - Smooth(-22.0f, 8.0f, d));
        return Color{0.05f, 0.04f, 0.10f, a};
    });
}

std::shared_ptr<Sprite> UiSprites::Button(Color top, Color bottom, Color lip) {
    const std::string name = "UI/Button";
    return Draw(name, 128, {48, 52, 48, 44}, [=](float x, float y) {
        // The lip is the face's shadow, 10 pixels lower: the button stands off the panel.
        const float lipD = RoundedRect(x, y, 64, 60, 60, 58, 40);
        Color c{lip.r, lip.g, lip.b, 0};
        c = Over(c, lip, Cover(lipD));
        const float face = RoundedRect(x, y, 64, 70, 60, 56, 40);
        c = Over(c, Mix(bottom, top, Smooth(20, 118, y)), Cover(face));
        // A soft highlight along the top edge.
        const float shine = RoundedRect(x, y, 64, 108, 46, 10, 10);
        c = Over(c, Color{1, 1, 1, 0.28f}, Cover(shine));
        return c;
    });
}

std::shared_ptr<Sprite> UiSprites::Coin() {
    // A gold coin seen straight on, standing on its edge: a dark rim, a bright rolled border, a
    // sunken field with a raised star, and a shine on the upper left. Nothing on it reads as a
    // letter.
    const Color edge = Hex(0xA8670A);
    const Color rim = Hex(0xE59A17);
    const Color borderTop = Hex(0xFFE58A), borderBottom = Hex(0xF2B230);
    const Color fieldTop = Hex(0xFFD04A), fieldBottom = Hex(0xE8A21C);
    const Color starTop = Hex(0xFFF3B8), starBottom = Hex(0xFFC93A);
    const std::vector<Vector2> star = Star(64, 67, 28, 12, 5);
    return Draw("UI/Coin", 128, {0, 0, 0, 0}, [=](float x, float y) {
        Color c{edge.r, edge.g, edge.b, 0};
        // The coin's thickness shows as a darker band below its face.
        c = Over(c, edge, Cover(Circle(x, y, 64, 61, 58)));
        c = Over(c, rim, Cover(Circle(x, y, 64, 65, 57)));
        c = Over(c, Mix(borderBottom, borderTop, Smooth(14, 118, y)), Cover(Circle(x, y, 64, 66, 53)));
        // The field sits lower than the border: a thin shade along its top, light along its foot.
        c = Over(c, Hex(0xC7840F), Cover(Circle(x, y, 64, 66, 43)));
        c = Over(c, Mix(fieldBottom, fieldTop, Smooth(24, 108, y)), Cover(Circle(x, y, 64, 64.5f, 41)));
        // The raised star, lit from above, with its shadow to the lower right.
        c = Over(c, Color{0.55f, 0.33f, 0.03f, 0.45f}, Cover(Rounded(Polygon(x - 2.0f, y + 2.5f, star), 2.0f)));
        c = Over(c, Mix(starBottom, starTop, Smooth(40, 96, y)), Cover(Rounded(Polygon(x, y, star), 2.0f)));
        // The shine: a soft arc across the upper left of the border.
        const float shine = std::max(std::fabs(Circle(x, y, 64, 66, 48)) - 3.0f, Circle(x, y, 30, 100, 34));
        c = Over(c, Color{1, 1, 1, 0.55f}, Cover(shine));
        c = Over(c, Color{1, 1, 1, 0.8f}, Cover(Circle(x, y, 42, 96, 5)));
        return c;
    });
}

std::shared_ptr<Sprite> UiSprites::Glow() {
    return Draw("UI/Glow", 128, {0, 0, 0, 0}, [](float x, float y) {
        const float r = exact::Hypot(x - 64.0f, y - 64.0f) / 64.0f;
        const float a = exact::Pow(std::max(0.0f, 1.0f - r), 1.6f);
        return Color{1.0f, 0.98f, 0.85f, a};
    });
}

std::shared_ptr<Sprite> UiSprites::IconVideo() {
    return Draw("UI/IconVideo", 128, {0, 0, 0, 0}, [](float x, float y) {
        Color c{1, 1, 1, 0};
        const float ring = std::fabs(Circle(x, y, 64, 64, 54)) - 6.0f;
        c = Over(c, Colors::white, Cover(ring));
        // A play sign: the triangle (44,36) (44,92) (92,64) by its three edge distances.
        const float e1 = 44.0f - x;
        const float e2 = ((x - 44.0f) * 28.0f + (y - 92.0f) * 48.0f) / exact::Hypot(28.0f, 48.0f);
        const float e3 = ((x - 44.0f) * 28.0f - (y - 36.0f) * 48.0f) / exact::Hypot(28.0f, 48.0f);
        c = Over(c, Colors::white, Cover(std::max({e1, e2, e3})));
        return c;
    });
}

std::shared_ptr<Sprite> UiSprites::IconGift() {
    return Draw("UI/IconGift", 128, {0, 0, 0, 0}, [](float x, float y) {
        Color c{1, 1, 1, 0};
        const float box = RoundedRect(x, y, 64, 44, 42, 32, 6);
        const float lid = RoundedRect(x, y, 64, 84, 50, 10, 4);
        // The ribbon runs down the middle as a gap.
        const float gap = 7.0f - std::fabs(x - 64.0f);
        const float body = std::max(std::min(box, lid), gap);
        c = Over(c, Colors::white, Cover(body));
        const float loopL = std::fabs(Circle(x, y, 48, 106, 14)) - 5.0f;
        const float loopR = std::fabs(Circle(x, y, 80, 106, 14)) - 5.0f;
        c = Over(c, Colors::white, Cover(std::min(loopL, loopR)));
        return c;
    });
}

std::shared_ptr<Sprite> UiSprites::IconClock() {
    const Color ink = Hex(0x6B5E80);
    return Draw("UI/IconClock", 128, {0, 0, 0, 0}, [=](float x, float y) {
        Color c{ink.r, ink.g, ink.b, 0};
        c = Over(c, ink, Cover(std::fabs(Circle(x, y, 64, 64, 52)) - 7.0f));
        // Hands at ten past ten... of the next present.
        const float hour = RoundedRect(x, y, 64, 84, 6, 24, 6);
        const float minute = RoundedRect(x, y, 82, 64, 22, 6, 6);
        c = Over(c, ink, Cover(std::min(hour, minute)));
        return c;
    });
}

namespace {

// A white icon from the signed distance of its shape (negative inside), on 128 x 128 pixels.
std::shared_ptr<Sprite> Icon(const std::string& name, std::function<float(float, float)> shape) {
    return Draw(name, 128, {0, 0, 0, 0}, [shape = std::move(shape)](float x, float y) {
        return Color{1, 1, 1, Cover(shape(x, y))};
    });
}

float Union(float a, float b) { return std::min(a, b); }
float Cut(float a, float b) { return std::max(a, -b); }

}  // namespace

std::shared_ptr<Sprite> UiSprites::IconClose() {
    return Icon("UI/IconClose", [](float x, float y) {
        return Union(Segment(x, y, 36, 36, 92, 92, 10), Segment(x, y, 36, 92, 92, 36, 10));
    });
}

std::shared_ptr<Sprite> UiSprites::IconPause() {
    return Icon("UI/IconPause", [](float x, float y) {
        return Union(RoundedRect(x, y, 44, 64, 13, 40, 7), RoundedRect(x, y, 84, 64, 13, 40, 7));
    });
}

std::shared_ptr<Sprite> UiSprites::IconPlay() {
    static const std::vector<Vector2> tri{{46, 34}, {46, 94}, {98, 64}};
    return Icon("UI/IconPlay", [](float x, float y) { return Rounded(Polygon(x, y, tri), 7.0f); });
}

namespace {
// A chevron pointing from x = back to its tip at x = tip.
std::shared_ptr<Sprite> Chevron(const char* path, float back, float tip) {
    return Icon(path, [back, tip](float x, float y) {
        return Union(Segment(x, y, back, 26, tip, 64, 10), Segment(x, y, tip, 64, back, 102, 10));
    });
}
}  // namespace

std::shared_ptr<Sprite> UiSprites::IconNext() { return Chevron("UI/IconNext", 50, 84); }

std::shared_ptr<Sprite> UiSprites::IconPrev() { return Chevron("UI/IconPrev", 78, 44); }

std::shared_ptr<Sprite> UiSprites::IconPodium() {
    // Three steps of a podium, the winner's in the middle, a star above it.
    static const std::vector<Vector2> star = Star(64, 104, 16, 7, 5);
    return Icon("UI/IconPodium", [](float x, float y) {
        float d = RoundedRect(x, y, 64, 44, 18, 34, 4);
        d = Union(d, RoundedRect(x, y, 26, 34, 17, 24, 4));
        d = Union(d, RoundedRect(x, y, 102, 28, 17, 18, 4));
        return Union(d, Rounded(Polygon(x, y, star), 1.5f));
    });
}

std::shared_ptr<Sprite> UiSprites::IconTrophy() {
    return Icon("UI/IconTrophy", [](float x, float y) {
        // The cup: a bowl that is flat on top and round below.
        const float cup = Union(RoundedRect(x, y, 64, 98, 32, 14, 3), std::max(Circle(x, y, 64, 84, 32), y - 84.0f));
        const float handles = Union(std::max(std::fabs(Circle(x, y, 30, 88, 14)) - 5.0f, x - 40.0f),
                                    std::max(std::fabs(Circle(x, y, 98, 88, 14)) - 5.0f, 88.0f - x));
        const float stem = RoundedRect(x, y, 64, 44, 7, 12, 2);
        const float base = Union(RoundedRect(x, y, 64, 24, 30, 9, 4), RoundedRect(x, y, 64, 35, 18, 5, 2));
        return Union(Union(cup, handles), Union(stem, base));
    });
}

std::shared_ptr<Sprite> UiSprites::IconFigure() {
    // A little lark on its legs: round body, head with a crest, beak and eye, a wing drawn in.
    static const std::vector<Vector2> beak{{98, 94}, {122, 86}, {98, 78}};
    static const std::vector<Vector2> tail{{30, 62}, {6, 80}, {18, 50}};
    return Icon("UI/IconFigure", [](float x, float y) {
        float d = exact::Hypot((x - 58.0f) / 1.12f, y - 52.0f) - 32.0f;
        d = Union(d, Circle(x, y, 80, 84, 23));
        d = Union(d, Rounded(Polygon(x, y, beak), 2.0f));
        d = Union(d, Rounded(Polygon(x, y, tail), 2.0f));
        d = Union(d, Segment(x, y, 74, 104, 68, 120, 4));
        d = Union(d, Segment(x, y, 82, 106, 84, 122, 4));
        d = Union(d, Segment(x, y, 50, 22, 46, 6, 4.5f));
        d = Union(d, Segment(x, y, 66, 22, 68, 6, 4.5f));
        d = Cut(d, Circle(x, y, 86, 88, 5.5f));
        // The wing's edge: the lower arc of a circle cut into the body.
        return Cut(d, std::max(std::fabs(Circle(x, y, 50, 64, 20)) - 3.0f, y - 62.0f));
    });
}

std::shared_ptr<Sprite> UiSprites::IconLantern() {
    static const std::vector<Vector2> cap{{38, 90}, {90, 90}, {76, 102}, {52, 102}};
    static const std::vector<Vector2> flameTip{{56, 56}, {72, 56}, {64, 76}};
    return Icon("UI/IconLantern", [](float x, float y) {
        const float ring = std::max(std::fabs(Circle(x, y, 64, 108, 11)) - 4.0f, 104.0f - y);
        const float top = Rounded(Polygon(x, y, cap), 2.0f);
        const float glass = RoundedRect(x, y, 64, 58, 26, 30, 8);
        const float foot = RoundedRect(x, y, 64, 22, 32, 7, 4);
        float d = Union(Union(ring, top), Union(glass, foot));
        // The flame shows as the button's colour through the glass.
        const float flame = Union(Circle(x, y, 64, 52, 10), Rounded(Polygon(x, y, flameTip), 1.0f));
        return Cut(d, flame);
    });
}

std::shared_ptr<Sprite> UiSprites::IconGear() {
    return Icon("UI/IconGear", [](float x, float y) {
        const float dx = x - 64.0f, dy = y - 64.0f;
        const float r = exact::Hypot(dx, dy);
        // Eight teeth: the angle folded into one tooth's sector.
        const float sector = 3.14159265f / 4.0f;
        float a = exact::Atan2(dy, dx);
        a = a - sector * std::round(a / sector);
        const float tx = r * exact::Cos(a), ty = r * exact::Sin(a);
        const float tooth = RoundedRect(tx, ty, 42, 0, 12, 9, 3);
        const float wheel = Union(Circle(x, y, 64, 64, 38), tooth);
        return Cut(wheel, Circle(x, y, 64, 64, 15));
    });
}

std::shared_ptr<Sprite> UiSprites::IconSpeaker() {
    static const std::vector<Vector2> cone{{20, 50}, {38, 50}, {60, 28}, {60, 100}, {38, 78}, {20, 78}};
    return Icon("UI/IconSpeaker", [](float x, float y) {
        float d = Rounded(Polygon(x, y, cone), 4.0f);
        // Two waves to its right, clear of it.
        const float right = 72.0f - x;
        d = Union(d,
                  std::max(std::fabs(Circle(x, y, 60, 64, 22)) - 5.0f, std::max(right, std::fabs(y - 64.0f) - 20.0f)));
        d = Union(d,
                  std::max(std::fabs(Circle(x, y, 60, 64, 42)) - 5.0f, std::max(right, std::fabs(y - 64.0f) - 34.0f)));
        return d;
    });
}

std::shared_ptr<Sprite> UiSprites::IconNote() {
    // Two eighth notes joined by a beam.
    return Icon("UI/IconNote", [](float x, float y) {
        auto head = [&](float cx, float cy) {
            // A slanted oval: the point turned by -20 degrees and squashed.
            const float px = x - cx, py = y - cy;
            const float c = 0.94f, s = -0.34f;
            const float u = px * c - py * s, v = px * s + py * c;
            return (exact::Hypot(u / 1.3f, v) - 12.0f);
        };
        float d = Union(head(40, 34), head(88, 42));
        d = Union(d, RoundedRect(x, y, 53, 66, 4.5f, 34, 2));
        d = Union(d, RoundedRect(x, y, 101, 74, 4.5f, 34, 2));
        static const std::vector<Vector2> beam{{49, 96}, {105, 104}, {105, 90}, {49, 82}};
        return Union(d, Polygon(x, y, beam));
    });
}

std::shared_ptr<Sprite> UiSprites::IconStar() {
    static const std::vector<Vector2> star = Star(64, 62, 54, 23, 5);
    return Icon("UI/IconStar", [](float x, float y) { return Rounded(Polygon(x, y, star), 4.0f); });
}

std::shared_ptr<Sprite> UiSprites::GiftBox() {
    // A wrapped present in colour: an orange box under its lid, a yellow ribbon and bow; the
    // right side in shade, a light along the top edges.
    const Color boxLight = Hex(0xFF8F45), boxShade = Hex(0xE0602A), boxDark = Hex(0xB8461D);
    const Color lidLight = Hex(0xFFA35C), lidShade = Hex(0xEC6E30);
    const Color ribbon = Hex(0xFFD84F), ribbonShade = Hex(0xE9AE26), outline = Hex(0x8A3414);
    return Draw("UI/GiftBox", 128, {0, 0, 0, 0}, [=](float x, float y) {
        Color c{outline.r, outline.g, outline.b, 0};
        const float box = RoundedRect(x, y, 64, 40, 44, 32, 6);
        const float lid = RoundedRect(x, y, 64, 78, 54, 12, 5);
        const float loops =
            Union(std::fabs(Circle(x, y, 46, 102, 15)) - 6.0f, std::fabs(Circle(x, y, 82, 102, 15)) - 6.0f);
        // A dark outline round every part, so that the box reads on any panel.
        c = Over(c, outline, Cover(Union(Union(box, lid), loops) - 3.0f));
        const bool right = x > 64.0f;
        c = Over(c, right ? boxShade : boxLight, Cover(box));
        c = Over(c, boxDark, Cover(std::max(box, y - 18.0f)) * 0.5f);
        c = Over(c, right ? lidShade : lidLight, Cover(lid));
        c = Over(c, Color{1, 1, 1, 0.35f}, Cover(std::max(lid, 84.0f - y)));
        // The ribbon down the middle and the bow on top.
        const float band = std::max(std::fabs(x - 64.0f) - 9.0f, Union(box, lid));
        c = Over(c, right ? ribbonShade : ribbon, Cover(band));
        c = Over(c, ribbon, Cover(loops));
        c = Over(c, ribbonShade, Cover(Circle(x, y, 64, 94, 9)));
        return c;
    });
}

namespace {

// A wide picture: like Draw, but any size. Where nobody sees pictures it is left blank (the
// title is built in every headless run).
std::shared_ptr<Sprite> DrawWide(const std::string& name, int width, int height, const Shader& shade) {
    auto tex = std::make_shared<Texture>(name, width, height);
    if (Painter::paintsPixels())
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                tex->SetPixel(x, y, shade(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
    return Sprite::FromTexture(std::move(tex), kPixelsPerUnit);
}

// Distance to an elliptical ring through (cx, cy) with radii rx, ry, `r` thick each side.
float Ring(float x, float y, float cx, float cy, float rx, float ry, float r) {
    const float k = exact::Hypot((x - cx) / rx, (y - cy) / ry);
    return std::fabs(k - 1.0f) * std::min(rx, ry) - r;
}

// The strokes of one letter of the title in a box 100 high, `w` wide, `r` the half stroke.
float Letter(char c, float x, float y, float r) {
    switch (c) {
        case 'L': return Union(Segment(x, y, 16, 96, 16, 4, r), Segment(x, y, 16, 4, 66, 4, r));
        case 'O': return Ring(x, y, 48, 50, 34, 44, r);
        case 'G': {
            // An O opened at the upper right, with a bar going in.
            const float ring = Ring(x, y, 48, 50, 34, 44, r);
            const float open = std::max(48.0f + 4.0f - x, 56.0f - y);
            return Union(Union(Cut(ring, open), Segment(x, y, 56, 44, 82, 44, r)), Segment(x, y, 82, 44, 82, 20, r));
        }
        case 'A':
            return Union(Union(Segment(x, y, 8, 4, 42, 96, r), Segment(x, y, 42, 96, 76, 4, r)),
                         Segment(x, y, 22, 36, 62, 36, r));
        case 'R': {
            const float bowl = Cut(Ring(x, y, 40, 72, 28, 24, r), x - 40.0f);
            return Union(Union(Union(Segment(x, y, 14, 4, 14, 96, r), Segment(x, y, 14, 96, 40, 96, r)),
                               Union(Segment(x, y, 14, 48, 40, 48, r), bowl)),
                         Segment(x, y, 38, 48, 70, 4, r));
        }
        case 'K':
            return Union(Union(Segment(x, y, 14, 4, 14, 96, r), Segment(x, y, 70, 96, 20, 44, r)),
                         Segment(x, y, 34, 58, 72, 4, r));
        case 'Q': return Union(Ring(x, y, 48, 50, 34, 44, r), Segment(x, y, 56, 24, 84, 0, r));
        case 'U':
            return Union(Union(Segment(x, y, 14, 96, 14, 36, r), Segment(x, y, 78, 96, 78, 36, r)),
                         Cut(Ring(x, y, 46, 36, 32, 32, r), 36.0f - y));
        case 'V': return Union(Segment(x, y, 8, 96, 42, 4, r), Segment(x, y, 42, 4, 76, 96, r));
        case 'E':
            return Union(Union(Segment(x, y, 14, 4, 14, 96, r), Segment(x, y, 14, 96, 64, 96, r)),
                         Union(Segment(x, y, 14, 50, 56, 50, r), Segment(x, y, 14, 4, 64, 4, r)));
        case 'M':
            return Union(Union(Segment(x, y, 10, 4, 14, 96, r), Segment(x, y, 14, 96, 48, 34, r)),
                         Union(Segment(x, y, 48, 34, 82, 96, r), Segment(x, y, 82, 96, 86, 4, r)));
        case 'S': {
            // Two half rings meeting in the middle, the upper open to the right, the lower to the left.
            const float upper = Cut(Ring(x, y, 42, 73, 28, 23, r), std::max(42.0f - x, y - 73.0f));
            const float lower = Cut(Ring(x, y, 42, 27, 28, 23, r), std::max(x - 42.0f, 27.0f - y));
            return Union(upper, lower);
        }
        default: return 1e9f;
    }
}

}  // namespace

namespace {

// The studio's emblem in a 512-pixel square.
Color Emblem(float x, float y) {
    const Color night = Hex(0x1D2B5A), dusk = Hex(0x5A3C8A), glowSun = Hex(0xFFB347), sunCore = Hex(0xFFE08A);
    const Color gold = Hex(0xF2C14E), goldDark = Hex(0xA8741E), bird = Hex(0xFFF4E0), birdShade = Hex(0xE8D2B0);
    const Color bark = Hex(0x7A4A2A), barkDark = Hex(0x4E2E18), rings = Hex(0xD8A66A), ink = Hex(0x161C38);
    Color c{ink.r, ink.g, ink.b, 0};
    const float badge = Circle(x, y, 256, 256, 236);
    c = Over(c, goldDark, Cover(badge - 8.0f));
    c = Over(c, gold, Cover(badge));
    const float field = Circle(x, y, 256, 256, 212);
    // The sky of the badge: dusk above, night at the top, a sun rising behind the log.
    c = Over(c, Mix(dusk, night, Smooth(150, 440, y)), Cover(field));
    const float sun = Circle(x, y, 256, 168, 118);
    c = Over(c, Color{glowSun.r, glowSun.g, glowSun.b, 0.35f}, Cover(std::max(sun - 26.0f, field)));
    c = Over(c, Mix(glowSun, sunCore, Smooth(80, 260, y)), Cover(std::max(sun, field)));
    // Three small stars.
    for (const Vector2 s : {Vector2{150, 380}, Vector2{350, 400}, Vector2{395, 318}})
        c = Over(c, sunCore, Cover(std::max(Polygon(x, y, Star(s.x, s.y, 11, 4.5f, 4)), field)));
    // The log across the badge, its cut end to the left.
    const float log = std::max(RoundedRect(x, y, 270, 150, 190, 34, 30), field);
    c = Over(c, bark, Cover(log));
    c = Over(c, barkDark, Cover(std::max(log, y - 132.0f)) * 0.7f);
    for (int i = 0; i < 4; ++i) {
        const float lx = 170.0f + 70.0f * static_cast<float>(i);
        c = Over(c, barkDark, Cover(std::max(Segment(x, y, lx, 140, lx + 34, 156, 3.0f), log)));
    }
    const float end = Circle(x, y, 92, 150, 32);
    c = Over(c, rings, Cover(std::max(end, field)));
    c = Over(c, barkDark, Cover(std::max(std::fabs(Circle(x, y, 92, 150, 18)) - 3.0f, field)));
    // The lark: a round body, a head lifted to sing, a crest, a pointed tail and a wing.
    const float body = Circle(x, y, 262, 232, 52);
    const float head = Circle(x, y, 318, 292, 32);
    const float tail = Polygon(x, y, {{214, 220}, {150, 262}, {160, 236}, {212, 206}});
    const float crest = Polygon(x, y, {{300, 316}, {292, 350}, {318, 322}});
    const float lark = Union(Union(body, head), Union(tail, crest));
    c = Over(c, ink, Cover(lark - 6.0f));
    c = Over(c, bird, Cover(lark));
    const float wing = std::max(Circle(x, y, 244, 240, 40), Circle(x, y, 262, 270, 44));
    c = Over(c, birdShade, Cover(wing));
    c = Over(c, ink, Cover(std::fabs(wing) - 2.5f) * 0.6f);
    // An open beak, an eye, legs on the log, and notes rising.
    const float beak =
        Union(Polygon(x, y, {{344, 300}, {384, 314}, {346, 308}}), Polygon(x, y, {{344, 292}, {380, 290}, {344, 298}}));
    c = Over(c, Hex(0xF29A2E), Cover(beak));
    c = Over(c, ink, Cover(Circle(x, y, 326, 298, 6)));
    c = Over(c, ink, Cover(Union(Segment(x, y, 252, 184, 246, 168, 4), Segment(x, y, 274, 184, 280, 168, 4))));
    for (int i = 0; i < 2; ++i) {
        const float nx = 392.0f + 34.0f * static_cast<float>(i), ny = 344.0f + 36.0f * static_cast<float>(i);
        const float note = Union(Circle(x, y, nx, ny, 10), Segment(x, y, nx + 9, ny, nx + 9, ny + 34, 3));
        c = Over(c, sunCore, Cover(std::max(note, field)));
    }
    return c;
}

// The studio's name in rounded monoline capitals, 100 units a letter high: the distance to
// the nearest stroke at (ux, uy) of a line starting at x = 0.
float Wordmark(const char* text, float ux, float uy, float stroke) {
    float d = 1e9f, pen = 0;
    for (const char* c = text; *c; ++c) {
        const float advance = *c == ' ' ? 50.0f : (*c == 'M' ? 108.0f : (*c == 'L' || *c == 'E' ? 82.0f : 96.0f));
        if (*c != ' ' && std::fabs(ux - pen - 48.0f) < 70.0f) d = std::min(d, Letter(*c, ux - pen, uy, stroke));
        pen += advance;
    }
    return d;
}

float WordmarkWidth(const char* text) {
    float pen = 0;
    for (const char* c = text; *c; ++c)
        pen += *c == ' ' ? 50.0f : (*c == 'M' ? 108.0f : (*c == 'L' || *c == 'E' ? 82.0f : 96.0f));
    return pen;
}

}  // namespace

std::shared_ptr<Sprite> UiSprites::StudioLogo() {
    // The emblem above, the name beneath it in cream with a gold underline: 1024 x 768.
    static const char* kName = "QUORVEL";
    static const char* kGames = "GAMES";
    const float nameScale = 1.05f, gamesScale = 0.5f;
    const float nameLeft = (1024.0f - WordmarkWidth(kName) * nameScale) * 0.5f;
    const float gamesLeft = (1024.0f - WordmarkWidth(kGames) * gamesScale) * 0.5f;
    const Color cream = Hex(0xFFF4E0), gold = Hex(0xF2C14E), ink = Hex(0x161C38);
    return DrawWide("UI/StudioLogo", 1024, 768, [=](float x, float y) {
        Color c{ink.r, ink.g, ink.b, 0};
        // The emblem, 400 pixels across, centred in the upper part.
        const float ex = (x - 312.0f) * 512.0f / 400.0f, ey = (y - 340.0f) * 512.0f / 400.0f;
        if (ex >= 0 && ex < 512 && ey >= 0 && ey < 512) c = Over(c, Emblem(ex, ey), 1.0f);
        const float name = Wordmark(kName, (x - nameLeft) / nameScale, (y - 150.0f) / nameScale, 11.0f) * nameScale;
        c = Over(c, cream, Cover(name));
        const float games =
            Wordmark(kGames, (x - gamesLeft) / gamesScale, (y - 40.0f) / gamesScale, 13.0f) * gamesScale;
        c = Over(c, gold, Cover(games));
        c = Over(c, gold,
                 Cover(Union(Segment(x, y, 200, 118, 400, 118, 3.0f), Segment(x, y, 624, 118, 824, 118, 3.0f))));
        return c;
    });
}

std::shared_ptr<Sprite> UiSprites::TitleLogo() {
    // Letters 190 pixels high in a picture of 1400 x 400; each tilted and lifted a little.
    static const char* kName = "LOGLARK";
    constexpr float kScale = 1.9f, kStroke = 15.0f, kOutline = 7.0f, kDepth = 14.0f;
    const float advance[7] = {86, 102, 106, 86, 102, 92, 94};
    const float centre[7] = {41, 48, 50, 41, 42, 42, 43};  // of each letter's strokes
    const float lift[7] = {4, -4, 6, -2, 5, -5, 3};
    const float tilt[7] = {-0.05f, 0.04f, -0.03f, 0.05f, -0.04f, 0.03f, -0.05f};
    float total = 0;
    for (float a : advance) total += a;
    const float left = (1400.0f / kScale - total) * 0.5f;
    const Color top = Hex(0xFFE27A), bottom = Hex(0xFF8A2A), ink = Hex(0x3A1C10), depth = Hex(0x8A3A14);
    auto shape = [=](float x, float y) {
        // Distance (in letter units) to the nearest letter.
        float d = 1e9f, pen = left;
        const float ux = x / kScale, uy = (y - 200.0f) / kScale + 50.0f;
        for (int i = 0; i < 7; ++i) {
            const float cx = pen + advance[i] * 0.5f;
            pen += advance[i];
            const float dx = ux - cx, dy = uy - 50.0f - lift[i];
            if (std::fabs(dx) > 75.0f) continue;  // too far for this letter to be the nearest
            const float cs = exact::Cos(tilt[i]), sn = exact::Sin(tilt[i]);
            d = std::min(d, Letter(kName[i], dx * cs - dy * sn + centre[i], dx * sn + dy * cs + 50.0f, kStroke));
        }
        return d * kScale;
    };
    return DrawWide("UI/TitleLogo", 1400, 400, [=](float x, float y) {
        const float face = shape(x, y);
        const float below = shape(x, y + kDepth);
        Color c{ink.r, ink.g, ink.b, 0};
        // The depth: the letters again, lower and darker, both inside the outline.
        c = Over(c, ink, Cover(Union(face, below) - kOutline));
        c = Over(c, depth, Cover(below));
        const float t = Smooth(110, 290, y);
        c = Over(c, Mix(bottom, top, t), Cover(face));
        // A gloss along the upper half of each stroke, and a thin light line inside the edge.
        c = Over(c, Color{1, 1, 1, 0.32f}, Cover(std::max(face, -(shape(x, y + 9.0f)))));
        c = Over(c, Color{1, 1, 1, 0.22f}, Cover(std::max(face, 240.0f - y)));
        return c;
    });
}

void UiSprites::Register() {
    struct ButtonColors {
        const char* path;
        unsigned top, bottom, lip;
    };
    static const ButtonColors buttons[] = {
        // Deep enough that white labels read at 4.5:1 or better over the whole face.
        {"UI/ButtonGreen", 0x258035, 0x1E6E2D, 0x124A1C},
        {"UI/ButtonOrange", 0xBF530A, 0xA9460A, 0x6E2C05},
        {"UI/ButtonBlue", 0x2A74CC, 0x215FB0, 0x153F78},
        {"UI/ButtonGrey", 0x687386, 0x555F70, 0x363D49},
    };
    for (const ButtonColors& b : buttons)
        Resources::Register<Sprite>(b.path, [b] { return Button(Hex(b.top), Hex(b.bottom), Hex(b.lip)); });
    Resources::Register<Sprite>("UI/Panel", Panel);
    Resources::Register<Sprite>("UI/PanelShadow", PanelShadow);
    Resources::Register<Sprite>("UI/Coin", Coin);
    Resources::Register<Sprite>("UI/Glow", Glow);
    Resources::Register<Sprite>("UI/IconVideo", IconVideo);
    Resources::Register<Sprite>("UI/IconGift", IconGift);
    Resources::Register<Sprite>("UI/IconClock", IconClock);
    Resources::Register<Sprite>("UI/IconClose", IconClose);
    Resources::Register<Sprite>("UI/IconPause", IconPause);
    Resources::Register<Sprite>("UI/IconPlay", IconPlay);
    Resources::Register<Sprite>("UI/IconNext", IconNext);
    Resources::Register<Sprite>("UI/IconPrev", IconPrev);
    Resources::Register<Sprite>("UI/IconPodium", IconPodium);
    Resources::Register<Sprite>("UI/IconTrophy", IconTrophy);
    Resources::Register<Sprite>("UI/IconFigure", IconFigure);
    Resources::Register<Sprite>("UI/IconLantern", IconLantern);
    Resources::Register<Sprite>("UI/IconGear", IconGear);
    Resources::Register<Sprite>("UI/IconSpeaker", IconSpeaker);
    Resources::Register<Sprite>("UI/IconNote", IconNote);
    Resources::Register<Sprite>("UI/IconStar", IconStar);
    Resources::Register<Sprite>("UI/GiftBox", GiftBox);
    Resources::Register<Sprite>("UI/StudioLogo", StudioLogo);
    Resources::Register<Sprite>("UI/TitleLogo", TitleLogo);
}

}  // namespace loglark_content
