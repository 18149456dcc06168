/*
 * Rasterises shapes and text into one row-major array of pixels. Lines, rectangles and glyphs all
 * come down to Set, which drops what lies outside the picture and blends translucent colours, so
 * callers may draw across the edges. BottomUpRgba finally copies the pixels out as bytes.
 */
#include "play/PlotCanvas.h"

#include <algorithm>
#include <cstdlib>

#include "play/PlotFont.h"

namespace loglark_play {

// A size below 1 becomes 1, so there is at least one pixel. The pixel count uses the clamped
// members, which relies on them being declared before mPixels.
PlotCanvas::PlotCanvas(int width, int height, PlotColor background)
    : mWidth(std::max(1, width)),
      mHeight(std::max(1, height)),
      mPixels(static_cast<std::size_t>(mWidth) * static_cast<std::size_t>(mHeight), background) {}

PlotColor PlotCanvas::At(int x, int y) const {
    // Outside the picture this gives a default PlotColor, opaque black, and not the background.
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return {};
    return mPixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(mWidth) + static_cast<std::size_t>(x)];
}

void PlotCanvas::Set(int x, int y, PlotColor c) {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return;
    PlotColor& p =
        mPixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(mWidth) + static_cast<std::size_t>(x)];
    if (c.a == 255) {
        p = c;
        return;
    }
    // Integer blend, with 127 added for rounding: 200 over 100 at alpha 128 gives 38427 / 255 =
    // 150. The stored pixel stays opaque.
    auto mix = [&](std::uint8_t under, std::uint8_t over) {
        return static_cast<std::uint8_t>((over * c.a + under * (255 - c.a) + 127) / 255);
    };
    p = {mix(p.r, c.r), mix(p.g, c.g), mix(p.b, c.b), 255};
}

void PlotCanvas::FillRect(int x0, int y0, int x1, int y1, PlotColor c) {
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    // Clipping after the ends are in order keeps the loops to visible pixels; a rectangle wholly
    // outside ends up with its start past its end and draws nothing.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, mWidth - 1);
    y1 = std::min(y1, mHeight - 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) Set(x, y, c);
}

void PlotCanvas::Rect(int x0, int y0, int x1, int y1, PlotColor c) {
    FillRect(x0, y0, x1, y0, c);
    FillRect(x0, y1, x1, y1, c);
    FillRect(x0, y0, x0, y1, c);
    FillRect(x1, y0, x1, y1, c);
}

void PlotCanvas::Line(int x0, int y0, int x1, int y1, PlotColor c, int thickness) {
    // Bresenham, with a square pen.
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    // An even pen leans to the right and down: thickness 2 covers offsets 0 to 1, thickness 3
    // covers -1 to 1.
    const int lo = -(thickness - 1) / 2, hi = thickness / 2;
    // dy is kept negative, so one error term serves both axes, and both tests can pass in one
    // round for a diagonal step. The end point is drawn before the return, so a line of no length
    // still leaves one pen mark.
    int err = dx + dy;
    for (;;) {
        for (int oy = lo; oy <= hi; ++oy)
            for (int ox = lo; ox <= hi; ++ox) Set(x0 + ox, y0 + oy, c);
        if (x0 == x1 && y0 == y1) return;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void PlotCanvas::Text(int x, int y, std::string_view text, PlotColor c, int scale) {
    for (const char ch : text) {
        const auto rows = PlotFont::Glyph(ch);
        // The mask starts at the leftmost font pixel and moves right. FillRect includes its ends,
        // hence the - 1: at scale 3, column 1 fills x + 3 to x + 5.
        for (int r = 0; r < PlotFont::kHeight; ++r)
            for (int col = 0; col < PlotFont::kWidth; ++col)
                if (rows[static_cast<std::size_t>(r)] & (0x10 >> col))
                    FillRect(x + col * scale, y + r * scale, x + (col + 1) * scale - 1, y + (r + 1) * scale - 1, c);
        x += PlotFont::kAdvance * scale;
    }
}

void PlotCanvas::TextUp(int x, int y, std::string_view text, PlotColor c, int scale) {
    // Turned a quarter anticlockwise: a glyph's columns run up the page, its rows to the right.
    for (const char ch : text) {
        const auto rows = PlotFont::Glyph(ch);
        for (int r = 0; r < PlotFont::kHeight; ++r)
            for (int col = 0; col < PlotFont::kWidth; ++col)
                if (rows[static_cast<std::size_t>(r)] & (0x10 >> col)) {
                    // The + 1 makes y itself the lowest row painted: at scale 3 with y = 100, the
                    // first column covers rows 98 to 100.
                    const int px = x + r * scale, py = y - (col + 1) * scale + 1;
                    FillRect(px, py, px + scale - 1, py + scale - 1, c);
                }
        y -= PlotFont::kAdvance * scale;
    }
}

int PlotCanvas::TextWidth(std::string_view text, int scale) {
    if (text.empty()) return 0;
    // The blank column after the last glyph is not counted: "SCORE" at scale 3 is (5 * 6 - 1) * 3
    // = 87 pixels wide.
    return (static_cast<int>(text.size()) * PlotFont::kAdvance - 1) * scale;
}

int PlotCanvas::TextHeight(int scale) { return PlotFont::kHeight * scale; }

std::vector<std::uint8_t> PlotCanvas::BottomUpRgba() const {
    std::vector<std::uint8_t> out;
    out.reserve(mPixels.size() * 4);
    for (int y = mHeight - 1; y >= 0; --y)
        for (int x = 0; x < mWidth; ++x) {
            const PlotColor p = At(x, y);
            out.insert(out.end(), {p.r, p.g, p.b, p.a});
        }
    return out;
}

}  // namespace loglark_play
