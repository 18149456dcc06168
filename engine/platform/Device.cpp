/*
 * Turns the environment's locale into a language number and passes clock calls on to WallClock.
 * systemLanguage prefers the override, then hands the first non-empty variable to
 * LanguageFromLocale. That lower-cases the name, cuts off encoding and modifier, and tries full
 * names, then Chinese, then language codes. The override is a plain global with no lock.
 */
#include "engine/platform/Device.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/platform/WallClock.h"

namespace engine {

namespace {
std::optional<int> gLanguageOverride;

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

void Device::SetLanguageOverride(std::optional<int> language) { gLanguageOverride = language; }

int Device::LanguageFromLocale(std::string_view locale) {
    std::string l = Lower(locale);
    // "ko_KR.UTF-8@euro" -> "ko_kr"
    if (auto cut = l.find_first_of(".@"); cut != std::string::npos) l.resize(cut);
    // Tested after the cut, so "C.UTF-8" ends here as well.
    if (l.empty() || l == "c" || l == "posix") return SystemLanguage::Unknown;
    struct Name {
        const char* name;
        int value;
    };
    static const Name kFull[] = {
        {"chinese", SystemLanguage::Chinese},       {"english", SystemLanguage::English},
        {"indonesian", SystemLanguage::Indonesian}, {"japanese", SystemLanguage::Japanese},
        {"korean", SystemLanguage::Korean},         {"thai", SystemLanguage::Thai},
        {"vietnamese", SystemLanguage::Vietnamese},
    };
    for (const Name& n : kFull)
        if (l == n.name) return n.value;
    const std::string lang = l.substr(0, l.find_first_of("_-"));
    // "zh_hant_hk" splits into "zh" and "hant_hk". Without a separator the lengths are equal and
    // the region is empty.
    const std::string region = l.size() > lang.size() ? l.substr(lang.size() + 1) : "";
    if (lang == "zh") {
        // The script decides when it is named ("zh_Hant_HK", "zh-Hans-SG"), else the region.
        bool traditional = false;
        for (std::size_t at = 0; at < region.size();) {
            // For "tw" the search gives npos and min turns it into 2, so `at` becomes 3 and the
            // loop ends. Unclamped, npos + 1 would wrap to 0 and the loop would never finish.
            const std::size_t end = std::min(region.find_first_of("_-", at), region.size());
            const std::string part = region.substr(at, end - at);
            if (part == "hant") return SystemLanguage::ChineseTraditional;
            if (part == "hans") return SystemLanguage::ChineseSimplified;
            // Only noted, not returned, because a script named in a later part still decides.
            if (part == "tw" || part == "hk" || part == "mo") traditional = true;
            at = end + 1;
        }
        return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
    }
    // Some codes share a number: "id" and "in", "nb", "nn" and "no", "hr" and "sr". "zh" is absent
    // because it has returned above.
    static const Name kCodes[] = {
        {"af", 0},  {"ar", 1},  {"eu", 2},  {"be", 3},  {"bg", 4},  {"ca", 5},  {"cs", 7},  {"da", 8},  {"nl", 9},
        {"en", 10}, {"et", 11}, {"fo", 12}, {"fi", 13}, {"fr", 14}, {"de", 15}, {"el", 16}, {"he", 17}, {"hu", 18},
        {"is", 19}, {"id", 20}, {"in", 20}, {"it", 21}, {"ja", 22}, {"ko", 23}, {"lv", 24}, {"lt", 25}, {"nb", 26},
        {"nn", 26}, {"no", 26}, {"pl", 27}, {"pt", 28}, {"ro", 29}, {"ru", 30}, {"hr", 31}, {"sr", 31}, {"sk", 32},
        {"sl", 33}, {"es", 34}, {"sv", 35}, {"th", 36}, {"tr", 37}, {"uk", 38}, {"vi", 39}, {"hi", 43},
    };
    for (const Name& n : kCodes)
        if (lang == n.name) return n.value;
    return SystemLanguage::Unknown;
}

int Device::systemLanguage() {
    if (gLanguageOverride) return *gLanguageOverride;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // The first non-empty variable settles it, even as Unknown: with LC_ALL=C, LANG is not
        // consulted.
        if (v && *v) return LanguageFromLocale(v);
    }
    return SystemLanguage::Unknown;
}

// The device's clock is the program's one wall clock.
std::chrono::system_clock::time_point Device::Now() { return WallClock::Now(); }

std::chrono::seconds Device::UtcOffset() { return WallClock::UtcOffset(); }

void Device::SetClock(std::function<std::chrono::system_clock::time_point()> clock) {
    WallClock::SetSource(std::move(clock));
}

}  // namespace engine
