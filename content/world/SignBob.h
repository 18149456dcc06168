#pragma once
// SignBob: the life of a small sign while it is shown: it pops in when enabled, bobs (or
// circles its rest place), may turn, and may hide itself again after a while.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace loglark_content {

class SignBob : public engine::Component {
public:
    float popSeconds = 0.25f;
    float bobHeight = 0.05f;
    float bobSeconds = 0.9f;
    float spinDegreesPerSecond = 0.0f;
    // Circling the rest place (0: no circling).
    float orbitRadius = 0.0f;
    float orbitSeconds = 1.0f;
    float phase = 0.0f;  // 0..1 of a cycle
    // Deactivates the object this long after it was shown (0: never).
    float hideAfter = 0.0f;
    // Off: only the timing (hideAfter) applies; the object is never moved (a sign's root, placed
    // by whoever carries it).
    bool animate = true;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    // Poses the sign `t` seconds after it was shown.
    void PoseAt(float t);

private:
    engine::Vector3 mRestPosition{0, 0, 0};
    engine::Vector3 mRestScale{1, 1, 1};
    float mTime = 0.0f;
};

}  // namespace loglark_content
