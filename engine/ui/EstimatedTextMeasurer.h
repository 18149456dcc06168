#pragma once
// EstimatedTextMeasurer: character widths by script, without any font. Latin, Cyrillic and
// the like take 0.55 of the size, blanks 0.3, CJK, kana, Hangul and full-width forms a whole
// size, combining marks (Thai vowel and tone marks among them) nothing.

#include "engine/ui/TextMeasurer.h"

namespace engine {

class EstimatedTextMeasurer final : public TextMeasurer {
public:
    float Advance(char32_t codePoint, int fontSize, FontStyle style) const override;
    float Ascent(int fontSize) const override;
    float Descent(int fontSize) const override;

    // The width class of a code point as a fraction of the font size.
    static float WidthFactor(char32_t codePoint);
};

}  // namespace engine
