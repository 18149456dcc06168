/*
 * Turns a language number, stored or from the device, into the suffix of a language table, afresh
 * on each call.
 */
#include "game/data/LocalLanguage.h"

#include "engine/platform/Device.h"
#include "engine/prefs/PlayerPrefs.h"

namespace loglark {

int LocalLanguage::currentLanguage() {
    int stored = engine::PlayerPrefs::GetInt(Key, -1);
    // Storing -1 through SetCurrentLanguage therefore hands the choice back to the device.
    return stored != -1 ? stored : engine::Device::systemLanguage();
}

void LocalLanguage::SetCurrentLanguage(int language) { engine::PlayerPrefs::SetInt(Key, language); }

std::string LocalLanguage::GetSuffix_Language() { return SuffixOf(currentLanguage()); }

std::string LocalLanguage::SuffixOf(int language) {
    using namespace engine::SystemLanguage;
    // The three Chinese numbers share one table, so simplified and traditional readers get the
    // same texts.
    switch (language) {
        case Chinese:
        case ChineseSimplified:
        case ChineseTraditional: return "cn";
        case Indonesian: return "id";
        case Japanese: return "jp";
        case Korean: return "ko";
        case Thai: return "th";
        case Vietnamese: return "vi";
        default: return "en";
    }
}

}  // namespace loglark
