#pragma once
// PAnim_SoundPlay: plays its clip once on the effect channel of the sound manager. Nothing
// without a clip, or before the sound manager exists. It has no target (a common target gives only its
// delay).

#include <memory>

#include "engine/audio/AudioClip.h"
#include "game/anim/PAnim.h"

namespace loglark {

class PAnim_SoundPlay : public PAnim {
public:
    std::shared_ptr<AudioClip> clip;

    void Play() override;
    void Stop() override;
    void FillTargetByCommonTarget() override;
    void FillDelayByCommonTarget() override;

protected:
    void Action() override;
};

}  // namespace loglark
