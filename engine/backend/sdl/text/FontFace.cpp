/*
 * Opens one font file with FreeType and then again with HarfBuzz, and answers each question from
 * the side that suits it: characters and pixel sizes go to FreeType, advances to HarfBuzz. Both
 * number glyphs by their index in the same face, so an index found through one can be used with
 * the other. Metrics are kept as fractions of the font size, so callers multiply by whatever size
 * they draw at.
 */
#include "engine/backend/sdl/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ot.h>
#include <hb.h>

#include <stdexcept>

namespace engine {

FontFace::FontFace(FT_LibraryRec_* library, std::string path, int index, std::string family, bool syntheticBold,
                   bool syntheticItalic)
    : mPath(std::move(path)),
      mIndex(index),
      mFamily(std::move(family)),
      mSyntheticBold(syntheticBold),
      mSyntheticItalic(syntheticItalic) {
    if (FT_New_Face(library, mPath.c_str(), index, &mFace) != 0 || !mFace)
        throw std::runtime_error("font \"" + mPath + "\" (face " + std::to_string(index) + ") cannot be opened");
    // A destructor does not run when its constructor throws, so each failure from here on has to
    // release mFace itself.
    if (!FT_IS_SCALABLE(mFace)) {
        FT_Done_Face(mFace);
        mFace = nullptr;
        throw std::runtime_error("font \"" + mPath + "\" is not scalable");
    }
    FT_Select_Charmap(mFace, FT_ENCODING_UNICODE);
    mUnitsPerEm = mFace->units_per_EM > 0 ? mFace->units_per_EM : 1000;

    // The typographic line metrics when the font asks for them, else the horizontal header's.
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(mFace, FT_SFNT_OS2));
    float ascent = static_cast<float>(mFace->ascender);
    float descent = static_cast<float>(-mFace->descender);
    // FreeType marks a missing OS/2 table with version 0xFFFF; bit 7 of fsSelection is the font's
    // request for its typographic metrics. Descenders are stored negative below the baseline,
    // hence the sign change.
    if (os2 && os2->version != 0xFFFFu && (os2->fsSelection & (1u << 7)) != 0) {
        ascent = static_cast<float>(os2->sTypoAscender);
        descent = static_cast<float>(-os2->sTypoDescender);
    }
    // Metrics that fail this test leave the header's defaults of 0.9 and 0.25 in place. With 1000
    // units per em, an ascender of 1069 becomes 1.069.
    if (ascent > 0 && descent >= 0) {
        mAscentEm = ascent / static_cast<float>(mUnitsPerEm);
        mDescentEm = descent / static_cast<float>(mUnitsPerEm);
    }

    hb_blob_t* blob = hb_blob_create_from_file_or_fail(mPath.c_str());
    if (!blob) {
        FT_Done_Face(mFace);
        mFace = nullptr;
        throw std::runtime_error("font \"" + mPath + "\" cannot be read for shaping");
    }
    hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(index));
    // The face holds its own reference to the blob, and the font one to the face, so destroying
    // mHbFont later frees the whole chain.
    hb_blob_destroy(blob);
    mHbFont = hb_font_create(face);
    hb_face_destroy(face);
    // Shaping in font units; callers scale to their size.
    hb_font_set_scale(mHbFont, mUnitsPerEm, mUnitsPerEm);
    hb_ot_font_set_funcs(mHbFont);
}

FontFace::~FontFace() {
    if (mHbFont) hb_font_destroy(mHbFont);
    if (mFace) FT_Done_Face(mFace);
}

std::uint32_t FontFace::GlyphIndex(char32_t codePoint) const {
    return FT_Get_Char_Index(mFace, static_cast<FT_ULong>(codePoint));
}

float FontFace::AdvanceEm(std::uint32_t glyph) const {
    const hb_position_t advance = hb_font_get_glyph_h_advance(mHbFont, glyph);
    // An advance of 600 in a 1000-unit font gives 0.6, or about 0.642 with made-up bold.
    // Zero-width glyphs such as combining marks stay at zero, so they still do not move the pen.
    float em = static_cast<float>(advance) / static_cast<float>(mUnitsPerEm);
    // Made-up bold is drawn wider; keep the pen in step with it.
    if (mSyntheticBold && em > 0) em += kSyntheticBoldEm;
    return em;
}

void FontFace::SetPixelSize(int pixels) {
    // The size is state of the shared mFace; setting it directly through ftFace() would leave
    // mPixelSize stale and this shortcut wrong.
    if (pixels == mPixelSize) return;
    FT_Set_Pixel_Sizes(mFace, 0, static_cast<FT_UInt>(pixels));
    mPixelSize = pixels;
}

}  // namespace engine
