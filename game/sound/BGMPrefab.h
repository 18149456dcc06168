#pragma once
// BGMPrefab: the component of a music resource ("BGM/BG01" ... "BGM/BG10"), holding its tune.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "game/Common.h"

namespace loglark {

class BGMPrefab : public Component {
public:
    std::shared_ptr<AudioClip> cilpBGM;

    // The ten music resources "BGM/BG01" ... "BGM/BG10": each a template of one object with a
    // BGMPrefab holding the clip registered under the same path. Paths already registered keep
    // their template.
    static void RegisterAll();
};

}  // namespace loglark
