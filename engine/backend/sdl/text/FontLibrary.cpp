/*
 * Finds, opens and caches the faces that text is drawn with. Face keeps one slot per script and
 * style and calls Resolve the first time a slot is asked for; Resolve runs wider and wider
 * searches through FindMatch and hands each match to Open, which reuses or creates a FontFace.
 * FaceFor starts from Face and searches on for a code point that face lacks. mFaces owns the faces
 * and does not shrink before destruction, so the raw pointers in both caches and the ids stay
 * valid until then.
 */
#include "engine/backend/sdl/text/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

namespace {
int StyleIndex(FontStyle style) { return static_cast<int>(style); }
bool WantsBold(FontStyle s) { return s == FontStyle::Bold || s == FontStyle::BoldAndItalic; }
bool WantsItalic(FontStyle s) { return s == FontStyle::Italic || s == FontStyle::BoldAndItalic; }
}  // namespace

// The sample decides which fonts qualify, so it holds characters that a font for another script
// may well lack: U+1EC7 and U+0111 for Vietnamese, the simplified form U+5E01 for Chinese, a vowel
// and a tone mark next to a consonant for Thai.
FontRequest FontLibrary::DefaultRequest(FontScript script) {
    switch (script) {
        case FontScript::Latin:
            // Vietnamese needs the stacked tone marks; Indonesian is plain Latin.
            return {{"Noto Sans", "DejaVu Sans"}, "vi", U"Aaz\u00e9\u1ec7\u0111"};
        case FontScript::SimplifiedChinese:
            return {{"Noto Sans CJK SC", "Noto Sans SC", "WenQuanYi Zen Hei"}, "zh-cn", U"\u4e2d\u6587\u91d1\u5e01"};
        case FontScript::Japanese:
            return {{"Noto Sans CJK JP", "Noto Sans JP", "IPAGothic"}, "ja", U"\u3042\u30a2\u65e5"};
        case FontScript::Korean: return {{"Noto Sans CJK KR", "Noto Sans KR", "NanumGothic"}, "ko", U"\ud55c\uad6d"};
        case FontScript::Thai: return {{"Noto Sans Thai", "Noto Sans Thai UI", "Loma"}, "th", U"\u0e01\u0e33\u0e49"};
    }
    return {};
}

const char* FontLibrary::ScriptName(FontScript script) {
    switch (script) {
        case FontScript::Latin: return "Latin";
        case FontScript::SimplifiedChinese: return "simplified Chinese";
        case FontScript::Japanese: return "Japanese";
        case FontScript::Korean: return "Korean";
        case FontScript::Thai: return "Thai";
    }
    return "?";
}

FontLibrary::FontLibrary(FontFinder::Method method) : mFinder(method) {
    // A throw here skips the destructor, which is fine because no library handle exists yet.
    if (FT_Init_FreeType(&mFt) != 0) throw std::runtime_error("FreeType cannot be started");
    // The finder can settle on another method than the one asked for, so the two are compared
    // after its construction.
    if (method == FontFinder::Method::Fontconfig && mFinder.method() != method)
        Warn("fontconfig found no configuration: fonts are looked for by their file names");
    for (int s = 0; s < kFontScriptCount; ++s)
        mRequests[static_cast<std::size_t>(s)] = DefaultRequest(static_cast<FontScript>(s));
}

FontLibrary::~FontLibrary() {
    // Faces are made from mFt, and FT_Done_FreeType destroys whatever faces the library still has.
    // They must go first; left to the member destructors, they would be released after their
    // library.
    mByCodePoint.clear();
    mFaces.clear();
    if (mFt) FT_Done_FreeType(mFt);
}

void FontLibrary::SetRequest(FontScript script, FontRequest request) {
    const auto s = static_cast<std::size_t>(script);
    mRequests[s] = std::move(request);
    // Clearing the flags makes the next Face call run Resolve with the new request. The code point
    // cache is emptied as a whole because an entry of any script may point to this script's old
    // face. Faces already open stay in mFaces, so pointers and ids held elsewhere remain usable.
    mResolved[s].fill(false);
    mByScript[s].fill(nullptr);
    mByCodePoint.clear();
}

void FontLibrary::Warn(std::string message) {
    // Logged before the move, which leaves the string unspecified.
    Log::Warning(message);
    mWarnings.push_back(std::move(message));
}

bool FontLibrary::FindMatch(const FontRequest& request, FontStyle style, bool anyFamily, Match& out) const {
    return mFinder.Find(request.families, request.language, request.sample, style, anyFamily, out);
}

// Families and language stay empty, so the one-character sample is the sole demand besides the
// style.
bool FontLibrary::FindCodePoint(char32_t codePoint, FontStyle style, Match& out) const {
    FontRequest request;
    request.sample = std::u32string(1, codePoint);
    return FindMatch(request, style, true, out);
}

// What the matched file lacks of the style is synthesized: BoldAndItalic on a match that is bold
// but upright gives synthBold false and synthItalic true. The flags are part of a face's identity,
// so one file can be open both as a plain and as a slanted face.
FontFace* FontLibrary::Open(const Match& match, FontStyle style) {
    const bool synthBold = WantsBold(style) && !match.bold;
    const bool synthItalic = WantsItalic(style) && !match.italic;
    for (const auto& f : mFaces)
        if (f->path() == match.path && f->index() == match.index && f->syntheticBold() == synthBold &&
            f->syntheticItalic() == synthItalic)
            return f.get();
    // Ids are 16 bits and start at 1, with 0 meaning no face. At 65535 faces the next id would
    // wrap to 0.
    if (mFaces.size() >= 0xFFFFu) return nullptr;
    // A font that cannot be opened becomes a warning and null, which lets Resolve go on to its
    // next fallback.
    try {
        auto face = std::make_unique<FontFace>(mFt, match.path, match.index, match.family, synthBold, synthItalic);
        face->SetId(static_cast<std::uint16_t>(mFaces.size() + 1));
        mFaces.push_back(std::move(face));
        return mFaces.back().get();
    } catch (const std::exception& e) {
        Warn(e.what());
        return nullptr;
    }
}

// Called by Face alone, once per slot until SetRequest resets it, which is what keeps the warnings
// from repeating. The first search accepts the preferred families only; each later step gives up
// one more demand.
FontFace* FontLibrary::Resolve(FontScript script, FontStyle style) {
    const FontRequest& request = mRequests[static_cast<std::size_t>(script)];
    Match match;
    if (FindMatch(request, style, false, match))
        if (FontFace* face = Open(match, style)) return face;
    // Only the regular style warns: a missing bold simply falls back on the regular face.
    if (style != FontStyle::Normal) {
        if (FontFace* regular = Face(script, FontStyle::Normal)) {
            // Both flags are false so that Open synthesizes whatever the style asks for on top of
            // the regular file.
            Match same{regular->path(), regular->index(), regular->family(), false, false};
            return Open(same, style);
        }
        return nullptr;
    }
    const std::string wanted = request.families.empty() ? std::string("any") : request.families.front();
    // Any family will do now, but the request's language and sample still apply.
    if (FindMatch(request, style, true, match)) {
        if (FontFace* face = Open(match, style)) {
            Warn(std::string("no ") + ScriptName(script) + " font \"" + wanted + "\" installed: using \"" +
                 match.family + "\" (" + match.path + ")");
            return face;
        }
    }
    // Latin is left out because it would ask for its own slot, which is still being resolved. The
    // Latin face may lack this script's characters; FaceFor then looks for them one by one.
    if (script != FontScript::Latin) {
        if (FontFace* latin = Face(FontScript::Latin, FontStyle::Normal)) {
            Warn(std::string("no installed font has ") + ScriptName(script) + " characters (wanted \"" + wanted +
                 "\"): such text is drawn with \"" + latin->family() + "\" and other fonts where they have it");
            return latin;
        }
    }
    // Any font at all.
    FontRequest anything;
    if (FindMatch(anything, style, true, match))
        if (FontFace* face = Open(match, style)) {
            Warn(std::string("no ") + ScriptName(script) + " font \"" + wanted + "\" installed: using \"" +
                 match.family + "\" (" + match.path + ")");
            return face;
        }
    Warn(std::string("no usable font is installed: ") + ScriptName(script) + " text cannot be drawn");
    return nullptr;
}

FontFace* FontLibrary::Face(FontScript script, FontStyle style) {
    const auto s = static_cast<std::size_t>(script);
    const auto i = static_cast<std::size_t>(StyleIndex(style));
    if (!mResolved[s][i]) {
        // Set before Resolve runs, since Resolve calls Face again for other slots. It also makes a
        // null result final, so a failed search is not repeated on every call.
        mResolved[s][i] = true;
        mByScript[s][i] = Resolve(script, style);
    }
    return mByScript[s][i];
}

FontFace* FontLibrary::FaceFor(char32_t codePoint, FontScript preferred, FontStyle style) {
    FontFace* own = Face(preferred, style);
    if (own && own->HasGlyph(codePoint)) return own;
    // Style (0 to 3) and script (0 to 4) take four bits each below the code point: U+0E01 with
    // style index 1 and Thai (4) gives 0xE0114.
    const std::uint64_t key = (static_cast<std::uint64_t>(codePoint) << 8) |
                              (static_cast<std::uint64_t>(StyleIndex(style)) << 4) |
                              static_cast<std::uint64_t>(preferred);
    if (auto it = mByCodePoint.find(key); it != mByCodePoint.end()) return it->second;
    FontFace* found = nullptr;
    // Scripts are tried in enum order. This can resolve faces for scripts that no text has used
    // yet, along with their warnings.
    for (int s = 0; s < kFontScriptCount && !found; ++s) {
        FontFace* other = Face(static_cast<FontScript>(s), style);
        if (other && other->HasGlyph(codePoint)) found = other;
    }
    if (!found) {
        Match match;
        if (FindCodePoint(codePoint, style, match)) {
            FontFace* face = Open(match, style);
            // The opened face is asked again, so a match that turns out to lack the character is
            // not used.
            if (face && face->HasGlyph(codePoint)) found = face;
        }
    }
    // The script's own face stands in, or null if there is none. This outcome is cached too, which
    // spares a search of the installed fonts each time the character comes up.
    if (!found) found = own;
    mByCodePoint.emplace(key, found);
    return found;
}

FontFace* FontLibrary::FaceById(std::uint16_t id) const {
    if (id == 0 || id > mFaces.size()) return nullptr;
    return mFaces[id - 1u].get();
}

// Not const, because the first call may do the whole Latin lookup.
bool FontLibrary::available() { return Face(FontScript::Latin) != nullptr; }

}  // namespace engine
