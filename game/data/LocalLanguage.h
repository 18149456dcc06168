#pragma once
// Which language the game speaks, and which language table belongs to it.
//
// A language is a number in the platform's system-language numbering (engine::SystemLanguage).
// The stored choice under Key wins; absent or -1, the device's language decides. No screen
// offers a choice, so the key is only ever read by the game.

#include <string>

namespace loglark {

class LocalLanguage {
public:
    static constexpr const char* Key = "asoiejfonnodjf2";

    static int currentLanguage();
    static void SetCurrentLanguage(int language);

    // The table suffix of the current language: "cn", "en", "id", "jp", "ko", "th" or "vi".
    static std::string GetSuffix_Language();
    // The suffix of any language number; unlisted languages read the English table.
    static std::string SuffixOf(int language);
};

}  // namespace loglark
