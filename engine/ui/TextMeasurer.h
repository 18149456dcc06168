#pragma once
// TextMeasurer: how wide characters are and how tall lines are, for laying out UI text.
//
// The backend installs one that reads its fonts; until then (and in headless runs) an
// estimate is used, so that layouts and preferred sizes are plausible without a font.
// Sizes and results are in canvas units (font size N: about N units from line to line).

#include <cstdint>

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    // Horizontal advance of one code point.
    virtual float Advance(char32_t codePoint, int fontSize, FontStyle style) const = 0;
    // Distance from the baseline up to the top of the line, and down to its bottom (positive).
    virtual float Ascent(int fontSize) const = 0;
    virtual float Descent(int fontSize) const = 0;
    float LineHeight(int fontSize) const { return Ascent(fontSize) + Descent(fontSize); }

    // The measurer in use: the installed one, else the estimate.
    static const TextMeasurer& current();
    // Installs a measurer (not owned; it must outlive its use). Null goes back to the estimate.
    static void SetCurrent(const TextMeasurer* measurer);
    // Changes whenever the measurer or its fonts change; texts lay themselves out again then.
    static std::uint32_t generation();
    // Tells texts that the installed measurer's metrics changed (a font was loaded).
    static void NotifyChanged();
};

}  // namespace engine
