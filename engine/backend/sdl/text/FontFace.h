#pragma once
// One font file (or one face of a collection), opened twice: FreeType draws its glyphs and
// HarfBuzz shapes text with it. Bold and italic are made up by the rasteriser when the file
// has no such style of its own.

#include <cstdint>
#include <memory>
#include <string>

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct hb_font_t;

namespace engine {

class FontFace {
public:
    // Opens `path` (face `index` of a collection). Throws std::runtime_error naming the file
    // when it cannot be read as a font.
    FontFace(FT_LibraryRec_* library, std::string path, int index, std::string family, bool syntheticBold,
             bool syntheticItalic);
    ~FontFace();
    FontFace(const FontFace&) = delete;

    // How much made-up bold thickens strokes and widens advances, as a fraction of the size.
    static constexpr float kSyntheticBoldEm = 1.0f / 24.0f;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& path() const { return mPath; }
    int index() const { return mIndex; }
    const std::string& family() const { return mFamily; }
    // Small and unique among the faces of a library (glyph cache keys).
    std::uint16_t id() const { return mId; }
    void SetId(std::uint16_t id) { mId = id; }
    bool syntheticBold() const { return mSyntheticBold; }
    bool syntheticItalic() const { return mSyntheticItalic; }

    // The glyph of a code point, 0 when the face has none.
    std::uint32_t GlyphIndex(char32_t codePoint) const;
    bool HasGlyph(char32_t codePoint) const { return GlyphIndex(codePoint) != 0; }
    // Horizontal advance of a glyph as a fraction of the font size (unhinted).
    float AdvanceEm(std::uint32_t glyph) const;
    // Line metrics as fractions of the font size (both positive).
    float ascentEm() const { return mAscentEm; }
    float descentEm() const { return mDescentEm; }
    int unitsPerEm() const { return mUnitsPerEm; }

    FT_FaceRec_* ftFace() const { return mFace; }
    hb_font_t* hbFont() const { return mHbFont; }
    // Sets the FreeType size for drawing glyphs (kept until another size is asked for).
    void SetPixelSize(int pixels);

private:
    std::string mPath;
    int mIndex;
    std::string mFamily;
    bool mSyntheticBold;
    bool mSyntheticItalic;
    std::uint16_t mId = 0;
    FT_FaceRec_* mFace = nullptr;
    hb_font_t* mHbFont = nullptr;
    int mUnitsPerEm = 1000;
    float mAscentEm = 0.9f;
    float mDescentEm = 0.25f;
    int mPixelSize = 0;
};

}  // namespace engine
