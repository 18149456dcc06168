#pragma once
// TextShaper: turns a line of UTF-8 text into placed glyphs with HarfBuzz.
//
// The line is split into items of one script and one face (digits, blanks and punctuation
// stay with the text around them), each item is shaped on its own (Thai vowels and tone marks
// stack, Latin kerns), and the glyphs are placed one after the other. Han characters take the
// Japanese face next to kana, the Korean face next to Hangul, and otherwise the face of the
// language set with SetHanScript (simplified Chinese by default).

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/backend/sdl/text/FontLibrary.h"

struct hb_buffer_t;

namespace engine {

struct ShapedGlyph {
    FontFace* face = nullptr;
    std::uint32_t glyph = 0;
    float x = 0;  // pen position of the glyph, pixels from the start of the line
    float y = 0;  // offset up from the baseline
    float advance = 0;
    std::uint32_t cluster = 0;  // byte offset in the text of the character it came from
};

class TextShaper {
public:
    explicit TextShaper(FontLibrary& fonts);
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    // Fills `out` (cleared first) and returns the width of the line in pixels at `pixelSize`.
    // Line feeds and other control characters take no room.
    float Shape(std::string_view text, float pixelSize, FontStyle style, std::vector<ShapedGlyph>& out);

    void SetHanScript(FontScript script) { mHanScript = script; }
    FontScript hanScript() const { return mHanScript; }
    // The script a code point is drawn with; `common` is set for digits, blanks, punctuation
    // and marks, which take the script of the text around them (the result is then Latin).
    static FontScript ScriptOf(char32_t codePoint, FontScript hanScript, bool& common);
    // The face of the system language's Han characters (Japanese, Korean, else simplified Chinese).
    static FontScript HanScriptForLanguage(int systemLanguage);

    FontLibrary& fonts() { return mFonts; }

private:
    struct CodePoint {
        char32_t cp;
        std::uint32_t offset;
        std::uint32_t end;  // byte after it
        FontScript script;
        FontFace* face;
    };
    FontLibrary& mFonts;
    FontScript mHanScript = FontScript::SimplifiedChinese;
    hb_buffer_t* mBuffer;
    std::vector<CodePoint> mCodePoints;
};

}  // namespace engine
