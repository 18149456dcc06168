#pragma once
// PButtonSound: a button's own click. With clipClick set, the click plays on PSoundManager's
// interface channel (which follows that service's mute flag, not the effects mute); without
// it, the standard click of SoundManager.

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "game/Common.h"

namespace loglark {

class PButtonSound : public Component {
public:
    std::shared_ptr<AudioClip> clipClick;

    void OnClick();
    // Wires OnClick to the Button on the same object, when there is one.
    void Awake() override;
    void OnDestroy() override;

private:
    std::uint32_t mListener = 0;
};

}  // namespace loglark
