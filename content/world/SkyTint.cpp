/*
 * Recolours a sprite from the scene's lighting: LateUpdate gathers sun and ambient, and TintFor
 * weighs them into one colour.
 */
#include "content/world/SkyTint.h"

#include <algorithm>

#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"

namespace loglark_content {

using namespace engine;

Color SkyTint::TintFor(const Color& sun, const Color& ambient) const {
    Color c = sun * sunWeight + ambient * ambientWeight;
    // With the default weights a white sun and 0.5 ambient sum to 0.75 + 0.45 = 1.2, capped to 1.
    c = Color(std::min(c.r, 1.0f), std::min(c.g, 1.0f), std::min(c.b, 1.0f), 1.0f);
    return c;
}

void SkyTint::LateUpdate() {
    if (!sprite) return;
    // Stays black when no directional light is enabled, leaving only the ambient share.
    Color sun(0, 0, 0, 1);
    for (Light* l : Light::all())
        if (l->type() == LightType::Directional && l->isActiveAndEnabled()) {
            sun = l->color() * l->intensity();
            break;
        }
    const Color tint = TintFor(sun, RenderSettings::ambient());
    sprite->SetColor(Color(tint.r, tint.g, tint.b, sprite->color().a));
}

}  // namespace loglark_content
