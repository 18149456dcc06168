#pragma once
// PlotFont: a 5 x 7 pixel font for the labels of the report's pictures: digits, capitals (small
// letters are drawn as capitals) and the punctuation numbers and labels need. A character it
// lacks is drawn as a hollow box, so that it shows rather than vanishing.

#include <array>
#include <cstdint>

namespace loglark_play {

class PlotFont {
public:
    static constexpr int kWidth = 5;
    static constexpr int kHeight = 7;
    // Columns from one glyph's left edge to the next one's, at scale 1.
    static constexpr int kAdvance = 6;

    // Row r (0 at the top) of the glyph of `c`: bit 4 is the leftmost pixel.
    static std::array<std::uint8_t, kHeight> Glyph(char c);
    static bool Has(char c);
};

}  // namespace loglark_play
