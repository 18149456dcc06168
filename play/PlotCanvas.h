#pragma once
// PlotCanvas: an RGBA picture drawn pixel by pixel for the report's plots: filled rectangles,
// lines, and text in PlotFont at a whole-number scale, across or up the page. Row 0 is the top.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace loglark_play {

struct PlotColor {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

class PlotCanvas {
public:
    PlotCanvas(int width, int height, PlotColor background);

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    PlotColor At(int x, int y) const;

    // Pixels outside the picture are left out.
    void Set(int x, int y, PlotColor c);
    // [x0, x1] x [y0, y1], ends included, in either order.
    void FillRect(int x0, int y0, int x1, int y1, PlotColor c);
    void Rect(int x0, int y0, int x1, int y1, PlotColor c);
    // `thickness` pixels wide, centred on the line.
    void Line(int x0, int y0, int x1, int y1, PlotColor c, int thickness = 1);

    // The text's top-left corner at (x, y); each font pixel is scale x scale.
    void Text(int x, int y, std::string_view text, PlotColor c, int scale = 1);
    // Read from the bottom up, its first character's bottom-left corner at (x, y).
    void TextUp(int x, int y, std::string_view text, PlotColor c, int scale = 1);
    static int TextWidth(std::string_view text, int scale = 1);
    static int TextHeight(int scale = 1);

    // Bottom row first, as PngWriter takes it.
    std::vector<std::uint8_t> BottomUpRgba() const;

private:
    int mWidth, mHeight;
    std::vector<PlotColor> mPixels;
};

}  // namespace loglark_play
