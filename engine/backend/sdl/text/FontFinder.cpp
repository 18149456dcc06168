/*
 * Finds an installed font that covers a sample of text, in a wanted family and style. The
 * constructor settles on one of two searches and Find sends each request to it: fontconfig's
 * sorted list, where the first acceptable font wins, or a table of known file names tried in known
 * folders, where the highest score wins. Both check real character coverage, and both fill the
 * caller's match only when they succeed. The library handle behind the chosen search lives in Impl
 * from construction to destruction.
 */
#include "engine/backend/sdl/text/FontFinder.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>

#if !defined(__ANDROID__) && !defined(__EMSCRIPTEN__) && !defined(LOGLARK_NO_FONTCONFIG)
// Guards each use of fontconfig below, so a build without it needs neither its headers nor its
// library.
#define LOGLARK_FONTCONFIG 1
#include <fontconfig/fontconfig.h>
#endif

namespace engine {

namespace {
bool WantsBold(FontStyle s) { return s == FontStyle::Bold || s == FontStyle::BoldAndItalic; }
bool WantsItalic(FontStyle s) { return s == FontStyle::Italic || s == FontStyle::BoldAndItalic; }

// One row per family and style, not per file: a .ttc collection appears once for each face used,
// told apart by index. Row order matters too, because FindFile keeps the earlier of two rows with
// equal scores.
struct KnownFile {
    const char* family;
    const char* file;
    int index;
    bool bold;
    bool italic;
};

// The files of the families we ask for, as Android ships them (and Debian's Noto packages).
constexpr KnownFile kKnown[] = {
    {"Noto Sans", "NotoSans-Regular.ttf", 0, false, false},
    {"Noto Sans", "NotoSans-Bold.ttf", 0, true, false},
    {"Noto Sans", "NotoSans-Italic.ttf", 0, false, true},
    {"Noto Sans", "NotoSans-BoldItalic.ttf", 0, true, true},
    {"Noto Sans CJK JP", "NotoSansCJK-Regular.ttc", 0, false, false},
    {"Noto Sans CJK KR", "NotoSansCJK-Regular.ttc", 1, false, false},
    {"Noto Sans CJK SC", "NotoSansCJK-Regular.ttc", 2, false, false},
    {"Noto Sans CJK JP", "NotoSansCJK-Bold.ttc", 0, true, false},
    {"Noto Sans CJK KR", "NotoSansCJK-Bold.ttc", 1, true, false},
    {"Noto Sans CJK SC", "NotoSansCJK-Bold.ttc", 2, true, false},
    // The web site's subsets hold one face each.
    {"Noto Sans CJK JP", "NotoSansCJKjp-Regular.otf", 0, false, false},
    {"Noto Sans CJK KR", "NotoSansCJKkr-Regular.otf", 0, false, false},
    {"Noto Sans CJK SC", "NotoSansCJKsc-Regular.otf", 0, false, false},
    {"Noto Sans CJK JP", "NotoSansCJKjp-Bold.otf", 0, true, false},
    {"Noto Sans CJK KR", "NotoSansCJKkr-Bold.otf", 0, true, false},
    {"Noto Sans CJK SC", "NotoSansCJKsc-Bold.otf", 0, true, false},
    {"Noto Sans Thai", "NotoSansThai-Regular.ttf", 0, false, false},
    {"Noto Sans Thai", "NotoSansThai-Bold.ttf", 0, true, false},
    {"Roboto", "Roboto-Regular.ttf", 0, false, false},
    {"DejaVu Sans", "DejaVuSans.ttf", 0, false, false},
    {"DejaVu Sans", "DejaVuSans-Bold.ttf", 0, true, false},
};

// Tried in order for each known file; a later folder is reached only when the file is absent,
// unreadable or short of characters in the earlier ones.
constexpr const char* kFolders[] = {
#if defined(__EMSCRIPTEN__)
    "/loglark/fonts",  // the fonts packaged with the web site
#endif
    "/system/fonts",
    "/usr/share/fonts/truetype/noto",
    "/usr/share/fonts/opentype/noto",
    "/usr/share/fonts/truetype/dejavu",
};

#if defined(LOGLARK_FONTCONFIG)
// The string fontconfig returns belongs to the pattern, so it is copied here and outlives the font
// set.
std::string GetString(FcPattern* p, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(p, object, 0, &value) == FcResultMatch && value) return reinterpret_cast<char*>(value);
    return {};
}

int GetInt(FcPattern* p, const char* object, int fallback) {
    int value = 0;
    return FcPatternGetInteger(p, object, 0, &value) == FcResultMatch ? value : fallback;
}

// A font can carry several family names, for instance in different languages, so each is tried
// until fontconfig has no more. The comparison is exact, including case.
bool HasFamily(FcPattern* p, const std::vector<std::string>& families) {
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(p, FC_FAMILY, i, &value) == FcResultMatch; ++i)
        if (value && std::find(families.begin(), families.end(), reinterpret_cast<char*>(value)) != families.end())
            return true;
    return false;
}

// A font that states no character set passes only when the sample is empty.
bool Covers(FcPattern* p, const std::u32string& sample) {
    FcCharSet* set = nullptr;
    if (FcPatternGetCharSet(p, FC_CHARSET, 0, &set) != FcResultMatch || !set) return sample.empty();
    for (char32_t c : sample)
        if (!FcCharSetHasChar(set, static_cast<FcChar32>(c))) return false;
    return true;
}

#endif

}  // namespace

// Keeps the FreeType and fontconfig types out of the header. The constructor fills the handle that
// its final method needs; the other stays null.
struct FontFinder::Impl {
    FT_Library ft = nullptr;
#if defined(LOGLARK_FONTCONFIG)
    FcConfig* config = nullptr;
#endif
};

FontFinder::Method FontFinder::DefaultMethod() {
#if defined(LOGLARK_FONTCONFIG)
    return Method::Fontconfig;
#else
    return Method::FontFiles;
#endif
}

// The method asked for is a wish: mMethod may change here, so method() reports the search really
// in use.
FontFinder::FontFinder(Method method) : mMethod(method), mImpl(std::make_unique<Impl>()) {
#if defined(LOGLARK_FONTCONFIG)
    if (mMethod == Method::Fontconfig) mImpl->config = FcInitLoadConfigAndFonts();
    // Config is null both when font files were asked for and when fontconfig failed to load, so
    // either case ends in the file search.
    if (!mImpl->config) mMethod = Method::FontFiles;
#else
    mMethod = Method::FontFiles;
#endif
    if (mMethod == Method::FontFiles) FT_Init_FreeType(&mImpl->ft);
}

FontFinder::~FontFinder() {
#if defined(LOGLARK_FONTCONFIG)
    if (mImpl->config) FcConfigDestroy(mImpl->config);
#endif
    if (mImpl->ft) FT_Done_FreeType(mImpl->ft);
}

bool FontFinder::available() const {
#if defined(LOGLARK_FONTCONFIG)
    if (mImpl->config) return true;
#endif
    return mImpl->ft != nullptr;
}

bool FontFinder::Find(const std::vector<std::string>& families, const std::string& language,
                      const std::u32string& sample, FontStyle style, bool anyFamily, FontMatch& out) const {
    if (mMethod == Method::Fontconfig) return FindFontconfig(families, language, sample, style, anyFamily, out);
    return FindFile(families, sample, style, anyFamily, out);
}

// Scores every known file that exists and covers the sample, opening each with FreeType to check.
// An empty sample is covered by any face that opens.
bool FontFinder::FindFile(const std::vector<std::string>& families, const std::u32string& sample, FontStyle style,
                          bool anyFamily, FontMatch& out) const {
    if (!mImpl->ft) return false;
    int bestScore = -1;
    for (const KnownFile& k : kKnown) {
        const auto wanted = std::find(families.begin(), families.end(), k.family);
        if (!anyFamily && wanted == families.end()) continue;
        for (const char* folder : kFolders) {
            const std::string path = std::string(folder) + "/" + k.file;
            // With an error code, exists() returns false for a folder that cannot be read instead
            // of throwing.
            std::error_code ec;
            if (!std::filesystem::exists(path, ec)) continue;
            FT_Face face = nullptr;
            if (FT_New_Face(mImpl->ft, path.c_str(), k.index, &face) != 0) continue;
            bool covers = true;
            for (char32_t c : sample) covers = covers && FT_Get_Char_Index(face, c) != 0;
            FT_Done_Face(face);
            if (!covers) continue;
            // Earlier families first, then the nearer style.
            const int familyRank = wanted == families.end() ? 0 : static_cast<int>(families.end() - wanted);
            // Style adds at most 3 and a family step is worth 4, so family always outweighs style.
            // With two families asked for, the first scores 8 to 11 and the second 4 to 7;
            // unlisted ones, let in by anyFamily, get 0 to 3. Bold counts 2 and italic 1, so when
            // bold italic is wanted, a bold file beats an italic one.
            const int score =
                familyRank * 4 + (k.bold == WantsBold(style) ? 2 : 0) + (k.italic == WantsItalic(style) ? 1 : 0);
            if (score > bestScore) {
                bestScore = score;
                out = {path, k.index, k.family, k.bold, k.italic};
            }
            // The same file in a later folder would score the same, so the search moves on to the
            // next row.
            break;
        }
    }
    return bestScore >= 0;
}

// Describes the wanted font as a pattern, has fontconfig sort the installed fonts by closeness to
// it, and takes the first that passes the checks.
bool FontFinder::FindFontconfig(const std::vector<std::string>& families, const std::string& language,
                                const std::u32string& sample, FontStyle style, bool anyFamily, FontMatch& out) const {
#if defined(LOGLARK_FONTCONFIG)
    if (!mImpl->config) return false;
    FcPattern* pattern = FcPatternCreate();
    if (!anyFamily)
        for (const auto& family : families)
            FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!language.empty()) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(language.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, WantsBold(style) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, WantsItalic(style) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // The user's configuration rules and then the defaults must be applied to the pattern before
    // sorting, or the matching would work from an incomplete request.
    FcConfigSubstitute(mImpl->config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // FcFalse turns trimming off. Trimming drops fonts that add no characters beyond those earlier
    // in the list, which could remove the very family wanted.
    FcFontSet* set = FcFontSort(mImpl->config, pattern, FcFalse, nullptr, &result);
    bool found = false;
    if (set) {
        for (int i = 0; i < set->nfont && !found; ++i) {
            FcPattern* font = set->fonts[i];
            // Sorting ranks fonts rather than filtering them, so near matches from other families
            // are in the list even when none of the wanted ones is installed.
            if (!anyFamily && !HasFamily(font, families)) continue;
            if (!Covers(font, sample)) continue;
            FcBool scalable = FcTrue;
            FcPatternGetBool(font, FC_SCALABLE, 0, &scalable);
            const std::string file = GetString(font, FC_FILE);
            if (!scalable || file.empty()) continue;
            out.path = file;
            out.index = GetInt(font, FC_INDEX, 0);
            out.family = GetString(font, FC_FAMILY);
            // Style is reported as found, not as asked for, so a caller can tell what is lacking.
            // Semi-bold and heavier count as bold, medium does not, and any slant other than roman
            // counts as italic.
            out.bold = GetInt(font, FC_WEIGHT, FC_WEIGHT_REGULAR) >= FC_WEIGHT_DEMIBOLD;
            out.italic = GetInt(font, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN;
            found = true;
        }
        FcFontSetDestroy(set);
    }
    FcPatternDestroy(pattern);
    return found;
#else
    (void)families, (void)language, (void)sample, (void)style, (void)anyFamily, (void)out;
    return false;
#endif
}

}  // namespace engine
