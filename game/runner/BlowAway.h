#pragma once
// BlowAway: a branch touched by the dashing runner flies off the line, spinning and shrinking
// (or growing), and is destroyed when it lands out of sight.

#include "game/Common.h"

namespace loglark {

class BlowAway : public Component {
public:
    Ref<Transform> m_rotationTarget;  // spins while flying; the branch itself when empty

    void Play();
    bool isPlaying() const { return mPlaying; }

    void Update() override;

private:
    bool mPlaying = false;
    Vector3 mSpin{0, 0, 0};
};

}  // namespace loglark
