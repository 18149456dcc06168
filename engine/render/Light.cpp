/*
 * Keeps the set of enabled lights in one registry shared by the program: enabling adds a light,
 * and disabling or destroying takes it out.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

namespace {
RenderRegistry<Light>& Registry() {
    // Allocated and not deleted, so a light destroyed during program exit still finds its
    // registry.
    static auto* registry = new RenderRegistry<Light>();
    return *registry;
}
}  // namespace

Light::~Light() { Registry().Remove(this); }

const std::vector<Light*>& Light::all() { return Registry().items(); }

void Light::OnEnable() { Registry().Add(this); }
void Light::OnDisable() { Registry().Remove(this); }

Vector3 Light::direction() const { return transform()->forward(); }

}  // namespace engine
