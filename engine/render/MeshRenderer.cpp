#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

namespace {
RenderRegistry<MeshRenderer>& Registry() {
    static auto* registry = new RenderRegistry<MeshRenderer>();
    return *registry;
}
}  // namespace

MeshRenderer::~MeshRenderer() { Registry().Remove(this); }

const std::vector<MeshRenderer*>& MeshRenderer::all() { return Registry().items(); }

void MeshRenderer::OnEnable() {
    RendererComponent::OnEnable();
    Registry().Add(this);
}

void MeshRenderer::OnDisable() {
    Registry().Remove(this);
    RendererComponent::OnDisable();
}

const Mesh* MeshRenderer::mesh() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh().get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* m = mesh();
    if (!m) return Bounds(transform()->position(), Vector3(0));
    return m->bounds().Transformed(transform()->localToWorldMatrix());
}

bool MeshRenderer::hasContent() const {
    const Mesh* m = mesh();
    return m && m->triangleCount() > 0;
}

}  // namespace engine
