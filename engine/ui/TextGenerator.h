#pragma once
// TextGenerator: lays runs of text out in a rectangle: line feeds, word wrapping, line
// spacing, alignment to one of nine anchors, and truncation of lines that do not fit.
//
// Lines break at blanks, before and after CJK characters, and between the words of Thai (found
// by a dictionary, WordBreaks), as a reader of those scripts expects: no line starts with
// closing punctuation, a small kana, the prolonged sound mark or an iteration mark, and none
// ends with an opening bracket (the character moves down with its neighbour); a number stays
// with the unit after it, with or without a blank between ("07分", "3 coins", "5 ชม."). A word
// wider than the line is broken between characters (never in front of a combining mark, nor
// inside a Thai vowel cluster when it can be helped). Blanks at the end of a line hang outside
// it. Coordinates are those of the rectangle (y up).

#include <cstddef>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextMeasurer.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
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
    std::size_t run = 0;  // index of its run
    int line = 0;
    std::string text;  // UTF-8, no line feeds
    float x = 0;       // left edge
    float baseline = 0;
    float width = 0;
    float ascent = 0;  // of its own size: the box is baseline - descent .. baseline + ascent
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
    // Line breaks that had to split a word (none for Chinese, which may break anywhere, nor for
    // Thai or Japanese when no dictionary is at hand to tell their words).
    int splitWords() const { return mSplitWords; }

    // A picture in a line (a run with a picture): as tall as most capitals and digits of its
    // size, standing a little below the baseline, as wide as its sprite's shape, with a thin
    // gap on each side. Its advance, and its box for a left edge and a baseline.
    static float PictureAdvance(const TextRun& run);
    static Rect PictureBox(const TextRun& run, float x, float baseline);

    // The line-breaking rules of CJK text: characters no line may start with, or end with.
    static bool IsNoLineStart(char32_t c);
    static bool IsNoLineEnd(char32_t c);
    // May a line break between `before` and `after` (neither a blank)?
    static bool CanBreakBetween(char32_t before, char32_t after);
    // Whether a word starting with `c` after a number and a blank is that number's unit (a
    // letter of any script), so that the two stay on one line.
    static bool IsUnitStart(char32_t c);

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
    // Marks where a line may break without splitting a word (mBreakBefore).
    void FindBreaks();
    void BreakLines(bool wrap, float maxWidth);
    void FinishLine(std::size_t begin, std::size_t end, std::size_t sizeRun);

    std::vector<Glyph> mGlyphs;
    std::vector<Line> mLines;
    std::vector<char> mBreakBefore;  // per glyph: a line may break before it
    bool mDictionaryWords = false;   // the dictionary found the words of Thai stretches
    std::u32string mStretch;         // a stretch of Thai or Japanese handed to the dictionary
    std::vector<char> mWordStart;    // per character of a Japanese stretch: a word begins there
    std::vector<char> mInsideWord;   // per glyph: inside a Japanese word (a break there splits it)
    std::vector<TextSpan> mSpans;
    int mVisibleLines = 0;
    int mSplitWords = 0;
    float mWidth = 0;
    float mHeight = 0;
};

}  // namespace engine
