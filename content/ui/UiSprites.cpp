#include "content/ui/UiSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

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

float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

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
    const Color rim = Hex(0xC98A12);
    const Color faceTop = Hex(0xFFE27A);
    const Color faceBottom = Hex(0xF7B52C);
    const Color mark = Hex(0xD99A1E);
    return Draw("UI/Coin", 128, {0, 0, 0, 0}, [=](float x, float y) {
        Color c{rim.r, rim.g, rim.b, 0};
        c = Over(c, rim, Cover(Circle(x, y, 64, 62, 60)));
        c = Over(c, Mix(faceBottom, faceTop, Smooth(10, 120, y)), Cover(Circle(x, y, 64, 66, 52)));
        // The "C": a ring open towards the right.
        const float ring = std::fabs(Circle(x, y, 64, 66, 28)) - 9.0f;
        const float angle = std::atan2(y - 66.0f, x - 64.0f);
        const float open = std::fabs(angle) < 0.75f ? 1.0f : 0.0f;
        c = Over(c, mark, Cover(ring) * (1.0f - open));
        c = Over(c, Color{1, 1, 1, 0.45f}, Cover(Circle(x, y, 44, 92, 10)));
        return c;
    });
}

std::shared_ptr<Sprite> UiSprites::Glow() {
    return Draw("UI/Glow", 128, {0, 0, 0, 0}, [](float x, float y) {
        const float r = std::hypot(x - 64.0f, y - 64.0f) / 64.0f;
        const float a = std::pow(std::max(0.0f, 1.0f - r), 1.6f);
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
        const float e2 = ((x - 44.0f) * 28.0f + (y - 92.0f) * 48.0f) / std::hypot(28.0f, 48.0f);
        const float e3 = ((x - 44.0f) * 28.0f - (y - 36.0f) * 48.0f) / std::hypot(28.0f, 48.0f);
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

void UiSprites::Register() {
    struct ButtonColors {
        const char* path;
        unsigned top, bottom, lip;
    };
    static const ButtonColors buttons[] = {
        {"UI/ButtonGreen", 0x7BD66B, 0x45AE48, 0x2E7D36},
        {"UI/ButtonOrange", 0xFFC24D, 0xF6922A, 0xC2661A},
        {"UI/ButtonBlue", 0x6CC0FA, 0x3A8FE0, 0x2865A8},
        {"UI/ButtonGrey", 0xC9D0DA, 0x98A3B4, 0x6E7888},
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
}

}  // namespace loglark_content
