/*
 * Builds the resource path of a concept's tune by padding its number to two digits, so 3 gives
 * "BGM/BG03" and 10 gives "BGM/BG10".
 */
#include "game/sound/SoundPaths.h"

#include <cstdio>

namespace loglark {

std::string SoundPaths::ConceptBgm(int concept_) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", concept_);
    return std::string("BGM/BG") + digits;
}

}  // namespace loglark
