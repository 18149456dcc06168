#include "engine/ui/EstimatedTextMeasurer.h"

namespace engine {

namespace {

bool In(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }

bool IsZeroWidth(char32_t c) {
    return In(c, 0x0300, 0x036F) ||                 // combining diacritics
           c == 0x0E31 || In(c, 0x0E34, 0x0E3A) ||  // Thai vowels above and below
           In(c, 0x0E47, 0x0E4E) ||                 // Thai tone marks and signs
           In(c, 0x1AB0, 0x1AFF) || In(c, 0x1DC0, 0x1DFF) || In(c, 0x20D0, 0x20FF) ||
           In(c, 0xFE20, 0xFE2F) ||                 // other combining ranges
           In(c, 0x200B, 0x200F) || c == 0xFEFF ||  // zero-width spaces, joiners, marks
           In(c, 0xFE00, 0xFE0F) ||                 // variation selectors
           c < 0x20 || c == 0x7F;                   // control characters
}

bool IsWide(char32_t c) {
    return In(c, 0x1100, 0x115F) ||                             // Hangul jamo
           In(c, 0x2E80, 0x303E) ||                             // CJK radicals, punctuation
           In(c, 0x3041, 0x33FF) ||                             // kana, bopomofo, compatibility jamo, CJK symbols
           In(c, 0x3400, 0x4DBF) ||                             // CJK extension A
           In(c, 0x4E00, 0x9FFF) ||                             // CJK unified ideographs
           In(c, 0xA960, 0xA97F) ||                             // Hangul jamo extended A
           In(c, 0xAC00, 0xD7FF) ||                             // Hangul syllables and jamo extended B
           In(c, 0xF900, 0xFAFF) ||                             // CJK compatibility ideographs
           In(c, 0xFE30, 0xFE4F) ||                             // CJK compatibility forms
           In(c, 0xFF00, 0xFF60) ||                             // full-width forms
           In(c, 0xFFE0, 0xFFE6) || In(c, 0x1F300, 0x1FAFF) ||  // pictographs and emoji
           In(c, 0x20000, 0x3FFFD);                             // CJK extensions B and later
}

}  // namespace

float EstimatedTextMeasurer::WidthFactor(char32_t c) {
    if (c == ' ' || c == 0x00A0 || c == '\t') return 0.3f;
    if (IsZeroWidth(c)) return 0.0f;
    if (c == 0x3000) return 1.0f;  // ideographic space
    if (IsWide(c)) return 1.0f;
    return 0.55f;
}

float EstimatedTextMeasurer::Advance(char32_t codePoint, int fontSize, FontStyle style) const {
    float w = WidthFactor(codePoint) * static_cast<float>(fontSize);
    if (style == FontStyle::Bold || style == FontStyle::BoldAndItalic) w *= 1.05f;
    return w;
}

float EstimatedTextMeasurer::Ascent(int fontSize) const { return 0.9f * static_cast<float>(fontSize); }
float EstimatedTextMeasurer::Descent(int fontSize) const { return 0.25f * static_cast<float>(fontSize); }

}  // namespace engine
