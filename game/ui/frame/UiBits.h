#pragma once
// Small helpers the game screens share: labels and objects that may be missing from a layout,
// and the standard button click.

#include <string>

#include "engine/ui/Text.h"
#include "game/Common.h"
#include "game/sound/SoundManager.h"

namespace loglark::uibits {

inline void SetLabel(const Ref<Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

inline void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// The sound manager's button click (none in scenes without one).
inline void Click() { SoundManager::Click(); }

}  // namespace loglark::uibits
