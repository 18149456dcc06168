#pragma once
// RichText: splits a UI text with markup into runs of one size, colour and style.
//
// Tags: <b>, <i>, <size=N> (1..1000), <color=#RRGGBB>, <color=#RRGGBBAA> or a colour name,
// each closed by </b>, </i>, </size>, </color>. Tags nest; a closing tag ends the innermost
// open tag of its kind. A tag left open lasts to the end of the text. Anything that is not a
// well-formed tag of this list (an unknown name, a bad value, a closing tag with nothing open,
// a "<" without ">") is shown as the text it is. Line feeds stay inside the runs.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/TextMeasurer.h"

namespace engine {

struct TextRun {
    std::string text;
    int size = 14;
    FontStyle style = FontStyle::Normal;
    // Set by a colour tag; otherwise the run takes the text's own colour.
    bool hasColor = false;
    Color color{1, 1, 1, 1};
    // Set on a run of one character that a label draws as a picture (Text::SetGlyphSprite).
    std::shared_ptr<Sprite> picture;

    bool SameLook(const TextRun& o) const {
        return size == o.size && style == o.style && hasColor == o.hasColor && (!hasColor || color == o.color) &&
               !picture && !o.picture;
    }
};

class RichText {
public:
    // Fills `out` (cleared first) with the runs of `text`; sizes default to `baseSize`.
    static void Parse(std::string_view text, int baseSize, std::vector<TextRun>& out);
    static std::vector<TextRun> Parse(std::string_view text, int baseSize);
    // The whole text as one run, markup and all (rich text switched off).
    static void Plain(std::string_view text, int baseSize, std::vector<TextRun>& out);

    // "#RRGGBB", "#RRGGBBAA" or a colour name (red, white, ...); false for anything else.
    static bool ParseColor(std::string_view value, Color& out);
    // The text with every recognised tag removed.
    static std::string StripTags(std::string_view text);

    static constexpr int kMaxSize = 1000;
};

}  // namespace engine
