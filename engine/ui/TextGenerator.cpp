#include "engine/ui/TextGenerator.h"

#include <algorithm>

#include "engine/ui/Utf8.h"

namespace engine {

namespace {

bool IsBlank(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Characters a line may break before and after without a blank (CJK scripts).
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace

void TextGenerator::FinishLine(std::size_t begin, std::size_t end, std::size_t sizeRun) {
    while (end > begin && IsBlank(mGlyphs[end - 1].cp)) --end;
    Line line;
    line.begin = begin;
    line.end = end;
    line.sizeRun = sizeRun;
    for (std::size_t g = begin; g < end; ++g) line.width += mGlyphs[g].advance;
    mLines.push_back(line);
}

void TextGenerator::BreakLines(bool wrap, float maxWidth) {
    mLines.clear();
    if (mGlyphs.empty()) return;
    std::size_t lineStart = 0;
    float width = 0;
    std::size_t lastBreak = 0;  // 0: none on this line (a break at the line start means nothing)
    bool prevCjk = false;
    for (std::size_t g = 0; g < mGlyphs.size(); ++g) {
        const Glyph& gl = mGlyphs[g];
        if (gl.cp == '\n') {
            FinishLine(lineStart, g, gl.run);
            lineStart = g + 1;
            width = 0;
            lastBreak = 0;
            prevCjk = false;
            continue;
        }
        const bool blank = IsBlank(gl.cp);
        const bool cjk = IsCjk(gl.cp);
        if (!blank && (cjk || prevCjk) && g > lineStart) lastBreak = g;
        // Marks of no width never start a line: they stay with the letter they sit on.
        if (wrap && !blank && gl.advance > 0.0f && g > lineStart && width + gl.advance > maxWidth) {
            // Break at the last opportunity, or else split the word here.
            const std::size_t at = lastBreak > lineStart ? lastBreak : g;
            FinishLine(lineStart, at, mGlyphs[lineStart].run);
            lineStart = at;
            while (lineStart < g && IsBlank(mGlyphs[lineStart].cp)) ++lineStart;
            width = 0;
            for (std::size_t k = lineStart; k < g; ++k) width += mGlyphs[k].advance;
            lastBreak = 0;
        }
        width += gl.advance;
        if (blank) lastBreak = g + 1;
        prevCjk = cjk;
    }
    // The text ends: its last line (empty after a final line feed, like any other empty line).
    const std::size_t lastRun = mGlyphs.back().run;
    FinishLine(lineStart, mGlyphs.size(), lineStart < mGlyphs.size() ? mGlyphs[lineStart].run : lastRun);
}

void TextGenerator::Generate(const std::vector<TextRun>& runs, const TextSettings& settings, const Rect& rect,
                             const TextMeasurer& measurer) {
    mGlyphs.clear();
    mSpans.clear();
    mVisibleLines = 0;
    mWidth = 0;
    mHeight = 0;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const TextRun& run = runs[r];
        for (std::size_t i = 0; i < run.text.size();) {
            const std::size_t begin = i;
            const char32_t cp = Utf8::Next(run.text, i);
            if (cp == '\r') continue;  // "\r\n" is one line feed
            const float adv = cp == '\n' ? 0.0f : std::max(0.0f, measurer.Advance(cp, run.size, run.style));
            mGlyphs.push_back({cp, r, begin, i, adv});
        }
    }
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    BreakLines(wrap, std::max(rect.width, 0.0f));
    if (mLines.empty()) return;

    // Line metrics: the tallest size on the line decides its height.
    for (Line& line : mLines) {
        if (line.begin == line.end) {
            const int size = runs[line.sizeRun].size;
            line.ascent = measurer.Ascent(size);
            line.descent = measurer.Descent(size);
        }
        for (std::size_t g = line.begin; g < line.end; ++g) {
            const int size = runs[mGlyphs[g].run].size;
            line.ascent = std::max(line.ascent, measurer.Ascent(size));
            line.descent = std::max(line.descent, measurer.Descent(size));
        }
        mWidth = std::max(mWidth, line.width);
    }
    // Each line but the last advances by its height times the spacing.
    auto heightOf = [&](std::size_t count) {
        float h = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const float lh = mLines[i].ascent + mLines[i].descent;
            h += i + 1 < count ? lh * settings.lineSpacing : lh;
        }
        return std::max(h, 0.0f);
    };
    mHeight = heightOf(mLines.size());

    // Truncation drops the lines that do not fit, but never the first: a label whose only
    // line is too tall spills over rather than vanishing.
    std::size_t visible = mLines.size();
    if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
        visible = 1;
        while (visible < mLines.size() && heightOf(visible + 1) <= rect.height + 0.01f) ++visible;
    }
    mVisibleLines = static_cast<int>(visible);
    const float shownHeight = heightOf(visible);

    const int anchor = static_cast<int>(settings.alignment);
    const int column = anchor % 3;  // left, centre, right
    const int row = anchor / 3;     // upper, middle, lower
    float top = row == 0 ? rect.yMax() : row == 1 ? rect.center().y + shownHeight * 0.5f : rect.yMin() + shownHeight;

    for (std::size_t li = 0; li < visible; ++li) {
        const Line& line = mLines[li];
        const float baseline = top - line.ascent;
        float x = column == 0 ? rect.xMin() : column == 1 ? rect.center().x - line.width * 0.5f : rect.xMax() - line.width;
        std::size_t g = line.begin;
        while (g < line.end) {
            const std::size_t run = mGlyphs[g].run;
            TextSpan span;
            span.run = run;
            span.line = static_cast<int>(li);
            span.x = x;
            span.baseline = baseline;
            span.size = runs[run].size;
            span.style = runs[run].style;
            span.ascent = measurer.Ascent(span.size);
            span.descent = measurer.Descent(span.size);
            const std::size_t first = g;
            while (g < line.end && mGlyphs[g].run == run) span.width += mGlyphs[g++].advance;
            span.text.assign(runs[run].text, mGlyphs[first].begin, mGlyphs[g - 1].end - mGlyphs[first].begin);
            x += span.width;
            mSpans.push_back(std::move(span));
        }
        top -= (line.ascent + line.descent) * settings.lineSpacing;
    }
}

}  // namespace engine
