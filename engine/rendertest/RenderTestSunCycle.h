#pragma once
// RenderTestSunCycle: turns the colour of the Light on its object through dawn, noon, dusk and
// night, `period` game-seconds a round, as the game's day/night clock does to its sun.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class RenderTestSunCycle : public Component {
public:
    float period = 8.0f;

    // The sun's colour and intensity at `phase` (0..1 of the round).
    static Color ColorAt(float phase);
    static float IntensityAt(float phase);

    void Update() override;

private:
    float mPhase = 0.0f;
};

}  // namespace engine
