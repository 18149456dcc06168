#pragma once
// BGM_Player: starts its scene's tune (the shop tune) on SoundManager when the scene starts.

#include "game/Common.h"
#include "game/sound/Sound.h"

namespace loglark {

class BGM_Player : public Component {
public:
    Sound shopBGM;

    void Start() override;
};

}  // namespace loglark
