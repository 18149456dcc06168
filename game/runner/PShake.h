#pragma once
// PShake: one shake layer of the game camera (an object between the camera rig and the
// camera). A shake swings the layer's local position and leaves it at zero; a new shake on
// the same layer starts over from zero.

#include "engine/tween/Tween.h"
#include "game/Common.h"

namespace loglark {

class PShake : public Component {
public:
    Tween mTwn;
    Transform* mTn = nullptr;

    // A strong shake: 0.8 s, up to 0.6 units.
    void ShakeScreen();
    // A short tick: 0.05 s, up to 0.2 units.
    void ShakeTouch();
    void ResetPosition();

    void Awake() override;
    void OnDestroy() override;

private:
    void Shake(float duration, const Vector3& strength);
};

}  // namespace loglark
