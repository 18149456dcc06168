#pragma once
// Sound: one named effect or tune of SoundManager, and the copies of it playing now.
//
// The counter belongs to the Sound, so a Sound handed to SoundManager::PlaySound must outlive
// the copies it starts (0.7 of the clip's length): SoundManager's own fields, or a field of a
// component that lives at least as long.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "game/Common.h"

namespace loglark {

class Sound {
public:
    std::shared_ptr<AudioClip> clip;
    int simultaneousPlayCount = 0;
};

}  // namespace loglark
