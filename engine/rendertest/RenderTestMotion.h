#pragma once
// RenderTestMotion: keeps an object of the render-test scene moving: spinning about its own up
// axis, circling a centre, or both, so that the coin turns and the trail has a path to follow.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class RenderTestMotion : public Component {
public:
    float spinDegreesPerSecond = 0.0f;
    // Circling: around `center` at `radius`, `orbitDegreesPerSecond`, bobbing `bob` up and down.
    float orbitDegreesPerSecond = 0.0f;
    Vector3 center{0, 0, 0};
    float radius = 0.0f;
    float bob = 0.0f;

    void Update() override;

private:
    float mAngle = 0.0f;
};

}  // namespace engine
