#pragma once
// FontFinder: where the installed fonts are. On the desktop it asks fontconfig; on phones,
// in builds made without fontconfig and when fontconfig has no configuration, it looks for the
// usual font files by name in the system's font folders.

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/TextMeasurer.h"

namespace engine {

struct FontMatch {
    std::string path;
    int index = 0;  // face of a collection
    std::string family;
    bool bold = false;
    bool italic = false;
};

class FontFinder {
public:
    enum class Method {
        Fontconfig,  // the desktop's font configuration
        FontFiles,   // the usual font files by name in the system's font folders
    };
    // The platform's method: fontconfig on the desktop (font files when its configuration
    // cannot be loaded), font files on phones and in builds without fontconfig.
    static Method DefaultMethod();

    explicit FontFinder(Method method = DefaultMethod());
    ~FontFinder();
    FontFinder(const FontFinder&) = delete;
    FontFinder& operator=(const FontFinder&) = delete;

    // False when fonts cannot be looked up at all (no fontconfig configuration).
    bool available() const;
    // The best font of one of `families` (best first; any family when `anyFamily`) that has
    // every character of `sample`, in the style or as near as there is. `language` is a
    // fontconfig language tag that breaks ties ("th", "zh-cn" ...).
    bool Find(const std::vector<std::string>& families, const std::string& language, const std::u32string& sample,
              FontStyle style, bool anyFamily, FontMatch& out) const;
    Method method() const { return mMethod; }

private:
    bool FindFile(const std::vector<std::string>& families, const std::u32string& sample, FontStyle style,
                  bool anyFamily, FontMatch& out) const;
    bool FindFontconfig(const std::vector<std::string>& families, const std::string& language,
                        const std::u32string& sample, FontStyle style, bool anyFamily, FontMatch& out) const;

    Method mMethod;
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

}  // namespace engine
