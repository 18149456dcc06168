#include "engine/backend/sdl/text/FontTextMeasurer.h"

#include "engine/ui/EstimatedTextMeasurer.h"

namespace engine {

FontTextMeasurer::FontTextMeasurer(TextShaper& shaper) : mShaper(shaper) {
    if (FontFace* latin = shaper.fonts().Face(FontScript::Latin)) {
        mAscentEm = latin->ascentEm();
        mDescentEm = latin->descentEm();
        // Fonts made for stacked accents (Noto: 1.36 em) would space lines far wider than the
        // layouts were made for; keep the font's proportions within a line of 1.2 em. Glyphs are
        // never clipped to the line, so nothing is cut off.
        const float line = mAscentEm + mDescentEm;
        if (line > kMaxLineEm) {
            mAscentEm *= kMaxLineEm / line;
            mDescentEm *= kMaxLineEm / line;
        }
    }
}

float FontTextMeasurer::Advance(char32_t codePoint, int fontSize, FontStyle style) const {
    if (codePoint < 0x20 || codePoint == 0x7F) return 0.0f;
    const std::uint64_t key = (static_cast<std::uint64_t>(codePoint) << 8) | (static_cast<std::uint64_t>(style) << 4) |
                              static_cast<std::uint64_t>(mShaper.hanScript());
    auto it = mAdvanceEm.find(key);
    if (it == mAdvanceEm.end()) {
        bool common = false;
        const FontScript script = TextShaper::ScriptOf(codePoint, mShaper.hanScript(), common);
        float em = EstimatedTextMeasurer::WidthFactor(codePoint);
        if (FontFace* face = mShaper.fonts().FaceFor(codePoint, script, style)) {
            if (const std::uint32_t glyph = face->GlyphIndex(codePoint)) em = face->AdvanceEm(glyph);
        }
        it = mAdvanceEm.emplace(key, em).first;
    }
    return it->second * static_cast<float>(fontSize);
}

float FontTextMeasurer::Ascent(int fontSize) const { return mAscentEm * static_cast<float>(fontSize); }
float FontTextMeasurer::Descent(int fontSize) const { return mDescentEm * static_cast<float>(fontSize); }

}  // namespace engine
