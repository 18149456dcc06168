#pragma once
// FontLibrary: the fonts of the installed system, one family per script, found through
// fontconfig (FontFinder), with fallbacks.
//
// Latin (with Vietnamese and Indonesian), simplified Chinese, Japanese, Korean and Thai each
// get a face of their preferred families (the Noto families by default). When none of them is
// installed, the best installed font that has the script's characters is used instead, with one
// warning; a character that the chosen face lacks is looked up in the other faces and then in
// every installed font, so shipped languages never show empty boxes.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/text/FontFace.h"
#include "engine/backend/sdl/text/FontFinder.h"
#include "engine/ui/TextMeasurer.h"

namespace engine {

enum class FontScript { Latin, SimplifiedChinese, Japanese, Korean, Thai };
inline constexpr int kFontScriptCount = 5;

// What a script's face is looked for with.
struct FontRequest {
    std::vector<std::string> families;  // preferred, best first
    std::string language;               // language tag ("th", "zh-cn" ...)
    std::u32string sample;              // characters the face must have
};

class FontLibrary {
public:
    explicit FontLibrary(FontFinder::Method method = FontFinder::DefaultMethod());
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    static FontRequest DefaultRequest(FontScript script);
    static const char* ScriptName(FontScript script);
    // Changes what a script is looked for with; takes effect for faces not yet looked up.
    void SetRequest(FontScript script, FontRequest request);

    // The face of a script and style; null only when no usable font is installed at all.
    FontFace* Face(FontScript script, FontStyle style = FontStyle::Normal);
    // A face that has the code point: the script's own, another script's or any installed
    // font's; the script's own when no font has it.
    FontFace* FaceFor(char32_t codePoint, FontScript preferred, FontStyle style = FontStyle::Normal);
    // A face by its id (null for an unknown id).
    FontFace* FaceById(std::uint16_t id) const;
    int faceCount() const { return static_cast<int>(mFaces.size()); }
    // Some usable font was found.
    bool available();
    FontFinder::Method method() const { return mFinder.method(); }

    // The warnings given so far (each also went to the log once).
    const std::vector<std::string>& warnings() const { return mWarnings; }

    FT_LibraryRec_* ftLibrary() const { return mFt; }

private:
    using Match = FontMatch;
    FontFace* Resolve(FontScript script, FontStyle style);
    bool FindMatch(const FontRequest& request, FontStyle style, bool anyFamily, Match& out) const;
    bool FindCodePoint(char32_t codePoint, FontStyle style, Match& out) const;
    FontFace* Open(const Match& match, FontStyle style);
    void Warn(std::string message);

    FT_LibraryRec_* mFt = nullptr;
    FontFinder mFinder;
    std::array<FontRequest, kFontScriptCount> mRequests;
    // Per script and style: looked up yet, and the face (null when none).
    std::array<std::array<bool, 4>, kFontScriptCount> mResolved{};
    std::array<std::array<FontFace*, 4>, kFontScriptCount> mByScript{};
    std::vector<std::unique_ptr<FontFace>> mFaces;
    std::unordered_map<std::uint64_t, FontFace*> mByCodePoint;
    std::vector<std::string> mWarnings;
};

}  // namespace engine
