#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <string_view>

#include "engine/ui/Utf8.h"
#include "engine/ui/WordBreaks.h"

namespace engine {

namespace {

bool IsBlank(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Characters a line may break before and after without a blank (CJK scripts).
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0x20000 && c <= 0x3FFFD);
}

bool IsThai(char32_t c) { return c >= 0x0E00 && c <= 0x0E7F; }

bool IsDigit(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 0xFF10 && c <= 0xFF19) || (c >= 0x0E50 && c <= 0x0E59);
}

bool IsOneOf(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }

}  // namespace

bool TextGenerator::IsNoLineStart(char32_t c) {
    // Closing brackets and quotes, stops and commas, marks that end a sentence.
    static constexpr std::u32string_view kClosing =
        U")]},.:;?!%\u00B0\u2019\u201D\u2025\u2026\u203C\u2047\u2048\u2049\u2103"
        U"\u3001\u3002\u3009\u300B\u300D\u300F\u3011\u3015\u3017\u3019\u301B\u301E\u301F"
        U"\uFF01\uFF05\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF3D\uFF5D\uFF60\uFF61\uFF63\uFF64";
    // Small kana, the prolonged sound mark, iteration marks, dashes and middle dots that
    // belong to the character before them.
    static constexpr std::u32string_view kKana =
        U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u3095\u3096"
        U"\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6"
        U"\u30FC\u30FB\u30FD\u30FE\u309B\u309C\u309D\u309E\u3005\u303B\u301C\u30A0\u2010\u2013"
        U"\uFF5E\uFF65\uFF70";
    if (IsOneOf(c, kClosing) || IsOneOf(c, kKana)) return true;
    if ((c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF67 && c <= 0xFF6F)) return true;  // more small kana
    // Thai vowels that follow their consonant, and the repetition mark.
    return c == 0x0E30 || c == 0x0E31 || (c >= 0x0E32 && c <= 0x0E3A) || c == 0x0E45 || (c >= 0x0E46 && c <= 0x0E4E);
}

bool TextGenerator::IsNoLineEnd(char32_t c) {
    // Opening brackets and quotes, and signs written before a number.
    static constexpr std::u32string_view kOpening =
        U"([{$\u00A3\u00A5\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u3018\u301A\u301D"
        U"\uFF04\uFF08\uFF3B\uFF5B\uFF5F\uFF62\uFFE5";
    if (IsOneOf(c, kOpening)) return true;
    // Thai vowels written before their consonant.
    return c >= 0x0E40 && c <= 0x0E44;
}

bool TextGenerator::CanBreakBetween(char32_t before, char32_t after) {
    // A number keeps the unit or counter after it ("07分", "3個").
    if (IsDigit(before) && IsCjk(after)) return false;
    return !IsNoLineEnd(before) && !IsNoLineStart(after);
}

void TextGenerator::FinishLine(std::size_t begin, std::size_t end, std::size_t sizeRun) {
    while (end > begin && IsBlank(mGlyphs[end - 1].cp)) --end;
    Line line;
    line.begin = begin;
    line.end = end;
    line.sizeRun = sizeRun;
    for (std::size_t g = begin; g < end; ++g) line.width += mGlyphs[g].advance;
    mLines.push_back(line);
}

namespace {
constexpr float kPictureHeight = 0.9f;  // of the size
constexpr float kPictureDrop = 0.1f;    // below the baseline
constexpr float kPictureGap = 0.06f;    // on each side

float PictureAspect(const TextRun& run) {
    const Sprite& s = *run.picture;
    return s.rect.height > 0.0f ? s.rect.width / s.rect.height : 1.0f;
}
}  // namespace

float TextGenerator::PictureAdvance(const TextRun& run) {
    if (!run.picture) return 0.0f;
    const float size = static_cast<float>(run.size);
    return size * (kPictureHeight * PictureAspect(run) + 2.0f * kPictureGap);
}

Rect TextGenerator::PictureBox(const TextRun& run, float x, float baseline) {
    const float size = static_cast<float>(run.size);
    const float h = size * kPictureHeight;
    return {x + size * kPictureGap, baseline - size * kPictureDrop, h * (run.picture ? PictureAspect(run) : 1.0f), h};
}

bool TextGenerator::IsUnitStart(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (c >= 0x0E40 && c <= 0x0E44) return true;  // a Thai vowel written before its consonant
    return !IsBlank(c) && !IsDigit(c) && !IsNoLineStart(c) && !IsNoLineEnd(c);
}

void TextGenerator::FindBreaks() {
    const std::size_t n = mGlyphs.size();
    mBreakBefore.assign(n, 0);
    for (std::size_t g = 1; g < n; ++g) {
        const char32_t a = mGlyphs[g - 1].cp, b = mGlyphs[g].cp;
        if (a == '\n' || b == '\n' || IsBlank(b)) continue;
        if (IsBlank(a)) {
            // After blanks, unless they only part a number from its unit ("3 coins", "5 giờ"), or
            // what follows may not start a line ("สั้น ๆ", "Prêt !").
            std::size_t k = g - 1;
            while (k > 0 && IsBlank(mGlyphs[k].cp)) --k;
            const bool unit = !IsBlank(mGlyphs[k].cp) && IsDigit(mGlyphs[k].cp) && IsUnitStart(b);
            mBreakBefore[g] = !unit && !IsNoLineStart(b);
        } else if ((IsCjk(a) || IsCjk(b)) && CanBreakBetween(a, b)) {
            mBreakBefore[g] = 1;
        }
    }
    // Words of Thai and its neighbours: where the dictionary says, each stretch on its own.
    mDictionaryWords = false;
    std::u32string& stretch = mStretch;
    for (std::size_t g = 0; g < n;) {
        if (!WordBreaks::NeedsDictionary(mGlyphs[g].cp)) {
            ++g;
            continue;
        }
        const std::size_t begin = g;
        stretch.clear();
        while (g < n && WordBreaks::NeedsDictionary(mGlyphs[g].cp)) stretch.push_back(mGlyphs[g++].cp);
        if (WordBreaks::Find(stretch, mBreakBefore, begin)) mDictionaryWords = true;
    }
    // Japanese: kana and kanji break between the dictionary's words only. Chinese (a stretch
    // without kana) breaks anywhere, as its readers expect.
    mInsideWord.assign(n, 0);
    for (std::size_t g = 0; g < n;) {
        if (!WordBreaks::IsJapanese(mGlyphs[g].cp)) {
            ++g;
            continue;
        }
        const std::size_t begin = g;
        bool kana = false;
        stretch.clear();
        while (g < n && WordBreaks::IsJapanese(mGlyphs[g].cp)) {
            kana = kana || WordBreaks::IsKana(mGlyphs[g].cp);
            stretch.push_back(mGlyphs[g++].cp);
        }
        if (!kana || stretch.size() < 2) continue;
        mWordStart.assign(stretch.size(), 0);
        if (!WordBreaks::FindJapaneseWords(stretch, mWordStart)) continue;
        for (std::size_t k = begin + 1; k < g; ++k) {
            if (mWordStart[k - begin]) continue;
            mBreakBefore[k] = 0;
            mInsideWord[k] = 1;
        }
    }
}

void TextGenerator::BreakLines(bool wrap, float maxWidth) {
    mLines.clear();
    mSplitWords = 0;
    if (mGlyphs.empty()) return;
    if (wrap) FindBreaks();
    std::size_t lineStart = 0;
    float width = 0;
    std::size_t lastBreak = 0;  // 0: none on this line (a break at the line start means nothing)
    for (std::size_t g = 0; g < mGlyphs.size(); ++g) {
        const Glyph& gl = mGlyphs[g];
        if (gl.cp == '\n') {
            FinishLine(lineStart, g, gl.run);
            lineStart = g + 1;
            width = 0;
            lastBreak = 0;
            continue;
        }
        const bool blank = IsBlank(gl.cp);
        if (wrap && g > lineStart && mBreakBefore[g]) lastBreak = g;
        // Marks of no width never start a line: they stay with the letter they sit on.
        if (wrap && !blank && gl.advance > 0.0f && g > lineStart && width + gl.advance > maxWidth) {
            // Break at the last opportunity, or else split the word, as late as the rules allow.
            std::size_t at = lastBreak > lineStart ? lastBreak : 0;
            if (at == 0) {
                at = g;
                for (std::size_t k = g; k > lineStart; --k) {
                    if (mGlyphs[k].advance > 0.0f && CanBreakBetween(mGlyphs[k - 1].cp, mGlyphs[k].cp)) {
                        at = k;
                        break;
                    }
                }
                const char32_t a = mGlyphs[at - 1].cp, b = mGlyphs[at].cp;
                // Chinese may break anywhere; Thai and Japanese may not once the dictionary
                // knows their words.
                const bool thai = IsThai(a) || IsThai(b);
                if ((!IsCjk(a) && !IsCjk(b) && (!thai || mDictionaryWords)) || mInsideWord[at]) ++mSplitWords;
            }
            FinishLine(lineStart, at, mGlyphs[lineStart].run);
            lineStart = at;
            while (lineStart < g && IsBlank(mGlyphs[lineStart].cp)) ++lineStart;
            width = 0;
            for (std::size_t k = lineStart; k < g; ++k) width += mGlyphs[k].advance;
            // The glyphs moved down may hold a break of their own.
            lastBreak = 0;
            for (std::size_t k = lineStart + 1; k <= g; ++k)
                if (mBreakBefore[k]) lastBreak = k;
        }
        width += gl.advance;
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
    mSplitWords = 0;
    mWidth = 0;
    mHeight = 0;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const TextRun& run = runs[r];
        for (std::size_t i = 0; i < run.text.size();) {
            const std::size_t begin = i;
            const char32_t cp = Utf8::Next(run.text, i);
            if (cp == '\r') continue;  // "\r\n" is one line feed
            const float adv = cp == '\n'    ? 0.0f
                              : run.picture ? PictureAdvance(run)
                                            : std::max(0.0f, measurer.Advance(cp, run.size, run.style));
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
        float x = column == 0   ? rect.xMin()
                  : column == 1 ? rect.center().x - line.width * 0.5f
                                : rect.xMax() - line.width;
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
