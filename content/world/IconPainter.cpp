/*
 * Draws the small icons used on signs out of a Painter's discs, lines and polygons, in pixel
 * coordinates with y pointing up. Outlined icons are painted twice, first enlarged in the outline
 * colour and then at true size in the fill, so the rim is what remains visible of the first pass.
 * A border of 0 or less skips that first pass. Details such as gloss, sand and faces go on last,
 * so the order of the calls matters.
 */
#include "content/world/IconPainter.h"

#include <cmath>

namespace loglark_content {

using namespace engine;

namespace {

// A polygon grown by `by` pixels: each point pushed away from the centre of mass.
std::vector<Vector2> Grown(const std::vector<Vector2>& points, float by) {
    // The centre is the plain average of the corners. Corners move by the full `by` but edges by
    // less: growing a square by 6 shifts its sides only about 4.2, so rims look thinner along the
    // sides than at the corners.
    Vector2 c(0, 0);
    for (const Vector2& q : points) c += q;
    c /= static_cast<float>(points.size());
    std::vector<Vector2> out;
    out.reserve(points.size());
    for (const Vector2& q : points) {
        const Vector2 d = q - c;
        const float len = glm::length(d);
        // A corner exactly on the centre has no direction to move in and stays put, which also
        // avoids dividing by zero.
        out.push_back(len > 0.0f ? q + d / len * by : q);
    }
    return out;
}

// Ten corners 36 degrees apart, starting with an outer one pointing up; `turn` is in radians and
// rotates the star anticlockwise.
std::vector<Vector2> StarPoints(float cx, float cy, float outer, float inner, float turn) {
    std::vector<Vector2> pts;
    for (int i = 0; i < 10; ++i) {
        const float a = Mathf::PI * 0.5f + turn + static_cast<float>(i) * Mathf::PI / 5.0f;
        const float r = i % 2 == 0 ? outer : inner;
        pts.emplace_back(cx + exact::Cos(a) * r, cy + exact::Sin(a) * r);
    }
    return pts;
}

}  // namespace

void IconPainter::Shape(Painter& p, const std::vector<Vector2>& points, const Color& c, const Color& outline,
                        float border) {
    // The enlarged copy has to come first, since the fill painted over it leaves just the rim
    // showing.
    if (border > 0.0f) p.Polygon(Grown(points, border), outline);
    p.Polygon(points, c);
}

void IconPainter::Heart(Painter& p, float cx, float cy, float size, const Color& c, const Color& outline,
                        float border) {
    const float r = size * 0.3f;
    // The whole heart is outlined before any of it is filled. Finishing one part at a time would
    // draw the outline of the next part across the fill of the previous one.
    for (int pass = 0; pass < 2; ++pass) {
        const float g = pass == 0 ? border : 0.0f;
        const Color k = pass == 0 ? outline : c;
        if (pass == 0 && border <= 0.0f) continue;
        p.Disc(cx - r * 0.95f, cy + r * 0.4f, r + g, k);
        p.Disc(cx + r * 0.95f, cy + r * 0.4f, r + g, k);
        // The triangle joins the two lobes and forms the point. Its tip grows by 1.3 times the
        // border because a sharp corner needs more than the border's width to keep an even rim.
        p.Polygon({{cx - r * 1.9f - g * 0.9f, cy + r * 0.15f},
                   {cx + r * 1.9f + g * 0.9f, cy + r * 0.15f},
                   {cx, cy - size * 0.55f - g * 1.3f}},
                  k);
    }
    p.Disc(cx - r * 1.1f, cy + r * 0.7f, r * 0.3f, Color(1, 1, 1, 0.7f));
}

void IconPainter::Drop(Painter& p, float cx, float cy, float size, const Color& c, const Color& outline, float border) {
    // For size 92 and border 7, r is 29.4 and the tip lies 50.6 above the centre, plus 9.1 for the
    // rim. With the centre at y = 60 that ends just below 120, inside a 128 pixel canvas.
    const float r = size * 0.32f;
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 0 && border <= 0.0f) continue;
        const float g = pass == 0 ? border : 0.0f;
        const Color k = pass == 0 ? outline : c;
        p.Disc(cx, cy - r * 0.4f, r + g, k);
        p.Polygon({{cx - r * 0.92f - g, cy - r * 0.2f},
                   {cx + r * 0.92f + g, cy - r * 0.2f},
                   {cx, cy + size * 0.55f + g * 1.3f}},
                  k);
    }
    p.Ellipse(cx - r * 0.35f, cy - r * 0.2f, r * 0.18f, r * 0.35f, Color(1, 1, 1, 0.8f));
}

void IconPainter::Star(Painter& p, float cx, float cy, float outer, float inner, const Color& c, const Color& outline,
                       float border, float turn) {
    Shape(p, StarPoints(cx, cy, outer, inner, turn), c, outline, border);
}

void IconPainter::Sparkle(Painter& p, float cx, float cy, float size, const Color& c) {
    // Two thin diamonds cross at the centre. `size` is the reach of one ray, so the icon is twice
    // that across.
    p.Polygon({{cx - size * 0.12f, cy}, {cx, cy + size}, {cx + size * 0.12f, cy}, {cx, cy - size}}, c);
    p.Polygon({{cx, cy - size * 0.12f}, {cx + size, cy}, {cx, cy + size * 0.12f}, {cx - size, cy}}, c);
    p.Disc(cx, cy, size * 0.18f, Color(1, 1, 1, 1));
}

void IconPainter::ArcArrow(Painter& p, float cx, float cy, float r, float a0, float a1, float width, const Color& c,
                           const Color& outline, float border) {
    const int steps = 24;
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 0 && border <= 0.0f) continue;
        // The border is added on both sides of the line, hence twice.
        const float w = pass == 0 ? width + border * 2.0f : width;
        const Color k = pass == 0 ? outline : c;
        for (int i = 0; i < steps; ++i) {
            // The arc is made of 24 straight pieces, each starting where the last ended. From 0.5
            // to 2.6 radians at radius 40 a piece is about 3.5 pixels long, short enough to look
            // round.
            const float t0 = a0 + (a1 - a0) * static_cast<float>(i) / steps;
            const float t1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / steps;
            p.Line(cx + exact::Cos(t0) * r, cy + exact::Sin(t0) * r, cx + exact::Cos(t1) * r, cy + exact::Sin(t1) * r,
                   w, k);
        }
        // The head: a triangle pointing along the arc at a1.
        const float dir = a1 > a0 ? 1.0f : -1.0f;
        // The head continues 0.35 radians beyond a1 in the direction of travel, so leave that room
        // when choosing the end angle. An a1 below a0 makes the arrow run clockwise.
        const Vector2 tip(cx + exact::Cos(a1 + dir * 0.35f) * r, cy + exact::Sin(a1 + dir * 0.35f) * r);
        const Vector2 out(exact::Cos(a1), exact::Sin(a1));
        const Vector2 base(cx + exact::Cos(a1) * r, cy + exact::Sin(a1) * r);
        const float hw = width * 1.3f + (pass == 0 ? border : 0.0f);
        p.Polygon({base + out * hw, tip + (tip - base) * (pass == 0 ? 0.25f : 0.0f), base - out * hw}, k);
    }
}

void IconPainter::Chevron(Painter& p, float cx, float cy, float size, float width, const Color& c, const Color& outline,
                          float border) {
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 0 && border <= 0.0f) continue;
        const float w = pass == 0 ? width + border * 2.0f : width;
        const Color k = pass == 0 ? outline : c;
        // Both arms meet at the left, so the chevron points towards -x; `size` is its height
        // before the line width is added.
        p.Line(cx + size * 0.4f, cy + size * 0.5f, cx - size * 0.3f, cy, w, k);
        p.Line(cx - size * 0.3f, cy, cx + size * 0.4f, cy - size * 0.5f, w, k);
    }
}

void IconPainter::Smile(Painter& p, float cx, float cy, float r, const Color& ink) {
    p.Ellipse(cx - r * 0.35f, cy + r * 0.15f, r * 0.1f, r * 0.16f, ink);
    p.Ellipse(cx + r * 0.35f, cy + r * 0.15f, r * 0.1f, r * 0.16f, ink);
    const int steps = 12;
    for (int i = 0; i < steps; ++i) {
        // The mouth follows the lower part of an ellipse, from 216 to 324 degrees. Its ends lie
        // about 0.31 r below the centre and its middle 0.5 r, which turns the corners up.
        const float a0 = Mathf::PI * (1.2f + 0.6f * static_cast<float>(i) / steps);
        const float a1 = Mathf::PI * (1.2f + 0.6f * static_cast<float>(i + 1) / steps);
        p.Line(cx + exact::Cos(a0) * r * 0.5f, cy - r * 0.05f + exact::Sin(a0) * r * 0.45f,
               cx + exact::Cos(a1) * r * 0.5f, cy - r * 0.05f + exact::Sin(a1) * r * 0.45f, r * 0.1f, ink);
    }
    p.Ellipse(cx - r * 0.62f, cy - r * 0.18f, r * 0.14f, r * 0.09f, Color(1.0f, 0.5f, 0.5f, 0.7f));
    p.Ellipse(cx + r * 0.62f, cy - r * 0.18f, r * 0.14f, r * 0.09f, Color(1.0f, 0.5f, 0.5f, 0.7f));
}

void IconPainter::Sun(Painter& p, float cx, float cy, float r, const Color& c, const Color& outline, float border) {
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(i) * Mathf::PI / 5.0f;
        // `d` points outward along the ray and `n` is the same vector turned by 90 degrees, giving
        // the ray its width.
        const Vector2 d(exact::Cos(a), exact::Sin(a)), n(-d.y, d.x);
        const Vector2 base = Vector2(cx, cy) + d * (r * 1.05f);
        Shape(p, {base + n * (r * 0.22f), base + d * (r * 0.5f), base - n * (r * 0.22f)}, c, outline, border);
    }
    // The disc comes after the rays so that its rim covers their inner ends, which start at 1.05
    // r. With r = 34 they start at 35.7 and the rim reaches 39; without a border a narrow gap
    // remains.
    if (border > 0.0f) p.Disc(cx, cy, r + border, outline);
    p.Disc(cx, cy, r, c);
    Smile(p, cx, cy, r, Color(0.45f, 0.25f, 0.1f, 1));
}

void IconPainter::Exclamation(Painter& p, float cx, float cy, float height, const Color& c, const Color& outline,
                              float border) {
    const float w = height * 0.2f;
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 0 && border <= 0.0f) continue;
        const float g = pass == 0 ? border : 0.0f;
        const Color k = pass == 0 ? outline : c;
        // The bar tapers downwards and ends at -0.15 of the height, while the dot's top is at
        // -0.3. A border eats into that gap from both sides, so one above 0.075 of the height
        // would join them.
        p.Polygon({{cx - w * 0.65f - g, cy + height * 0.5f + g},
                   {cx + w * 0.65f + g, cy + height * 0.5f + g},
                   {cx + w * 0.35f + g, cy - height * 0.15f - g},
                   {cx - w * 0.35f - g, cy - height * 0.15f - g}},
                  k);
        p.Disc(cx, cy - height * 0.4f, w * 0.5f + g, k);
    }
}

void IconPainter::Hourglass(Painter& p, float cx, float cy, float size, const Color& frame, const Color& sand,
                            const Color& outline, float border) {
    // Half the width and half the height of the glass; the end plates reach further, to 1.25 w and
    // 1.2 h.
    const float w = size * 0.32f, h = size * 0.45f;
    Shape(p,
          {{cx - w, cy + h},
           {cx + w, cy + h},
           {cx + w * 0.12f, cy},
           {cx + w, cy - h},
           {cx - w, cy - h},
           {cx - w * 0.12f, cy}},
          Color(0.9f, 0.95f, 1.0f, 1), outline, border);
    // The lower heap is wide and the upper remainder small, so most of the sand has already run
    // through.
    p.Polygon({{cx - w * 0.7f, cy - h * 0.85f}, {cx + w * 0.7f, cy - h * 0.85f}, {cx, cy - h * 0.25f}}, sand);
    p.Polygon({{cx - w * 0.35f, cy + h * 0.5f}, {cx + w * 0.35f, cy + h * 0.5f}, {cx, cy + h * 0.1f}}, sand);
    // The plates are drawn last, from 0.95 h outward, to cover the flat ends of the glass and
    // their outline.
    p.RoundRect(cx - w * 1.25f, cy + h * 0.95f, cx + w * 1.25f, cy + h * 1.2f, 3, frame);
    p.RoundRect(cx - w * 1.25f, cy - h * 1.2f, cx + w * 1.25f, cy - h * 0.95f, 3, frame);
}

}  // namespace loglark_content
