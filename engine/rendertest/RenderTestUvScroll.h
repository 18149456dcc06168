#pragma once
// RenderTestUvScroll: slides the texture rectangle of the RawImage on its object sideways, as
// the game's scrolling backdrops do.

#include "engine/core/Component.h"

namespace engine {

class RenderTestUvScroll : public Component {
public:
    float unitsPerSecond = 0.05f;
    void Update() override;
};

}  // namespace engine
