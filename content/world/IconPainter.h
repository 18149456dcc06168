#pragma once
// IconPainter: sticker-style motifs for the signs and the map icons, painted on a Painter:
// each shape is laid down once fat in its outline colour and once in its own, so that it
// reads on any background. Sizes and positions are in pixels.

#include <vector>

#include "content/world/Painter.h"
#include "engine/math/Math.h"

namespace loglark_content {

class IconPainter {
public:
    IconPainter() = delete;

    static void Heart(Painter& p, float cx, float cy, float size, const engine::Color& c, const engine::Color& outline,
                      float border);
    static void Drop(Painter& p, float cx, float cy, float size, const engine::Color& c, const engine::Color& outline,
                     float border);
    static void Star(Painter& p, float cx, float cy, float outer, float inner, const engine::Color& c,
                     const engine::Color& outline, float border, float turn = 0.0f);
    // Four thin rays and a bright heart.
    static void Sparkle(Painter& p, float cx, float cy, float size, const engine::Color& c);
    // A curved arrow round (cx, cy) from angle a0 to a1 (radians, counter-clockwise), head at a1.
    static void ArcArrow(Painter& p, float cx, float cy, float r, float a0, float a1, float width,
                         const engine::Color& c, const engine::Color& outline, float border);
    static void Chevron(Painter& p, float cx, float cy, float size, float width, const engine::Color& c,
                        const engine::Color& outline, float border);
    // A smiling sun with rays.
    static void Sun(Painter& p, float cx, float cy, float r, const engine::Color& c, const engine::Color& outline,
                    float border);
    // Two eyes and a smile on a face of radius r.
    static void Smile(Painter& p, float cx, float cy, float r, const engine::Color& ink);
    static void Exclamation(Painter& p, float cx, float cy, float height, const engine::Color& c,
                            const engine::Color& outline, float border);
    static void Hourglass(Painter& p, float cx, float cy, float size, const engine::Color& frame,
                          const engine::Color& sand, const engine::Color& outline, float border);
    // A polygon with its outline.
    static void Shape(Painter& p, const std::vector<engine::Vector2>& points, const engine::Color& c,
                      const engine::Color& outline, float border);
};

}  // namespace loglark_content
