#pragma once
// SkyTint: keeps a painted backdrop in the scene's light: every frame the sprite's colour
// becomes the ambient light plus the first directional light (the sun) at its intensity,
// brightened so that full daylight shows the picture as painted. The alpha is left alone (the
// game's fades use the material's).

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class SpriteRenderer;
}

namespace loglark_content {

class SkyTint : public engine::Component {
public:
    engine::SpriteRenderer* sprite = nullptr;
    // How much of the sun and of the ambient light reach the picture.
    float sunWeight = 0.75f;
    float ambientWeight = 0.9f;

    void LateUpdate() override;
    // The tint for a sun of `sun` (colour times intensity) and an ambient light.
    engine::Color TintFor(const engine::Color& sun, const engine::Color& ambient) const;
};

}  // namespace loglark_content
