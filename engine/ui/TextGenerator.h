#pragma once
// TextGenerator: lays runs of text out in a rectangle: line feeds, word wrapping, line
// spacing, alignment to one of nine anchors, and truncation of lines that do not fit.
//
// Lines break at blanks, and before and after CJK characters, as a reader of those scripts
// expects: no line starts with closing punctuation, a small kana, the prolonged sound mark or an
// iteration mark, and none ends with an opening bracket (the character moves down with its
// neighbour); a number stays with the unit after it. A word wider than the line is broken between characters (never in front of a
// combining mark, nor inside a Thai vowel cluster when it can be helped). Blanks at the end of
// a line hang outside it. Coordinates are those of the rectangle (y up).

#include <cstddef>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextMeasurer.h"

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool operator==(const TextSettings&) const = default;
};

// A piece of one run on one line, placed.
struct TextSpan {
    std::size_t run = 0;       // index of its run
    int line = 0;
    std::string text;          // UTF-8, no line feeds
    float x = 0;               // left edge
    float baseline = 0;
    float width = 0;
    float ascent = 0;          // of its own size: the box is baseline - descent .. baseline + ascent
    float descent = 0;
    int size = 14;
    FontStyle style = FontStyle::Normal;
    Rect box() const { return {x, baseline - descent, width, ascent + descent}; }
};

class TextGenerator {
public:
    // Lays `runs` out in `rect`. The vectors keep their storage from one call to the next.
    void Generate(const std::vector<TextRun>& runs, const TextSettings& settings, const Rect& rect,
                  const TextMeasurer& measurer);

    const std::vector<TextSpan>& spans() const { return mSpans; }
    // Lines laid out (before truncation) and lines shown.
    int lineCount() const { return static_cast<int>(mLines.size()); }
    int visibleLineCount() const { return mVisibleLines; }
    // Widest line and the height of all lines, before truncation.
    float width() const { return mWidth; }
    float height() const { return mHeight; }
    // Line breaks that had to split a word of a script that breaks at blanks (none for CJK
    // text, nor for Thai, which has no blanks between words).
    int splitWords() const { return mSplitWords; }

    // The line-breaking rules of CJK text: characters no line may start with, or end with.
    static bool IsNoLineStart(char32_t c);
    static bool IsNoLineEnd(char32_t c);
    // May a line break between `before` and `after` (neither a blank)?
    static bool CanBreakBetween(char32_t before, char32_t after);

private:
    struct Glyph {
        char32_t cp;
        std::size_t run;
        std::size_t begin, end;  // bytes in the run's text
        float advance;
    };
    struct Line {
        std::size_t begin, end;  // glyphs, trailing blanks and the line feed excluded
        std::size_t sizeRun;     // run whose size an empty line takes
        float width = 0, ascent = 0, descent = 0;
    };
    void BreakLines(bool wrap, float maxWidth);
    void FinishLine(std::size_t begin, std::size_t end, std::size_t sizeRun);

    std::vector<Glyph> mGlyphs;
    std::vector<Line> mLines;
    std::vector<TextSpan> mSpans;
    int mVisibleLines = 0;
    int mSplitWords = 0;
    float mWidth = 0;
    float mHeight = 0;
};

}  // namespace engine
