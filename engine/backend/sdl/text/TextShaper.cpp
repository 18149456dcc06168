/*
 * Turns UTF-8 text into positioned glyphs in passes over mCodePoints. Shape decodes the text,
 * gives each character a script, asks FontLibrary for a face per character, then shapes each run
 * of one face with HarfBuzz while a pen moves along the line. KindOf is the classification behind
 * both Shape and ScriptOf; Shape can look at neighbouring characters, ScriptOf judges one alone.
 * The HarfBuzz buffer and the code point list are members reused between calls, so one shaper
 * cannot run two Shape calls at once.
 */
#include "engine/backend/sdl/text/TextShaper.h"

#include <hb.h>

#include "engine/platform/Device.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

bool In(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }

enum class Kind { Common, Latin, Thai, Hangul, Kana, Han };

Kind KindOf(char32_t c) {
    // Setting bit 0x20 folds capitals onto small letters: 'A' (0x41) becomes 0x61. '[' becomes
    // '{', which lies past 'z', and digits stay below 'a', so both are Common.
    if (c < 0x80) return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') ? Kind::Latin : Kind::Common;
    if (In(c, 0x0E00, 0x0E7F)) return Kind::Thai;
    if (In(c, 0x1100, 0x11FF) || In(c, 0x3130, 0x318F) || In(c, 0xA960, 0xA97F) || In(c, 0xAC00, 0xD7FF))
        return Kind::Hangul;
    if (In(c, 0x3040, 0x30FF) || In(c, 0x31F0, 0x31FF) || In(c, 0xFF66, 0xFF9F)) return Kind::Kana;
    // CJK punctuation and fullwidth forms count as Han, so they follow the Han face instead of the
    // neighbouring text. The halfwidth kana from 0xFF66 were already taken above.
    if (In(c, 0x2E80, 0x2FDF) || In(c, 0x3000, 0x303F) || In(c, 0x3400, 0x4DBF) || In(c, 0x4E00, 0x9FFF) ||
        In(c, 0xF900, 0xFAFF) || In(c, 0xFF00, 0xFF65) || In(c, 0xFFE0, 0xFFEF) || c >= 0x20000)
        return Kind::Han;
    // Punctuation, symbols, combining marks and spaces belong to the text around them.
    if (In(c, 0x0080, 0x00BF) || c == 0x00D7 || c == 0x00F7 || In(c, 0x0300, 0x036F) || In(c, 0x2000, 0x2BFF) ||
        In(c, 0xFE00, 0xFE0F) || c == 0xFEFF)
        return Kind::Common;
    // Whatever is left, Greek and Cyrillic for instance, prefers the Latin face; FaceFor looks
    // elsewhere for characters that face lacks.
    return Kind::Latin;
}

hb_script_t HbScript(FontScript s) {
    switch (s) {
        case FontScript::Latin: return HB_SCRIPT_LATIN;
        case FontScript::SimplifiedChinese: return HB_SCRIPT_HAN;
        // Japanese items are tagged Hiragana even when they hold kanji or katakana.
        case FontScript::Japanese: return HB_SCRIPT_HIRAGANA;
        case FontScript::Korean: return HB_SCRIPT_HANGUL;
        case FontScript::Thai: return HB_SCRIPT_THAI;
    }
    return HB_SCRIPT_COMMON;
}

hb_language_t HbLanguage(FontScript s) {
    // Indexed by FontScript, so the order must match the enum. The language lets a font choose
    // regional forms of characters that Chinese, Japanese and Korean share.
    static const hb_language_t languages[kFontScriptCount] = {
        hb_language_from_string("en", -1), hb_language_from_string("zh-cn", -1), hb_language_from_string("ja", -1),
        hb_language_from_string("ko", -1), hb_language_from_string("th", -1)};
    return languages[static_cast<int>(s)];
}

}  // namespace

FontScript TextShaper::ScriptOf(char32_t codePoint, FontScript hanScript, bool& common) {
    common = false;
    switch (KindOf(codePoint)) {
        // Latin is a placeholder here; the flag tells the caller that the neighbours should
        // decide.
        case Kind::Common: common = true; return FontScript::Latin;
        case Kind::Latin: return FontScript::Latin;
        case Kind::Thai: return FontScript::Thai;
        case Kind::Hangul: return FontScript::Korean;
        case Kind::Kana: return FontScript::Japanese;
        case Kind::Han: return hanScript;
    }
    return FontScript::Latin;
}

TextShaper::TextShaper(FontLibrary& fonts) : mFonts(fonts), mBuffer(hb_buffer_create()) {}

TextShaper::~TextShaper() { hb_buffer_destroy(mBuffer); }

FontScript TextShaper::HanScriptForLanguage(int systemLanguage) {
    if (systemLanguage == SystemLanguage::Japanese) return FontScript::Japanese;
    if (systemLanguage == SystemLanguage::Korean) return FontScript::Korean;
    return FontScript::SimplifiedChinese;
}

float TextShaper::Shape(std::string_view text, float pixelSize, FontStyle style, std::vector<ShapedGlyph>& out) {
    out.clear();
    mCodePoints.clear();
    bool hasKana = false, hasHangul = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto offset = static_cast<std::uint32_t>(i);
        // Next moves i past the character, so offset and i become its first byte and the byte
        // after it.
        const char32_t c = Utf8::Next(text, i);
        if (c < 0x20 || c == 0x7F) continue;  // line feeds are the layout's business
        const Kind k = KindOf(c);
        hasKana |= k == Kind::Kana;
        hasHangul |= k == Kind::Hangul;
        mCodePoints.push_back({c, offset, static_cast<std::uint32_t>(i), FontScript::Latin, nullptr});
    }
    if (mCodePoints.empty()) return 0.0f;

    // Scripts: Han follows the text's kana or Hangul, common characters follow their neighbours.
    const FontScript han = hasKana ? FontScript::Japanese : hasHangul ? FontScript::Korean : mHanScript;
    bool haveScript = false;
    FontScript last = FontScript::Latin;
    for (auto& cp : mCodePoints) {
        switch (KindOf(cp.cp)) {
            // The continue leaves last and haveScript alone, so a run of common characters does
            // not hide the script before it. Text with nothing but common characters stays Latin.
            case Kind::Common: cp.script = last; continue;
            case Kind::Latin: cp.script = FontScript::Latin; break;
            case Kind::Thai: cp.script = FontScript::Thai; break;
            case Kind::Hangul: cp.script = FontScript::Korean; break;
            case Kind::Kana: cp.script = FontScript::Japanese; break;
            case Kind::Han: cp.script = han; break;
        }
        if (!haveScript) {
            // Leading common characters take the first real script.
            for (auto* p = mCodePoints.data(); p != &cp; ++p) p->script = cp.script;
            haveScript = true;
        }
        last = cp.script;
    }
    for (auto& cp : mCodePoints) cp.face = mFonts.FaceFor(cp.cp, cp.script, style);

    float pen = 0.0f;
    std::size_t start = 0;
    while (start < mCodePoints.size()) {
        // Compared with the item's first character, not the previous one: 'a', U+0301 from another
        // face, then 'b' from the first face make one item.
        std::size_t end = start + 1;
        // A combining mark stays with its base even when another face has it.
        while (end < mCodePoints.size() &&
               (mCodePoints[end].face == mCodePoints[start].face ||
                (In(mCodePoints[end].cp, 0x0300, 0x036F) && mCodePoints[end].script == mCodePoints[start].script)))
            ++end;
        FontFace* face = mCodePoints[start].face;
        // Null means no font could be opened for it; the item yields no glyphs and the pen stays
        // put.
        if (!face) {
            start = end;
            continue;
        }
        const std::uint32_t byteBegin = mCodePoints[start].offset;
        const std::uint32_t byteEnd = mCodePoints[end - 1].end;
        // This also drops direction, script and language, so they are set again for each item,
        // from its first character.
        hb_buffer_clear_contents(mBuffer);
        // HarfBuzz gets the whole text with the item's range, so it can see the context on both
        // sides, and clusters come out as byte offsets in text instead of in the item.
        hb_buffer_add_utf8(mBuffer, text.data(), static_cast<int>(text.size()), byteBegin,
                           static_cast<int>(byteEnd - byteBegin));
        hb_buffer_set_direction(mBuffer, HB_DIRECTION_LTR);
        hb_buffer_set_script(mBuffer, HbScript(mCodePoints[start].script));
        hb_buffer_set_language(mBuffer, HbLanguage(mCodePoints[start].script));
        hb_shape(face->hbFont(), mBuffer, nullptr, 0);

        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(mBuffer, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(mBuffer, &count);
        // Shaped positions are in font units: at 1000 units per em and 20 pixels, an advance of
        // 500 is 10 pixels.
        const float scale = pixelSize / static_cast<float>(face->unitsPerEm());
        const float boldExtra = face->syntheticBold() ? FontFace::kSyntheticBoldEm * pixelSize : 0.0f;
        for (unsigned g = 0; g < count; ++g) {
            ShapedGlyph sg;
            sg.face = face;
            // After shaping, codepoint holds a glyph index of this face, no longer a character.
            sg.glyph = info[g].codepoint;
            sg.cluster = info[g].cluster;
            // The offset shifts this glyph alone; the pen moves by the advance, so a stacked mark
            // does not push the text after it.
            sg.x = pen + static_cast<float>(pos[g].x_offset) * scale;
            sg.y = static_cast<float>(pos[g].y_offset) * scale;
            sg.advance = static_cast<float>(pos[g].x_advance) * scale;
            // Marks with zero advance must stay at zero, or bold text would open a gap after each
            // accent.
            if (sg.advance > 0) sg.advance += boldExtra;
            pen += sg.advance;
            out.push_back(sg);
        }
        start = end;
    }
    return pen;
}

}  // namespace engine
