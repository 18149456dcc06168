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

const MeshFilter* MeshRenderer::Filter() const {
    const std::uint32_t version = gameObject()->componentsVersion();
    if (!mFilterKnown || version != mFilterVersion) {
        mFilter = GetComponent<MeshFilter>();
        mFilterVersion = version;
        mFilterKnown = true;
    }
    return mFilter;
}

const Mesh* MeshRenderer::mesh() const {
    const MeshFilter* filter = Filter();
    return filter ? filter->sharedMesh().get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* m = mesh();
    if (!m) return Bounds(transform()->position(), Vector3(0));
    return WorldBox(*m);
}

Bounds MeshRenderer::WorldBox(const Mesh& m) const {
    const Transform* t = gameObject()->transform();
    // A transform's version moves with every change of it or of a parent; a mesh's box is
    // compared as it is (a mesh may be edited in place).
    if (t != mBoundsTransform || t->version() != mBoundsVersion || !(m.bounds() == mBoundsLocal)) {
        mBoundsLocal = m.bounds();
        mBoundsWorld = mBoundsLocal.Transformed(t->localToWorldMatrix());
        mBoundsTransform = t;
        mBoundsVersion = t->version();
    }
    return mBoundsWorld;
}

bool MeshRenderer::hasContent() const {
    const Mesh* m = mesh();
    return m && m->triangleCount() > 0;
}

bool MeshRenderer::ContentBounds(Bounds& out) const {
    // Filter() and WorldBox() written out: the visibility pass asks this of every renderer each
    // frame, and most answers are the kept ones.
    const GameObject* go = gameObject();
    if (!mFilterKnown || go->componentsVersion() != mFilterVersion) Filter();
    const Mesh* m = mFilter ? mFilter->sharedMesh().get() : nullptr;
    if (!m || m->triangleCount() <= 0) return false;
    const Transform* t = go->transform();
    if (t == mBoundsTransform && t->version() == mBoundsVersion && m->bounds() == mBoundsLocal) {
        out = mBoundsWorld;
        return true;
    }
    out = WorldBox(*m);
    return true;
}

}  // namespace engine
